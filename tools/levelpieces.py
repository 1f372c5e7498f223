#!/usr/bin/env python3
# Lays out the holes and sockets of a crowded board on a grid, for
# `levelgen --pieces`, which then adds the pins, decoys, bars and decoy
# sockets asked for and routes and proves the board. Boards of five to eight
# ropes come out of these grids far more often than out of levelgen's own
# random layouts. The ends never interleave, so straight ropes would not
# cross; the pins make the ways long.
#   tools/levelpieces.py OUT rows|sides|halves|middle ROPES SEED
# rows: holes in staggered rows at the bottom (and the middle), sockets in
# rows at the top; sides: holes down the left, sockets down the right;
# halves: four ropes from each end row to the sockets by the middle.
import json, random, sys
out, kind, n, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
rng = random.Random(seed)
colours = ["Red", "Blue", "Yellow", "Green", "Purple", "Orange", "Pink", "Gray"][:max(n, 7)]
rng.shuffle(colours)
colours = colours[:n]
def jitter(v, a=0.1, lim=9):
    return round(max(-lim, min(lim, v + rng.uniform(-a, a))), 1)
holes, sockets = [], []
if kind == "rows":
    # holes in two staggered rows at the bottom (and the middle for many),
    # sockets in rows at the top; the socket order a light shuffle
    hrows = [(-3.9, [-1.5, 0.1, 1.6]), (-2.9, [-0.7, 0.9]), (-0.2, [-1.5, 0.0, 1.5])]
    srows = [(3.7, [-1.7, 0.0, 1.7]), (2.8, [-0.9, 0.9]), (0.8, [-2.0, 2.0, 1.0])]
    hp = [(x, y) for y, xs in hrows for x in xs][:n]
    sp = [(x, y) for y, xs in srows for x in xs][:n]
    if n > 5 and len(hp) < n: pass
elif kind == "sides":
    ys = [3.6, 2.7, 0.9, 0.0, -0.9, -2.7, -3.6]
    hp = [(-1.4 + (0.3 if i % 2 else 0), y) for i, y in enumerate(ys)][:n]
    sp = [(1.9 - (0.3 if i % 2 else 0), y) for i, y in enumerate(ys)][:n]
elif kind == "halves":
    # four ropes in each half, from the edge rows to the sockets by the middle
    top = [(-1.5, 3.8), (0.5, 3.8), (-0.5, 2.9), (1.5, 2.9)]
    bot = [(-1.5, -3.8), (0.5, -3.8), (-0.5, -2.9), (1.5, -2.9)]
    hp = (top + bot)[:n] if n >= 8 else (top + bot[:n - 4])
    st = [(-2.0, 0.6), (-0.7, 0.6), (0.7, 0.6), (2.0, 0.6)]
    sb = [(-2.0, -0.6), (-0.7, -0.6), (0.7, -0.6), (2.0, -0.6)]
    if n < 8: sb = [(-1.8, -0.6), (0.0, -0.6), (1.8, -0.6)][:n - 4]
    sp = st + sb
elif kind == "middle":
    # holes down the middle, sockets on both sides
    ys = [3.4, 2.6, 0.8, -0.2, -1.0, -2.8, -3.6, 0.0]
    hp = [((-0.6 if i % 2 else 0.4), y) for i, y in enumerate(ys)][:n]
    sys_ = [3.5, 2.8, 0.6, -0.6, -2.8, -3.6]
    sp = [(s * 2.0, y) for y in sys_ for s in (-1, 1)][:n]
# Ends that do not interleave: straight ropes that do not cross, so a
# routing exists; the pins, decoys and bars make the way long.
if kind == "rows":
    hp.sort(key=lambda p: p[0]); sp.sort(key=lambda p: p[0])
elif kind == "halves":
    ht = sorted(hp[:4], key=lambda p: p[0]); hb = sorted(hp[4:], key=lambda p: p[0])
    hp = ht + hb
    sp = sorted(sp[:4], key=lambda p: p[0]) + sorted(sp[4:], key=lambda p: p[0])
elif kind == "sides":
    hp.sort(key=lambda p: p[1]); sp.sort(key=lambda p: p[1])
else:
    order = sorted(range(len(hp)), key=lambda i: -hp[i][1])
    left = sorted([p for p in sp if p[0] < 0], key=lambda p: -p[1])
    right = sorted([p for p in sp if p[0] > 0], key=lambda p: -p[1])
    new = [None] * len(hp)
    # alternate: the higher holes take the higher sockets, side by side
    for k, i in enumerate(order):
        side = left if (k % 2 == 0 and left) or not right else right
        new[i] = side.pop(0)
    sp = new
for c, (x, y) in zip(colours, hp):
    holes.append({"color": c, "position": [jitter(x, lim=1.6), jitter(y)], "knobRadius": 0.4})
# sockets: nearest-free assignment with some shuffling keeps crossings moderate
for c, (x, y) in zip(colours, sp):
    sockets.append({"color": c, "position": [jitter(x, lim=2.2), jitter(y)]})
json.dump({"name": "pieces", "holes": holes, "sockets": sockets}, open(out, "w"), indent=1)
