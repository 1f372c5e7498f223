#version 300 es
precision highp float;
precision highp int;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLocal;
in vec3 vWorld;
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
// Overlay marks, laid over the lit material: bands along a tube (cell mask
// over one period; v times uBandLength is the distance along it) and the
// warning hatch.
uniform int uBands;
uniform int uBandCells;
uniform float uBandPeriod;
uniform float uBandLength;
uniform int uHatch;
out vec4 fragColor;

float bandAt(int cell) {
    int n = max(uBandCells, 1);
    cell = (cell % n + n) % n;
    return float((uBands >> cell) & 1);
}

// How much of this pixel the bands cover, with soft edges between cells.
float bandCover() {
    float s = vUv.y * uBandLength;
    float x = s / uBandPeriod * float(max(uBandCells, 1));
    float w = max(fwidth(x), 1e-3);
    float cell = floor(x);
    float f = x - cell;
    int i = int(cell);
    float a = mix(bandAt(i - 1), bandAt(i), smoothstep(-0.5 * w, 0.5 * w, f));
    return mix(a, bandAt(i + 1), smoothstep(-0.5 * w, 0.5 * w, f - 1.0));
}

// The warning: chevrons along a tube (they cross it whichever way it runs),
// diagonal hatching on a flat piece.
float hatchCover(vec3 n) {
    float h;
    if (uBandLength > 0.0) {
        float across = sqrt(max(1.0 - n.z * n.z, 0.0));
        h = (vUv.y * uBandLength + 0.12 * across) / 0.16;
    } else {
        h = (vWorld.x + vWorld.y) / 0.22;
    }
    float w = max(fwidth(h), 1e-3);
    float t = abs(fract(h) - 0.5);
    return 1.0 - smoothstep(0.2 - w, 0.2 + w, t);
}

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
    if (uBands != 0 && uBandLength > 0.0) {
        // Dark bands on a light rope, light ones on a dark rope, so the
        // pattern reads in grey as well as in colour.
        float lum = dot(base.rgb, vec3(0.299, 0.587, 0.114));
        vec3 ink = lum > 0.45 ? base.rgb * 0.28 : mix(base.rgb, vec3(1.0), 0.8);
        c = mix(c, ink * diffuse, 0.9 * bandCover());
    }
    if (uHatch == 1) c = mix(c, vec3(0.1, 0.07, 0.09), 0.62 * hatchCover(n));
    fragColor = vec4(clamp(c, 0.0, 1.0), base.a);
}
