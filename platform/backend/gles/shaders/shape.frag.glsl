#version 300 es
precision highp float;
precision highp int;
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vParams;
flat in vec4 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;

const float PI = 3.14159265;

float dot2(vec2 v) { return dot(v, v); }
mat2 rot(float a) { float c = cos(a), s = sin(a); return mat2(c, s, -s, c); }
float sdBox(vec2 p, vec2 b, float r) {
    r = min(r, min(b.x, b.y));
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float sdEllipse(vec2 p, vec2 b) {
    float k = length(p / b);
    return (k - 1.0) * min(b.x, b.y);
}
float sdSegment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
// A star of n points with its inner corners at `inner` times the outer
// radius, the top point straight up.
float sdStarPoints(vec2 p, float r, float n, float inner) {
    float an = PI / n;
    float bn = mod(atan(p.x, p.y) + an, 2.0 * an) - an;
    p = length(p) * vec2(cos(bn), abs(sin(bn)));
    vec2 a = vec2(r, 0.0);
    vec2 e = r * inner * vec2(cos(an), sin(an)) - a;
    vec2 w = p - a;
    float d = length(w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0));
    return (e.x * w.y - e.y * w.x) > 0.0 ? -d : d;
}
float sdHeart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    return sqrt(min(dot2(p - vec2(0.0, 1.0)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) *
           sign(p.x - p.y);
}
float sdArc(vec2 p, vec2 sc, float ra, float rb) {
    p.x = abs(p.x);
    return ((sc.y * p.x > sc.x * p.y) ? length(p - sc * ra) : abs(length(p) - ra)) - rb;
}
float sdPoly7(vec2 p, vec2 v0, vec2 v1, vec2 v2, vec2 v3, vec2 v4, vec2 v5, vec2 v6, int n) {
    vec2 v[7] = vec2[7](v0, v1, v2, v3, v4, v5, v6);
    float d = dot(p - v[0], p - v[0]);
    float s = 1.0;
    for (int i = 0, j = n - 1; i < n; j = i, i++) {
        vec2 e = v[j] - v[i];
        vec2 w = p - v[i];
        vec2 b = w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
        d = min(d, dot(b, b));
        bvec3 c = bvec3(p.y >= v[i].y, p.y < v[j].y, e.x * w.y > e.y * w.x);
        if (all(c) || all(not(c))) s *= -1.0;
    }
    return s * sqrt(d);
}
float smin(float a, float b, float k) {
    float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, h) - k * h * (1.0 - h);
}
// Which side of the line a -> b the point lies on (positive: left).
float side(vec2 p, vec2 a, vec2 b) {
    vec2 e = b - a, w = p - a;
    return e.x * w.y - e.y * w.x;
}

// The tutorial hand pointing up, index finger out; bend 1 shortens the
// finger as it presses into the screen.
float sdHand(vec2 q, float bend, out float shade) {
    shade = 1.0;
    float top = mix(0.74, 0.6, bend);
    float finger = sdSegment(q, vec2(-0.12, -0.05), vec2(-0.12, top), 0.19);
    float palm = sdBox(q - vec2(0.07, -0.4), vec2(0.44, 0.36), 0.22);
    float f1 = sdSegment(q, vec2(0.08, -0.08), vec2(0.34, -0.08), 0.15);
    float f2 = sdSegment(q, vec2(0.1, -0.33), vec2(0.38, -0.33), 0.14);
    float f3 = sdSegment(q, vec2(0.12, -0.56), vec2(0.36, -0.56), 0.13);
    float thumb = sdSegment(q, vec2(-0.3, -0.42), vec2(-0.58, -0.12), 0.15);
    float cuff = sdBox(q - vec2(0.07, -0.9), vec2(0.36, 0.1), 0.05);
    float body = smin(smin(finger, palm, 0.06), min(min(f1, f2), f3), 0.05);
    body = smin(body, thumb, 0.06);
    float d = min(body, cuff);
    float crease = min(min(abs(f1), abs(f2)), min(abs(f3), abs(finger)));
    if (cuff < 0.0 && body > 0.0) shade = 0.78;
    else if (d < 0.0 && crease < 0.025 && q.x > -0.3 && q.y < 0.05) shade = 0.55;
    if (bend > 0.5 && finger < 0.0 && q.y > top - 0.08) shade = 0.9;  // the nail pressed flat
    return d;
}

