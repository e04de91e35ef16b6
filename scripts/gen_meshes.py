#!/usr/bin/env python3
"""Writes content/meshes/meshes.json: the game's shaped low-poly meshes, from code alone.

    scripts/gen_meshes.py            write the file
    scripts/gen_meshes.py --check    exit 1 when the committed file differs from a fresh run

Every mesh is made of closed shells (boxes, side profiles pushed out sideways, lathed
profiles), each wound so cross(b - a, c - a) points outward, with a normal per vertex.
Positions are metres in the frame of the part the mesh replaces (the bone or template
child it hangs on), written as integers of 1/10000 m; normals as integers of 1/127.
Parts that replace an old box carry "fits": that box's half-extents, which the content
test holds the mesh to. The run is deterministic: no randomness, fixed rounding.
"""
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "meshes" / "meshes.json"
UNIT = 10000


def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def mul(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(dot(a, a))
    return (a[0] / length, a[1] / length, a[2] / length) if length > 1e-12 else (0.0, 1.0, 0.0)


class Mesh:
    """Vertices (position, normal) and triangles; shells are added whole."""

    def __init__(self, fits=None):
        self.verts = []
        self.tris = []
        self.fits = fits

    def vertex(self, p, n):
        self.verts.append((p, norm(n)))
        return len(self.verts) - 1

    def tri(self, a, b, c, outward):
        pa, pb, pc = self.verts[a][0], self.verts[b][0], self.verts[c][0]
        if dot(cross(sub(pb, pa), sub(pc, pa)), outward) < 0:
            b, c = c, b
        self.tris.append((a, b, c))

    def face(self, poly, n=None):
        """A flat polygon (points in order, simple, planar) facing n (Newell's when None)."""
        if n is None:
            n = (0.0, 0.0, 0.0)
            for i, p in enumerate(poly):
                q = poly[(i + 1) % len(poly)]
                n = add(n, ((p[1] - q[1]) * (p[2] + q[2]), (p[2] - q[2]) * (p[0] + q[0]), (p[0] - q[0]) * (p[1] + q[1])))
        n = norm(n)
        ids = [self.vertex(p, n) for p in poly]
        for a, b, c in ear_clip(poly, n):
            self.tri(ids[a], ids[b], ids[c], n)

    def extend(self, other):
        base = len(self.verts)
        self.verts += other.verts
        self.tris += [(a + base, b + base, c + base) for a, b, c in other.tris]

    def transformed(self, fn_point, fn_normal):
        m = Mesh(self.fits)
        m.verts = [(fn_point(p), norm(fn_normal(n))) for p, n in self.verts]
        m.tris = list(self.tris)
        return m


def ear_clip(poly, n):
    """Triangles of a simple polygon seen along n, as index triples."""
    # Project onto the plane's two widest axes.
    k = max(range(3), key=lambda i: abs(n[i]))
    u, v = [(1, 2), (2, 0), (0, 1)][k]
    pts = [(p[u], p[v]) for p in poly]
    area = sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1] for i in range(len(pts)))
    idx = list(range(len(pts)))
    if area < 0:
        idx.reverse()

    def cr(o, a, b): return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    out = []
    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        for i in range(len(idx)):
            a, b, c = idx[i - 1], idx[i], idx[(i + 1) % len(idx)]
            if cr(pts[a], pts[b], pts[c]) <= 1e-12:
                continue
            if any(cr(pts[a], pts[b], pts[q]) >= 0 and cr(pts[b], pts[c], pts[q]) >= 0 and cr(pts[c], pts[a], pts[q]) >= 0
                   for q in idx if q not in (a, b, c)):
                continue
            out.append((a, b, c))
            del idx[i]
            break
        else:
            raise ValueError("polygon cannot be triangulated")
    out.append(tuple(idx))
    return out


# --- shells -------------------------------------------------------------------------------

def box(m, c, h):
    """An axis-aligned box: centre c, half-extents h."""
    x0, y0, z0 = sub(c, h)
    x1, y1, z1 = add(c, h)
    m.face([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], (1, 0, 0))
    m.face([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0))
    m.face([(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)], (0, 1, 0))
    m.face([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0))
    m.face([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1))
    m.face([(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)], (0, 0, -1))


def slab(m, profile, x0, x1):
    """A side profile [(z, y)] (a simple polygon) pushed out from x0 to x1."""
    pts = list(profile)
    area = sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1] for i in range(len(pts)))
    if area < 0:
        pts.reverse()
    # Counter-clockwise in (z, y): the outward side of edge (a, b) is (db.y, -db.z) in (z, y).
    m.face([(x1, y, z) for z, y in pts], (1, 0, 0))
    m.face([(x0, y, z) for z, y in reversed(pts)], (-1, 0, 0))
    for i in range(len(pts)):
        (za, ya), (zb, yb) = pts[i], pts[(i + 1) % len(pts)]
        out = (0.0, -(zb - za), yb - ya)
        m.face([(x0, ya, za), (x0, yb, zb), (x1, yb, zb), (x1, ya, za)], out)


