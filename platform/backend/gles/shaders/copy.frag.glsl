#version 300 es
precision highp float;
// The picture is the target's size: each pixel takes its own texel.
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uTexture, ivec2(gl_FragCoord.xy), 0);
}