// Every icon is drawn in a square of side 2 (-1..1); `s` maps it to the
// shape's units. Returns the distance and writes a shade (1 = the tint,
// below darker, above towards white) for the two-tone icons.
float icon(int id, vec2 q, out float shade) {
    shade = 1.0;
    if (id == 5) {  // gem: cut stone with lit facets
        vec2 t0 = vec2(-0.55, 0.55), t1 = vec2(0.55, 0.55), g1 = vec2(1.0, 0.12),
             tip = vec2(0.0, -0.88), g0 = vec2(-1.0, 0.12);
        float d = sdPoly7(q, t0, t1, g1, tip, g0, g0, g0, 5);
        vec2 a0 = vec2(-0.28, 0.55), a1 = vec2(0.28, 0.55), m0 = vec2(-0.45, 0.12),
             m1 = vec2(0.45, 0.12);
        if (q.y > 0.12) {
            if (side(q, m0, a0) > 0.0) shade = 1.12;
            else if (side(q, a1, m1) > 0.0) shade = 0.92;
            else shade = 1.35;
        } else {
            if (side(q, tip, m0) < 0.0) shade = 0.86;
            else if (side(q, m1, tip) < 0.0) shade = 0.68;
            else shade = 1.0;
        }
        float spark = sdStarPoints(q - vec2(-0.5, 0.33), 0.2, 4.0, 0.3);
        if (spark < 0.0) shade = 1.9;
        return d;
    }
    if (id == 6) return sdHand(q, 0.0, shade);
    if (id == 25) {  // the same hand pressing: pushed in, finger bent, a ripple at its tip
        vec2 h = (q - vec2(0.02, -0.08)) / 0.9;
        float d = sdHand(h, 1.0, shade) * 0.9;
        vec2 tip = vec2(-0.09, 0.66);
        float r = length(q - tip);
        float up = q.y - tip.y;
        float ripple = max(abs(r - 0.27) - 0.05, -up - 0.02);
        if (ripple < 0.0 && d > 0.0) shade = 1.7;
        return min(d, ripple);
    }
    if (id == 7) {  // video: a camera with a play mark
        float bodyD = sdBox(q - vec2(-0.18, 0.0), vec2(0.6, 0.46), 0.16);
        float lens = sdTriangle(q, vec2(0.36, 0.0), vec2(0.92, 0.4), vec2(0.92, -0.4)) - 0.05;
        float play = sdTriangle(q, vec2(-0.36, 0.22), vec2(0.06, 0.0), vec2(-0.36, -0.22)) - 0.03;
        if (play < 0.0) shade = 2.0;
        return min(bodyD, lens);
    }
    if (id == 8) {  // retry: a round arrow going clockwise, its head at the top
        float R = 0.56, t = 0.14;
        float gapFrom = radians(38.0), gapTo = radians(98.0);
        float a = atan(q.y, q.x);
        vec2 headEnd = R * vec2(cos(gapTo), sin(gapTo));
        vec2 tailEnd = R * vec2(cos(gapFrom), sin(gapFrom));
        float arc = (a > gapFrom && a < gapTo) ? min(length(q - headEnd), length(q - tailEnd)) - t
                                              : abs(length(q) - R) - t;
        vec2 tang = vec2(sin(gapTo), -cos(gapTo));
        vec2 nrm = vec2(cos(gapTo), sin(gapTo));
        float head = sdTriangle(q, headEnd + tang * 0.36, headEnd - tang * 0.04 + nrm * 0.33,
                                headEnd - tang * 0.04 - nrm * 0.33) - 0.03;
        return min(arc, head);
    }
    if (id == 9) {  // check
        return min(sdSegment(q, vec2(-0.6, 0.02), vec2(-0.18, -0.4), 0.15),
                   sdSegment(q, vec2(-0.18, -0.4), vec2(0.62, 0.46), 0.15));
    }
    if (id == 10) {  // cross
        return min(sdSegment(q, vec2(-0.52, -0.52), vec2(0.52, 0.52), 0.15),
                   sdSegment(q, vec2(-0.52, 0.52), vec2(0.52, -0.52), 0.15));
    }
    if (id == 11) {  // play
        return sdTriangle(q, vec2(-0.42, 0.62), vec2(0.68, 0.0), vec2(-0.42, -0.62)) - 0.1;
    }
    if (id == 12) {  // arrow, pointing right
        float shaft = sdSegment(q, vec2(-0.66, 0.0), vec2(0.2, 0.0), 0.15);
        float head = sdTriangle(q, vec2(0.7, 0.0), vec2(0.08, 0.56), vec2(0.08, -0.56)) - 0.06;
        return min(shaft, head);
    }
    if (id == 13) {  // gear
        float a = atan(q.y, q.x);
        float teeth = smoothstep(-0.35, 0.35, cos(a * 8.0));
        float d = length(q) - (0.64 + 0.2 * teeth);
        return max(d * 0.8, -(length(q) - 0.26));
    }
    if (id == 14) {  // lock
        float bodyD = sdBox(q - vec2(0.0, -0.3), vec2(0.6, 0.46), 0.14);
        float shackle = max(abs(length(q - vec2(0.0, 0.18)) - 0.36) - 0.11, -(q.y - 0.18));
        shackle = min(shackle, sdBox(q - vec2(0.0, 0.04), vec2(0.47, 0.14), 0.0));
        shackle = max(shackle, -sdBox(q - vec2(0.0, 0.04), vec2(0.25, 0.2), 0.0));
        float hole = min(length(q - vec2(0.0, -0.22)) - 0.11,
                         sdSegment(q, vec2(0.0, -0.22), vec2(0.0, -0.48), 0.05));
        if (hole < 0.0) shade = 0.55;
        return min(bodyD, shackle);
    }
    if (id == 15) {  // heart
        return sdHeart(q * vec2(1.0, 1.0) / 1.55 + vec2(0.0, 0.57)) * 1.55;
    }
    if (id == 16) {  // gift box with ribbon and bow
        float box = sdBox(q - vec2(0.0, -0.32), vec2(0.72, 0.52), 0.08);
        float lid = sdBox(q - vec2(0.0, 0.3), vec2(0.84, 0.15), 0.06);
        float bow = min(abs(length(q - vec2(-0.24, 0.62)) - 0.16) - 0.07,
                        abs(length(q - vec2(0.24, 0.62)) - 0.16) - 0.07);
        float d = min(min(box, lid), bow);
        if (abs(q.x) < 0.13 && d < 0.0) shade = 1.6;
        else if (bow < 0.0) shade = 1.6;
        else if (lid < 0.0) shade = 1.12;
        return d;
    }
    if (id == 19) {  // vibrate: a phone with shaking lines
        float phone = sdBox(q, vec2(0.34, 0.62), 0.1);
        float screen = sdBox(q - vec2(0.0, 0.04), vec2(0.24, 0.44), 0.03);
        vec2 a = vec2(abs(q.x), q.y);
        float waves = min(sdSegment(a, vec2(0.55, -0.25), vec2(0.55, 0.25), 0.06),
                          sdSegment(a, vec2(0.78, -0.16), vec2(0.78, 0.16), 0.06));
        if (screen < 0.0) shade = 1.6;
        return min(phone, waves);
    }
    if (id == 40) {  // speaker: a box and cone with two sound waves
        float box = sdBox(q - vec2(-0.52, 0.0), vec2(0.16, 0.24), 0.05);
        float cone = sdTriangle(q, vec2(-0.5, 0.0), vec2(0.02, 0.56), vec2(0.02, -0.56)) - 0.05;
        float r = length(q - vec2(0.0, 0.0));
        // Arcs opening to the right only.
        float cut = -(q.x - 0.1) + abs(q.y) * 0.35;
        float w1 = max(abs(r - 0.42) - 0.065, cut);
        float w2 = max(abs(r - 0.7) - 0.065, cut);
        return min(min(box, cone), min(w1, w2));
    }
    if (id == 20) {  // sparkle: a four-pointed twinkle
        return sdStarPoints(q, 0.95, 4.0, 0.32);
    }
    if (id == 22) {  // crown
        float d = sdPoly7(q, vec2(-0.8, -0.55), vec2(0.8, -0.55), vec2(0.92, 0.42),
                          vec2(0.42, 0.02), vec2(0.0, 0.62), vec2(-0.42, 0.02),
                          vec2(-0.92, 0.42), 7);
        d = min(d, length(q - vec2(0.0, 0.68)) - 0.12);
        d = min(d, length(q - vec2(0.94, 0.48)) - 0.1);
        d = min(d, length(q - vec2(-0.94, 0.48)) - 0.1);
        if (q.y < -0.3) shade = 0.85;
        return d;
    }
    if (id == 23) {  // coin
        float d = length(q) - 0.92;
        if (length(q) < 0.7) shade = 1.15;
        if (abs(length(q) - 0.7) < 0.05) shade = 0.8;
        return d;
    }
    return length(q) - 0.9;
}

