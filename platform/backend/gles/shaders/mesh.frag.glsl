#version 300 es
precision highp float;
precision highp int;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLocal;
uniform vec4 uColor;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform vec4 uTexST;          // scale xy, offset zw
uniform vec3 uLightDir;       // towards the light, world space
uniform vec3 uViewDir;        // towards the viewer, world space
uniform float uAmbient;
uniform float uMetallic;
uniform float uGloss;         // 0: matte pieces, 1: glossy tubes and knobs
uniform int uSheen;           // light falls off across the top of a piece
uniform vec3 uBoundsCenter;
uniform vec3 uBoundsHalf;
uniform vec2 uViewport;       // pixels, for the metallic sweep
uniform int uShadow;
uniform vec4 uShadowColor;
out vec4 fragColor;
void main() {
    if (uShadow == 1) {
        fragColor = uShadowColor;
        return;
    }
    vec4 base = uColor;
    if (uHasTexture == 1) base *= texture(uTexture, vUv * uTexST.xy + uTexST.zw);
    vec3 n = normalize(vNormal);
    if (dot(n, uViewDir) < 0.0) n = -n;
    float facing = max(dot(uViewDir, uLightDir), 0.2);
    float lambert = max(dot(n, uLightDir), 0.0) / facing;
    float diffuse = clamp(uAmbient + (1.0 - uAmbient) * lambert, 0.0, 1.3);
    vec3 h = normalize(uLightDir + uViewDir);
    float shin = mix(18.0, 60.0, uGloss);
    float spec = max(pow(max(dot(n, h), 0.0), shin) - pow(max(dot(uViewDir, h), 0.0), shin), 0.0);
    float specStrength = mix(0.25, 0.6, uGloss) + 0.6 * uMetallic;
    vec3 c = base.rgb * diffuse * (1.0 - 0.25 * uMetallic * (1.0 - diffuse));
    vec3 specColor = mix(vec3(1.0), base.rgb, 0.5 * uMetallic);
    c += specColor * spec * specStrength;
    if (uSheen == 1) {
        vec2 q = (vLocal.xy - uBoundsCenter.xy) / max(uBoundsHalf.xy, vec2(1e-3));
        c *= 1.0 + 0.07 * clamp(dot(q, vec2(-0.55, 0.75)), -1.0, 1.0);
    }
    if (uMetallic > 0.0) {
        // A metal surface facing the camera mirrors a soft sky: brighter
        // towards the upper left, darker to the lower right.
        vec2 s = gl_FragCoord.xy / uViewport * 2.0 - 1.0;
        c *= 1.0 + 0.12 * uMetallic * clamp(dot(s, vec2(-0.45, 0.55)), -1.0, 1.0);
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), base.a);
}
