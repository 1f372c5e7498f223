#version 300 es
precision highp float;
precision highp int;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aBevel;   // a wall corner's outward offset
layout(location = 4) in vec3 aSmooth;  // normal smoothed over shallow edges
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
// Bevel: the bottom ring of every wall leans out by uSkirt (local units),
// so straight-sided pieces seen from above get a shaded rim.
uniform float uSkirt;
uniform float uBottomZ;
uniform float uHeight;
// Shadow variant: flattened onto the ground plane, pushed away from the light.
uniform int uShadow;
uniform vec2 uShadowOffset;
uniform float uGroundZ;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLocal;
out vec3 vWorld;
void main() {
    vec3 p = aPos;
    vec3 n = aSmooth;
    bool wall = abs(aNormal.z) < 0.2 && length(aNormal.xy) > 0.5;
    if (uSkirt > 0.0 && wall) {
        if (aPos.z > uBottomZ - 1e-4) p.xy += aBevel * uSkirt;
        vec2 side = length(aSmooth.xy) > 1e-3 ? normalize(aSmooth.xy) : normalize(aNormal.xy);
        n = vec3(side * max(uHeight, 1e-3), -uSkirt);
    }
    vec4 world = uModel * vec4(p, 1.0);
    vLocal = aPos;
    vWorld = world.xyz;
    vUv = aUv;
    vNormal = uNormalMat * n;
    if (uShadow == 1) {
        float lift = max(uGroundZ - world.z, 0.0);
        world.xy += uShadowOffset * lift;
        world.z = uGroundZ - 0.002;
    }
    gl_Position = uViewProj * world;
}