// The shape's distance in its own units (negative inside).
float shapeDistance(int id, vec2 p, vec2 b, out float shade) {
    shade = 1.0;
    float p0 = vShape.w, p1 = vParams.x;
    if (id == 0) return sdBox(p, b, 0.0);
    if (id == 1) return sdBox(p, b, p0);
    if (id == 2) return sdEllipse(p, b);
    if (id == 3) {  // ring
        float t = p0 > 0.0 ? p0 : 0.12 * min(b.x, b.y);
        return abs(sdEllipse(p, b - t * 0.5)) - t * 0.5;
    }
    if (id == 17) return sdBox(p, b, min(b.x, b.y));
#ifdef SIMPLE_SHAPES
    // The simple program draws only the shapes above; the renderer sends
    // every other one to the full program.
    return sdBox(p, b, 0.0);
#else
    if (id == 4) {  // star: p0 points, p1 inner radius share
        float n = p0 >= 3.0 ? floor(p0 + 0.5) : 5.0;
        float inner = p1 > 0.0 ? clamp(p1, 0.1, 0.95) : 0.5;
        float s = min(b.x, b.y);
        float round = 0.05 * s;
        // A star's points reach the rectangle; the top point is centred on
        // the middle of the star's height, as players expect a star to sit.
        float r = s - round * 1.4;
        float lift = mod(n, 2.0) > 0.5 ? 0.5 * r * (1.0 - cos(PI / n)) : 0.0;
        return sdStarPoints(p + vec2(0.0, lift), r, n, inner) - round;
    }
    if (id == 18) {  // triangle pointing up, filling the rectangle
        return sdTriangle(p, vec2(-b.x, -b.y), vec2(b.x, -b.y), vec2(0.0, b.y));
    }
    float s = min(b.x, b.y);
    return icon(id, p / s, shade) * s;
#endif
}

