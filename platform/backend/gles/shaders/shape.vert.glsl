#version 300 es
precision highp float;
precision highp int;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;   // id, half width, half height, p0
layout(location = 5) in vec4 aParams;  // p1, p2, outline, lip
layout(location = 6) in vec4 aFill;    // method, amount, origin, clockwise
uniform mat4 uViewProj;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vParams;
flat out vec4 vFill;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    vFill = aFill;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