def lathe(m, profile, seg, origin=(0, 0, 0), axis="y", scale=(1, 1), crease=40):
    """A profile [(t, r)] turned about an axis through origin: t along it, r out from it,
    both ends at r 0 (closed). scale stretches the two cross axes (an oval section).
    Rings are split where the profile turns more than `crease` degrees."""
    ax = {"x": (0, 1, 2), "y": (1, 0, 2), "z": (2, 0, 1)}[axis]  # (along, first cross, second cross)

    def place(t, a, b):
        p = [0.0, 0.0, 0.0]
        p[ax[0]], p[ax[1]], p[ax[2]] = t, a, b
        return add(origin, tuple(p))

    # Normal of each profile segment in (t, r): perpendicular, pointing away from the axis.
    segs = []
    for i in range(len(profile) - 1):
        (t0, r0), (t1, r1) = profile[i], profile[i + 1]
        dt, dr = t1 - t0, r1 - r0
        length = math.hypot(dt, dr) or 1.0
        segs.append((-dr / length, dt / length))  # (nt, nr)
    sign = 1.0
    # Orient: the first segment must point away from the axis (nr >= 0 somewhere in the middle).
    mid = segs[len(segs) // 2]
    if mid[1] < 0:
        sign = -1.0
    segs = [(nt * sign, nr * sign) for nt, nr in segs]

    sa, sb = scale
    rings = []  # per profile point: list of (ring vertex ids, the segment the ring serves)
    for i, (t, r) in enumerate(profile):
        normals = []
        if i == 0:
            normals = [(segs[0], [0])]
        elif i == len(profile) - 1:
            normals = [(segs[-1], [i - 1])]
        else:
            a, b = segs[i - 1], segs[i]
            ang = math.degrees(math.acos(max(-1.0, min(1.0, a[0] * b[0] + a[1] * b[1]))))
            if ang > crease:
                normals = [(a, [i - 1]), (b, [i])]
            else:
                avg = (a[0] + b[0], a[1] + b[1])
                normals = [(avg, [i - 1, i])]
        entry = []
        for (nt, nr), serves in normals:
            ids = []
            for k in range(seg):
                ang = 2 * math.pi * k / seg
                ca, sn = math.cos(ang), math.sin(ang)
                p = place(t, r * ca * sa, r * sn * sb)
                # An oval section: the normal's cross part scales inversely.
                n = place(nt, nr * ca / sa, nr * sn / sb)
                n = sub(n, origin)
                ids.append(m.vertex(p, n))
            entry.append((ids, serves))
        rings.append(entry)

    for i in range(len(profile) - 1):
        ra = next(ids for ids, serves in rings[i] if i in serves)
        rb = next(ids for ids, serves in rings[i + 1] if i in serves)
        (t0, r0), (t1, r1) = profile[i], profile[i + 1]
        nt, nr = segs[i]
        for k in range(seg):
            k1 = (k + 1) % seg
            ang = 2 * math.pi * (k + 0.5) / seg
            out = sub(place(nt, nr * math.cos(ang) / sa, nr * math.sin(ang) / sb), origin)
            if r0 > 1e-9:
                m.tri(ra[k], ra[k1], rb[k1] if r1 > 1e-9 else rb[k], out)
            if r1 > 1e-9:
                m.tri(ra[k], rb[k1], rb[k], out)


def ellipsoid(m, c, r, seg=8, rings=6):
    prof = [(-1 + 2 * i / rings, 0.0) for i in range(rings + 1)]
    prof = [(-math.cos(math.pi * i / rings), math.sin(math.pi * i / rings)) for i in range(rings + 1)]
    prof[0] = (-1.0, 0.0)
    prof[-1] = (1.0, 0.0)
    sub_m = Mesh()
    lathe(sub_m, prof, seg, crease=90)
    m.extend(sub_m.transformed(lambda p: (c[0] + p[2] * r[0], c[1] + p[0] * r[1], c[2] + p[1] * r[2]),
                               lambda n: (n[2] / r[0], n[0] / r[1], n[1] / r[2])))


def rod(m, p0, p1, r0, r1, seg=6, round_ends=True):
    """A limb from p0 to p1, radius r0 to r1, with rounded (or flat) ends."""
    d = sub(p1, p0)
    length = math.sqrt(dot(d, d))
    if round_ends:
        prof = [(-r0, 0.0), (-r0 * 0.7, r0 * 0.71), (0.0, r0), (length, r1), (length + r1 * 0.7, r1 * 0.71), (length + r1, 0.0)]
    else:
        prof = [(0.0, 0.0), (0.0, r0), (length, r1), (length, 0.0)]
    local = Mesh()
    lathe(local, prof, seg, axis="z")
    # Frame: z along d.
    w = norm(d)
    up = (0, 1, 0) if abs(w[1]) < 0.9 else (1, 0, 0)
    u = norm(cross(up, w))
    v = cross(w, u)
    m.extend(local.transformed(lambda p: add(p0, add(add(mul(u, p[0]), mul(v, p[1])), mul(w, p[2]))),
                               lambda n: add(add(mul(u, n[0]), mul(v, n[1])), mul(w, n[2]))))


def mirrored_x(mesh):
    return mesh.transformed(lambda p: (-p[0], p[1], p[2]), lambda n: (-n[0], n[1], n[2]))


# --- the humanoid -----------------------------------------------------------------------
# Zombie bones (content/templates/gameplay.json): Hips at y 0.95, Torso 1.3, Torso/Head
# +0.45, Torso/Arm_L/R at (-/+0.3, 0, 0.18) reaching forward along +z from a shoulder at
# z -0.27, Leg_L/R at (-/+0.11, 0.42) hanging from their top at +0.42. The player has one
# Legs, Chest and Head part under its root and no arm bones: its arms hang on the Chest.

def head(fits):
    m = Mesh(fits)
    ellipsoid(m, (0, 0.025, -0.005), (0.092, 0.105, 0.1), seg=8, rings=6)       # skull
    ellipsoid(m, (0, -0.045, 0.025), (0.075, 0.055, 0.075), seg=6, rings=4)     # jaw and cheeks
    box(m, (0, -0.085, 0.052), (0.035, 0.018, 0.03))                              # chin
    ellipsoid(m, (0, 0.05, 0.075), (0.078, 0.018, 0.03), seg=6, rings=3)        # brow
    slab(m, [(0.085, 0.035), (0.125, -0.01), (0.095, -0.018)], -0.014, 0.014)      # nose
    ellipsoid(m, (0.092, 0.01, -0.01), (0.015, 0.032, 0.022), seg=4, rings=3)   # ears
    ellipsoid(m, (-0.092, 0.01, -0.01), (0.015, 0.032, 0.022), seg=4, rings=3)
    rod(m, (0, -0.13, -0.015), (0, -0.06, -0.015), 0.048, 0.05, round_ends=False)  # neck
    return m


def torso(fits, h, w, d):
    """A chest from waist (y -h) to shoulders (y +h): w and d the half width and depth."""
    m = Mesh(fits)
    prof = [(-h, 0.0), (-h, 0.8), (-h * 0.3, 0.86), (h * 0.45, 1.0), (h * 0.82, 0.92), (h, 0.55), (h, 0.0)]
    lathe(m, prof, 8, axis="y", scale=(w, d))
    # Shoulders: round caps where the arms join.
    ellipsoid(m, (w * 0.85, h * 0.72, 0), (w * 0.22, h * 0.26, d * 0.8), seg=6, rings=4)
    ellipsoid(m, (-w * 0.85, h * 0.72, 0), (w * 0.22, h * 0.26, d * 0.8), seg=6, rings=4)
    return m


def hips(fits, h, w, d):
    m = Mesh(fits)
    lathe(m, [(-h, 0.0), (-h, 0.75), (-h * 0.2, 1.0), (h, 0.95), (h, 0.0)], 8, axis="y", scale=(w, d))
    box(m, (0, h * 0.75, 0), (w * 0.98, h * 0.18, d * 0.98))  # belt
    return m


def zombie_arm(side, fits):
    """Along +z from the shoulder (z -0.27) to the hand; side +1 right, -1 left."""
    m = Mesh(fits)
    rod(m, (0, 0, -0.215), (0, -0.005, 0.0), 0.055, 0.046)
    rod(m, (0, -0.005, 0.0), (0, 0, 0.19), 0.044, 0.034)
    hand(m, (0, 0, 0.215), side, along=(0, 0, 1))
    return m


def hand(m, c, side, along):
    """A palm with a thumb and a block of fingers, pointing `along` (+z or -y)."""
    if along == (0, 0, 1):
        box(m, (c[0], c[1], c[2]), (0.035, 0.016, 0.03))
        box(m, (c[0], c[1] - 0.004, c[2] + 0.048), (0.032, 0.012, 0.02))  # fingers
        rod(m, (c[0] - side * 0.03, c[1], c[2] - 0.01), (c[0] - side * 0.045, c[1], c[2] + 0.03), 0.011, 0.009, seg=4)
    else:
        box(m, c, (0.03, 0.035, 0.016))
        box(m, (c[0], c[1] - 0.05, c[2] + 0.004), (0.028, 0.02, 0.013))
        rod(m, (c[0], c[1], c[2] + 0.015), (c[0], c[1] - 0.035, c[2] + 0.03), 0.011, 0.009, seg=4)


def leg(fits, top, bottom, shoe, thigh=0.072):
    """A leg hanging from y top to the sole at y bottom, foot forward (+z)."""
    m = Mesh(fits)
    knee = top + (bottom - top) * 0.5
    ankle = bottom + 0.07
    rod(m, (0, top - thigh, 0), (0, knee, 0.005), thigh, thigh * 0.75)
    rod(m, (0, knee, 0.005), (0, ankle, -0.005), thigh * 0.72, thigh * 0.55)
    if shoe:
        slab(m, [(-0.055, bottom), (0.14, bottom), (0.15, bottom + 0.035), (0.09, bottom + 0.07),
                 (0.02, ankle + 0.02), (-0.05, ankle + 0.02), (-0.065, bottom + 0.03)], -0.045, 0.045)
    return m


def player_legs(fits):
    m = Mesh(fits)
    for x in (-0.095, 0.095):
        part = leg(None, 0.42, -0.45, True, thigh=0.085)
        m.extend(part.transformed(lambda p, x=x: (p[0] + x, p[1], p[2]), lambda n: n))
    hips_part = Mesh()
    lathe(hips_part, [(0.3, 0.0), (0.3, 0.9), (0.42, 1.0), (0.45, 0.0)], 8, axis="y", scale=(0.17, 0.11))
    m.extend(hips_part)
    return m


def player_arms():
    """Chest-frame arms reaching for the gun (Gun at chest (0.22, 0.1, 0.35)): sleeves
    (shirt) and the forearms with hands (skin) as two meshes."""
    sleeves, skin = Mesh(), Mesh()
    right = [(0.21, 0.2, 0.0), (0.25, 0.0, 0.12), (0.225, 0.04, 0.33)]
    left = [(-0.21, 0.2, 0.0), (-0.09, 0.02, 0.3), (0.16, 0.07, 0.58)]
    for shoulder, elbow, wrist in (right, left):
        rod(sleeves, shoulder, elbow, 0.058, 0.05)
        rod(skin, elbow, wrist, 0.042, 0.033)
    # Hands round the grip and under the handguard.
    ellipsoid(skin, (0.225, 0.035, 0.36), (0.035, 0.04, 0.045), seg=5, rings=3)
    ellipsoid(skin, (0.17, 0.07, 0.62), (0.04, 0.03, 0.05), seg=5, rings=3)
    return sleeves, skin


# --- guns -------------------------------------------------------------------------------
# Side profiles in (z, y), gun frame: +z towards the muzzle, the grip about z 0.

def gun(family, length, bulk, scope, mags):
    """Metal (receiver, barrel, sight, magazine) and furniture (stock, grip, handguard);
    bulk thickens the section (1 a carbine's)."""
    metal, furn = gun_parts(family, length, scope, mags)
    k = bulk ** 0.5
    thick = (lambda p: (p[0] * k, p[1] * k, p[2]), lambda n: (n[0] / k, n[1] / k, n[2]))
    return metal.transformed(*thick), furn.transformed(*thick)


def gun_parts(family, length, scope, mags):
    metal, furn = Mesh(), Mesh()
    L = length  # muzzle z; the stock ends near -0.45 * L
    body_top = 0.045
    rear = -0.12 if family != "bullpup" else -0.30
    front = L * (0.42 if family != "bullpup" else 0.25)
    # Receiver with an ejection bump.
    slab(metal, [(rear, -0.035), (front, -0.035), (front, 0.02), (front - 0.04, body_top),
                 (rear + 0.02, body_top), (rear, 0.025)], -0.028, 0.028)
    # Barrel and muzzle.
    bz = front - 0.02
    rod(metal, (0, 0.005, bz), (0, 0.005, L - 0.03), 0.014 if family != "shotgun" else 0.02,
        0.012 if family != "shotgun" else 0.02, round_ends=False)
    rod(metal, (0, 0.005, L - 0.035), (0, 0.005, L), 0.019, 0.019, round_ends=False)
    if family == "shotgun":  # the tube under the barrel and a pump
        rod(metal, (0, -0.03, bz), (0, -0.03, L - 0.06), 0.016, 0.016, round_ends=False)
        slab(furn, [(front + 0.02, -0.055), (front + 0.2, -0.055), (front + 0.2, -0.008), (front + 0.02, -0.008)], -0.026, 0.026)
    elif family in ("rifle", "sniper", "lmg", "bullpup"):
        hg = front + (L - front) * 0.55
        slab(furn, [(front, -0.032), (hg, -0.03), (hg, 0.028), (front, 0.032)], -0.03, 0.03)
    # Sight: a scope on rings, or a rear notch and a front post.
    if scope:
        rod(metal, (0, 0.095, rear + 0.06), (0, 0.095, rear + 0.3), 0.026, 0.026, round_ends=False)
        rod(metal, (0, 0.095, rear + 0.3), (0, 0.095, rear + 0.34), 0.026, 0.034, round_ends=False)
        rod(metal, (0, 0.095, rear + 0.02), (0, 0.095, rear + 0.06), 0.032, 0.026, round_ends=False)
        box(metal, (0, 0.06, rear + 0.12), (0.008, 0.015, 0.012))
        box(metal, (0, 0.06, rear + 0.26), (0.008, 0.015, 0.012))
    else:
        slab(metal, [(rear + 0.03, body_top), (rear + 0.09, body_top), (rear + 0.08, body_top + 0.03), (rear + 0.04, body_top + 0.03)], -0.012, 0.012)
        slab(metal, [(L - 0.08, 0.02), (L - 0.05, 0.02), (L - 0.055, 0.055), (L - 0.07, 0.055)], -0.004, 0.004)
    # Grip (raked back) and the trigger guard.
    gz = 0.0 if family != "bullpup" else 0.05
    slab(furn, [(gz - 0.005, -0.035), (gz + 0.04, -0.035), (gz + 0.005, -0.14), (gz - 0.04, -0.135)], -0.02, 0.02)
    slab(metal, [(gz + 0.04, -0.035), (gz + 0.1, -0.035), (gz + 0.1, -0.045), (gz + 0.05, -0.075), (gz + 0.04, -0.07)], -0.006, 0.006)
    # Magazine: a box drum under a machine gun, none on a shotgun (its tube holds the shells),
    # else a straight or curved box; a second one is taped beside the first.
    mz = gz + 0.12 if family != "bullpup" else rear + 0.1
    if family == "lmg":
        box(metal, (0, -0.085, mz + 0.02), (0.05 + 0.01 * min(mags, 3), 0.05, 0.06))
    elif family != "shotgun" and mags > 0:
        curve = 0.04 if family == "rifle" else 0.015
        depth = -0.19 if family == "smg" else -0.17
        mag = [(mz, -0.035), (mz + 0.05, -0.035), (mz + 0.05 + curve, depth), (mz + curve, depth - 0.005)]
        slab(metal, mag, -0.015, 0.015)
        if mags > 1:
            slab(metal, mag, 0.017, 0.047)
    # Stock.
    if family == "bullpup":
        slab(furn, [(rear, -0.06), (rear + 0.02, 0.03), (rear - 0.03, 0.03), (rear - 0.03, -0.09), (rear + 0.01, -0.09)], -0.024, 0.024)
    else:
        sz = -0.75 * L if family != "smg" else -0.55 * L
        drop = -0.09 if family in ("rifle", "lmg", "smg") else -0.11
        if family == "smg":  # a wire stock
            box(metal, (0, 0.0, (rear + sz) / 2), (0.01, 0.008, (rear - sz) / 2))
            box(metal, (0, -0.04, (rear + sz) / 2), (0.01, 0.008, (rear - sz) / 2))
            box(furn, (0, -0.02, sz), (0.022, 0.05, 0.012))
        else:
            slab(furn, [(rear, -0.03), (rear, 0.035), (sz + 0.02, 0.03), (sz, 0.035), (sz, drop),
                        (sz + 0.06, drop), (rear - 0.06, -0.05)], -0.024, 0.024)
    if family in ("sniper", "lmg"):  # a bipod folded under the handguard
        box(metal, (0.018, -0.05, L * 0.55), (0.005, 0.005, 0.09))
        box(metal, (-0.018, -0.05, L * 0.55), (0.005, 0.005, 0.09))
    return metal, furn


# The shop's guns come from its table (scripts/gen_menu.py GUNS: name, ..., (length, bulk,
# colour, scope, magazines)); the family follows the name. The muzzle sits where the old
# composed gun's did (0.64 of its length), so each camera spot still frames its gun.
FAMILIES = {"SMG": "smg", "P90": "smg", "Vector": "smg", "Striker": "shotgun", "Inferno": "shotgun",
            "Bullpup": "bullpup", "Tavor": "bullpup", "Scout": "sniper", "DMR": "sniper", "Longbow": "sniper",
            "Reaper": "sniper", "LMG": "lmg", "Minigun": "lmg", "Doomsday": "lmg"}


def shop_guns():
    sys.path.insert(0, str(ROOT / "scripts"))
    from gen_menu import GUNS
    out = []
    for name, *_, (length, bulk, _colour, scope, mags) in GUNS:
        family = next((f for key, f in FAMILIES.items() if key in name), "rifle")
        out.append((family, round(0.64 * length, 4), bulk, scope, mags))
    return out


# --- props ------------------------------------------------------------------------------

def car_body(w, length, low, high, roof, van=False):
    """A car faces +z; the body has wheel arches cut over wheels at z +/-(0.315 * length)."""
    body, glass = Mesh(), Mesh()
    hl = length / 2
    wz = 0.314 * length
    r = 0.36
    prof = [(-hl, low + 0.12), (-hl + 0.05, low)]
    for cz in (-wz, wz):  # arches, rear then front
        prof += [(cz - r - 0.02, low)]
        for k in range(7):
            a = math.pi - math.pi * k / 6
            prof.append((cz + (r + 0.02) * math.cos(a), 0.32 + (r + 0.02) * math.sin(a) * 0.95))
        prof += [(cz + r + 0.02, low)]
    prof += [(hl - 0.05, low), (hl, low + 0.15), (hl - 0.02, high)]
    if van:
        prof += [(hl - 0.3, roof), (-hl + 0.02, roof)]
    else:
        prof += [(hl * 0.45, high + 0.05), (-hl * 0.6, high + 0.05)]
    prof += [(-hl, high - 0.05)]
    slab(body, prof, -w / 2, w / 2)
    if not van:  # the cabin: pillars and roof over a glass band
        cab = [(hl * 0.42, high + 0.04), (hl * 0.05, roof), (-hl * 0.48, roof), (-hl * 0.6, high + 0.04)]
        slab(glass, cab, -w / 2 + 0.1, w / 2 - 0.1)
        slab(body, [(hl * 0.02, roof - 0.02), (-hl * 0.46, roof - 0.02), (-hl * 0.47, roof + 0.03), (hl * 0.05, roof + 0.03)],
             -w / 2 + 0.09, w / 2 - 0.09)
    else:
        slab(glass, [(hl - 0.02, high + 0.02), (hl - 0.28, roof - 0.05), (hl - 0.8, roof - 0.05), (hl - 0.8, high + 0.02)],
             -w / 2 - 0.005, w / 2 + 0.005)
    # Lamps.
    box(glass, (w * 0.32, low + 0.28, hl - 0.01), (0.14, 0.05, 0.02))
    box(glass, (-w * 0.32, low + 0.28, hl - 0.01), (0.14, 0.05, 0.02))
    return body, glass


def wheel():
    m = Mesh()
    lathe(m, [(-0.1, 0.0), (-0.1, 0.2), (-0.11, 0.3), (0.11, 0.3), (0.1, 0.2), (0.1, 0.0)], 10, axis="x", crease=50)
    return m


def desk():
    top, monitor = Mesh(), Mesh()
    box(top, (0, 0.76, 0), (0.8, 0.025, 0.4))
    box(top, (-0.76, 0.37, 0), (0.025, 0.37, 0.38))
    box(top, (0.76, 0.37, 0), (0.025, 0.37, 0.38))
    box(top, (0, 0.5, -0.36), (0.74, 0.2, 0.012))          # modesty panel
    box(top, (0.5, 0.55, 0.02), (0.2, 0.18, 0.35))         # drawers
    box(monitor, (0, 1.02, 0.15), (0.25, 0.16, 0.015))     # screen
    box(monitor, (0, 0.84, 0.17), (0.02, 0.06, 0.02))      # stand
    box(monitor, (0, 0.79, 0.17), (0.1, 0.006, 0.07))
    box(monitor, (0, 0.795, -0.1), (0.22, 0.01, 0.07))     # keyboard
    return top, monitor


def bench():
    wood, metal = Mesh(), Mesh()
    for z in (-0.16, 0.0, 0.16):
        box(wood, (0, 0.45, z), (1.0, 0.025, 0.07))
    box(wood, (0, 0.72, -0.25), (1.0, 0.07, 0.02))
    for x in (-0.85, 0.85):
        slab(metal, [(-0.22, 0.0), (-0.16, 0.0), (0.0, 0.42), (0.16, 0.0), (0.22, 0.0), (0.04, 0.43), (-0.22, 0.43)], x - 0.03, x + 0.03)
        box(metal, (x, 0.62, -0.24), (0.03, 0.2, 0.015))
    return wood, metal


def office_chair():
    """Cushion and back (fabric) over a stem on five legs with castors (metal)."""
    cloth, metal = Mesh(), Mesh()
    lathe(cloth, [(0.44, 0.0), (0.44, 0.22), (0.47, 0.25), (0.52, 0.25), (0.52, 0.0)], 8, axis="y", scale=(1.0, 1.0))
    slab(cloth, [(-0.26, 0.55), (-0.2, 0.55), (-0.19, 1.08), (-0.22, 1.1), (-0.26, 1.07)], -0.23, 0.23)
    box(metal, (0, 0.5, -0.2), (0.02, 0.05, 0.03))
    rod(metal, (0, 0.06, 0), (0, 0.44, 0), 0.025, 0.025, round_ends=False)
    for k in range(5):
        a = 2 * math.pi * k / 5
        end = (0.26 * math.sin(a), 0.06, 0.26 * math.cos(a))
        rod(metal, (0, 0.07, 0), end, 0.016, 0.014, seg=4, round_ends=False)
        ellipsoid(metal, (end[0], 0.03, end[2]), (0.025, 0.025, 0.025), seg=4, rings=3)
    return cloth, metal


def filing_cabinet():
    """Four drawers with handles on a 0.5 x 1.3 x 0.6 body facing +z."""
    m = Mesh((0.25, 0.65, 0.3))
    box(m, (0, 0, -0.01), (0.25, 0.65, 0.29))
    for k in range(4):
        y = -0.65 + 0.1625 + k * 0.325
        box(m, (0, y, 0.29), (0.23, 0.145, 0.01))
        box(m, (0, y + 0.08, 0.3), (0.06, 0.012, 0.004))
    return m


def barrel():
    drum = Mesh()
    prof = [(0.0, 0.0), (0.0, 0.28), (0.02, 0.3), (0.28, 0.3), (0.3, 0.31), (0.32, 0.3), (0.58, 0.3),
            (0.6, 0.31), (0.62, 0.3), (0.88, 0.3), (0.9, 0.28), (0.9, 0.0)]
    lathe(drum, prof, 10, axis="y", crease=30)
    box(drum, (0.12, 0.905, 0.1), (0.03, 0.01, 0.03))  # the bung
    return drum


def crate():
    m = Mesh((0.5, 0.5, 0.5))
    box(m, (0, 0, 0), (0.47, 0.47, 0.47))
    for s in (-1, 1):  # frame planks on each side
        box(m, (s * 0.48, 0, 0), (0.02, 0.5, 0.08))
        box(m, (0, 0, s * 0.48), (0.08, 0.5, 0.02))
        box(m, (0, s * 0.48, 0), (0.5, 0.02, 0.08))
        for t in (-1, 1):
            box(m, (s * 0.48, t * 0.42, 0), (0.02, 0.08, 0.5))
            box(m, (t * 0.42, 0, s * 0.48), (0.08, 0.5, 0.02))
    return m


def carriage():
    body, trim = Mesh(), Mesh()
    # Body section: rounded roof corners, sloped lower sides.
    sec = [(-1.5, 0.5), (1.5, 0.5), (1.5, 3.2), (1.3, 3.45), (-1.3, 3.45), (-1.5, 3.2)]
    # Ends slightly raked: a profile in (z, y) pushed out along x.
    slab(body, sec, -10.0, 10.0)
    for x in (-9.6, -3.2, 3.2, 9.6):  # doors' frames
        box(trim, (x, 1.75, 0), (0.45, 1.2, 1.515))
    box(trim, (0, 0.55, 0), (9.9, 0.08, 1.45))  # skirt
    for x in (-7.0, 7.0):  # bogies with wheels
        box(trim, (x, 0.45, 0), (1.2, 0.12, 1.0))
        for dx in (-0.8, 0.8):
            for z in (-0.72, 0.72):
                local = Mesh()
                lathe(local, [(-0.06, 0.0), (-0.06, 0.4), (0.06, 0.4), (0.06, 0.0)], 8, axis="z")
                trim.extend(local.transformed(lambda p, x=x, dx=dx, z=z: (p[0] + x + dx, p[1] + 0.4, p[2] + z), lambda n: n))
    return body, trim


def build():
    meshes = {}

    # Zombie (the shared humanoid), each part in its bone's frame.
    meshes["Zombie_Head"] = head([0.13, 0.13, 0.13])
    meshes["Zombie_Torso"] = torso([0.22, 0.25, 0.13], 0.25, 0.2, 0.12)
    meshes["Zombie_Hips"] = hips([0.19, 0.125, 0.12], 0.125, 0.18, 0.115)
    meshes["Zombie_Arm_R"] = zombie_arm(1, [0.06, 0.06, 0.275])
    meshes["Zombie_Arm_L"] = zombie_arm(-1, [0.06, 0.06, 0.275])
    meshes["Zombie_Leg"] = leg([0.075, 0.42, 0.075], 0.42, -0.42, True)

    # Player: Head, Chest and Legs parts, arms on the chest.
    meshes["Human_Head"] = head([0.12, 0.13, 0.12])
    meshes["Human_Chest"] = torso([0.23, 0.3, 0.14], 0.3, 0.21, 0.13)
    meshes["Human_Legs"] = player_legs([0.18, 0.45, 0.12])
    sleeves, arms = player_arms()
    meshes["Human_Sleeves"] = sleeves
    meshes["Human_Arms"] = arms

    # The level gun on the player's Gun node (muzzle at z 0.62) and the marksman's.
    metal, furn = gun("rifle", 0.62, 1.0, False, 1)
    meshes["Gun_Level_Rifle"], meshes["Gun_Level_Rifle_Stock"] = metal, furn
    metal, furn = gun("sniper", 0.9, 1.0, True, 1)
    meshes["Gun_Level_Sniper"], meshes["Gun_Level_Sniper_Stock"] = metal, furn

    for i, (family, length, bulk, scope, mags) in enumerate(shop_guns(), start=1):
        metal, furn = gun(family, length, bulk, scope, mags)
        meshes["Gun_%02d" % i] = metal
        meshes["Gun_%02d_Furniture" % i] = furn

    body, glass = car_body(1.8, 4.3, 0.22, 0.92, 1.42)
    meshes["Car_Body"], meshes["Car_Glass"] = body, glass
    body, glass = car_body(2.0, 5.0, 0.22, 1.15, 2.15, van=True)
    meshes["Van_Body"], meshes["Van_Glass"] = body, glass
    meshes["Car_Wheel"] = wheel()
    top, monitor = desk()
    meshes["Desk"], meshes["Desk_Monitor"] = top, monitor
    wood, metal = bench()
    meshes["Bench_Seat"], meshes["Bench_Frame"] = wood, metal
    cloth, metal = office_chair()
    meshes["Chair_Seat"], meshes["Chair_Frame"] = cloth, metal
    meshes["Cabinet"] = filing_cabinet()
    meshes["Barrel_Drum"] = barrel()
    meshes["Crate"] = crate()
    body, trim = carriage()
    meshes["Train_Body"], meshes["Train_Trim"] = body, trim
    return meshes


def q(v, scale):
    return int(math.floor(v * scale + 0.5))


def encode(meshes):
    out = {"comment": "Written by scripts/gen_meshes.py; do not edit. Positions in 1/10000 m, normals in 1/127, "
                      "triangles wound outward; fits: half-extents of the box the part replaced.",
           "meshes": {}}
    for name in sorted(meshes):
        m = meshes[name]
        if len(m.verts) > 65535:
            raise ValueError(name + ": over 65535 vertices")
        entry = {}
        if m.fits:
            entry["fits"] = [round(v, 4) for v in m.fits]
        entry["positions"] = [q(c, UNIT) for p, _ in m.verts for c in p]
        entry["normals"] = [max(-127, min(127, q(c, 127))) for _, n in m.verts for c in n]
        entry["indices"] = [i for t in m.tris for i in t]
        out["meshes"][name] = entry
    # One mesh a line keeps diffs readable.
    lines = ['{', '  "comment": ' + json.dumps(out["comment"]) + ',', '  "meshes": {']
    names = list(out["meshes"])
    for k, name in enumerate(names):
        sep = "," if k + 1 < len(names) else ""
        lines.append("    " + json.dumps(name) + ": " + json.dumps(out["meshes"][name], separators=(",", ":")) + sep)
    lines += ["  }", "}", ""]
    return "\n".join(lines)


def main():
    text = encode(build())
    if "--check" in sys.argv:
        current = OUT.read_text() if OUT.exists() else ""
        if current != text:
            print(f"{OUT.relative_to(ROOT)} differs from a fresh run of scripts/gen_meshes.py: run it and commit the result")
            return 1
        print(f"{OUT.relative_to(ROOT)} is what scripts/gen_meshes.py writes")
        return 0
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(text)
    meshes = build()
    tris = sum(len(m.tris) for m in meshes.values())
    print(f"wrote {OUT.relative_to(ROOT)}: {len(meshes)} meshes, {tris} triangles, {len(text)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