vec3 shaded(vec3 c, float shade) {
    if (shade > 1.0) return mix(c, vec3(1.0), clamp(shade - 1.0, 0.0, 1.0));
    return c * shade;
}

// How much of the picture the fill keeps, as a soft mask.
float fillMask(vec2 p, vec2 b, float aa) {
    int method = int(vFill.x + 0.5);
    if (method < 0 || vFill.x < -0.5) return 1.0;
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    bool cw = vFill.w > 0.5;
    if (amount >= 1.0) return 1.0;
    if (amount <= 0.0) return 0.0;
    if (method == 0 || method == 1) {
        float x = method == 0 ? p.x : p.y;
        float h = method == 0 ? b.x : b.y;
        float edge = -h + 2.0 * h * amount;
        float d = origin == 0 ? x - edge : (h - 2.0 * h * amount) - x;
        return clamp(0.5 - d / aa, 0.0, 1.0);
    }
    vec2 c = vec2(0.0);
    vec2 dir;
    float sweep = 2.0 * PI;
    if (method == 4) {
        dir = origin == 0 ? vec2(0, -1) : origin == 1 ? vec2(1, 0) : origin == 2 ? vec2(0, 1) : vec2(-1, 0);
    } else if (method == 3) {
        sweep = PI;
        c = origin == 0 ? vec2(0, -b.y) : origin == 1 ? vec2(b.x, 0) : origin == 2 ? vec2(0, b.y) : vec2(-b.x, 0);
        vec2 inward = normalize(-c);
        dir = cw ? vec2(-inward.y, inward.x) : vec2(inward.y, -inward.x);
    } else {
        sweep = 0.5 * PI;
        c = origin == 0 ? vec2(-b.x, -b.y) : origin == 1 ? vec2(-b.x, b.y) : origin == 2 ? vec2(b.x, b.y) : vec2(b.x, -b.y);
        vec2 inward = -sign(c);
        // Start along the edge so the quarter sweep covers the rectangle.
        dir = cw ? (origin == 0 || origin == 2 ? vec2(0, inward.y) : vec2(inward.x, 0))
                 : (origin == 0 || origin == 2 ? vec2(inward.x, 0) : vec2(0, inward.y));
    }
    vec2 v = p - c;
    float a = atan(dir.x * v.y - dir.y * v.x, dot(dir, v));  // ccw angle from dir
    if (cw) a = -a;
    if (a < 0.0) a += 2.0 * PI;
    if (method != 4 && a > sweep + 0.5) a = 0.0;
    float limit = sweep * amount;
    float d = (a - limit) * max(length(v), 1.0);
    return clamp(0.5 - d / aa, 0.0, 1.0);
}

void main() {
    int id = int(floor(vShape.x + 0.5));
    vec2 b = vShape.yz;
    vec2 p = vLocal;
    // One pixel in the shape's units, for the anti-aliased edge.
    float aa = max(length(fwidth(p)) * 0.7071, 1e-4);
    if (id == -1) {  // texture
        vec4 t = texture(uTexture, vUv);
        float inside = clamp(0.5 - sdBox(p, b, 0.0) / aa, 0.0, 1.0);
        fragColor = t * vColor;
#ifdef SIMPLE_SHAPES
        fragColor.a *= inside;
#else
        fragColor.a *= inside * fillMask(p, b, aa);
#endif
        return;
    }
    if (id == -2) {  // glyph from the distance-field atlas
        float dist = texture(uTexture, vUv).r;
        float weight = vShape.w;
        float soft = vParams.x;
        float w = max(fwidth(dist) * 0.75, 1e-3) + soft;
        float a = smoothstep(0.5 - weight - w, 0.5 - weight + w, dist);
        fragColor = vec4(vColor.rgb, vColor.a * a);
        return;
    }
#ifndef SIMPLE_SHAPES
    if (id == -3) {  // vignette, multiplied over the board
        vec2 q = p / b;
        float v = 1.0 - vColor.a * smoothstep(0.55, 1.45, length(q));
        fragColor = vec4(v, v, v, 1.0);
        return;
    }
    if (id == 21) {  // shine: soft rays, brightest at the centre
        float s = min(b.x, b.y);
        vec2 q = p / s;
        float r = length(q);
        float a = atan(q.y, q.x);
        float rays = smoothstep(0.2, 0.75, 0.5 + 0.5 * cos(a * 12.0));
        float fade = 1.0 - smoothstep(0.15, 1.0, r);
        float alpha = fade * mix(0.35, 1.0, rays) * (1.0 - smoothstep(0.0, 0.05, r - 1.0));
        fragColor = vec4(vColor.rgb, vColor.a * alpha);
        return;
    }
    if (id == 24) {  // glow: a soft round light
        float s = min(b.x, b.y);
        float r = length(p / s);
        float alpha = pow(clamp(1.0 - r, 0.0, 1.0), 1.6);
        fragColor = vec4(vColor.rgb, vColor.a * alpha);
        return;
    }
#endif

    float outline = vParams.z;
    float lip = vParams.w;
    vec2 body = b;
    vec2 center = vec2(0.0);
    if (lip > 0.0) {
        // The lip sits under the face: the face loses the bottom strip.
        body.y = b.y - lip * 0.5;
        center.y = lip * 0.5;
    }
    float shade;
    float d = shapeDistance(id, p - center, body, shade);
    float alpha = clamp(0.5 - d / aa, 0.0, 1.0);
    vec3 col = shaded(vColor.rgb, shade);
    if (outline > 0.0) {
        float inner = clamp(0.5 - (d + outline) / aa, 0.0, 1.0);
        col = mix(vColor.rgb * 0.55, col, inner);
    }
    if (lip > 0.0) {
        float lipShade;
        float dl = shapeDistance(id, p - center + vec2(0.0, lip), body, lipShade);
        float lipAlpha = clamp(0.5 - dl / aa, 0.0, 1.0);
        col = mix(vColor.rgb * 0.7, col, alpha);
        alpha = max(alpha, lipAlpha);
    }
#ifdef SIMPLE_SHAPES
    float fill = 1.0;
#else
    float fill = fillMask(p, b, aa);
#endif
    fragColor = vec4(col, vColor.a * alpha * fill);
}
