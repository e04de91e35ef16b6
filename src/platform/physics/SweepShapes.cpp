#include "platform/physics/SweepShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zs {
namespace {

using V = btVector3;
using S = btScalar;

// The moving shape is its core segment p0..p1 (a point for a sphere) rounded by r, the target
// a core (a box, a segment or a point) rounded by its margin; they touch when the cores are
// the sum of both radii apart. The first touch is the earliest over pairs of features: an end
// of one segment against the other's rounded segment, the interiors of both segments, and for
// a box its faces besides its edges taken as segments.

constexpr S kLength = S(1e-6);  // shorter segments are points
constexpr S kSlack = S(1e-5);   // features overlap by this much where they meet
constexpr S kDeep = S(1e-4);    // closer cores are left to Bullet's penetration solver

struct Closest {
    S d2 = std::numeric_limits<S>::infinity();
    V onMoving{0, 0, 0}, onTarget{0, 0, 0};
    void Offer(const V& a, const V& b) {
        const S d = (a - b).length2();
        if (d < d2) d2 = d, onMoving = a, onTarget = b;
    }
};

V PointOnSegment(const V& p, const V& q0, const V& v) {
    const S vv = v.length2();
    if (vv <= 0) return q0;
    return q0 + v * std::clamp((p - q0).dot(v) / vv, S(0), S(1));
}

// Parameters of the closest points of the lines q0 + r + s·u and q0 + w·v; false when parallel.
bool LineParams(const V& r, const V& u, const V& v, S& s, S& w) {
    const S a = u.dot(u), b = u.dot(v), c = v.dot(v);
    const S den = a * c - b * b;
    if (den <= S(1e-6) * a * c) return false;
    const S dr = u.dot(r), er = v.dot(r);
    s = (b * er - c * dr) / den;
    w = (a * er - b * dr) / den;
    return true;
}

bool Inside01(S s) { return s >= -kSlack && s <= 1 + kSlack; }

// Entering times, each kept when earlier than t. The point o + t·d within r of the line
// through c along the unit axis, at a point of it within [0, len] (a zero axis: of c):
bool EnterRound(const V& o, const V& d, const V& c, const V& axis, S len, S r, S& t) {
    const V m = o - c;
    const S ma = m.dot(axis), da = d.dot(axis);
    const V mp = m - axis * ma, dp = d - axis * da;
    const S b = mp.dot(dp), k = mp.dot(mp) - r * r;
    if (k <= 0 || b >= 0) return false;  // already within, or not closing
    const S disc = b * b - dp.dot(dp) * k;
    if (disc < 0) return false;
    const S at = k / (-b + std::sqrt(disc));  // the smaller root, stable near 0
    if (at >= t) return false;
    const S along = ma + at * da;
    if (along < -kSlack || along > len + kSlack) return false;
    t = at;
    return true;
}

// The segment p0 + [0, 1]·u moving by t·d within r of q0 + [0, 1]·v, between inner points.
bool EnterLines(const V& p0, const V& u, const V& d, const V& q0, const V& v, S r, S& t) {
    const V w = u.cross(v);
    const S ww = w.length2();
    if (ww <= S(1e-6) * u.length2() * v.length2()) return false;  // parallel: the ends decide
    const V n = w / std::sqrt(ww);
    S gap = (p0 - q0).dot(n), closing = -d.dot(n);
    if (gap < 0) gap = -gap, closing = -closing;
    if (gap <= r || closing <= 0) return false;
    const S at = (gap - r) / closing;
    if (at >= t) return false;
    S s, x;
    if (!LineParams(p0 + d * at - q0, u, v, s, x) || !Inside01(s) || !Inside01(x)) return false;
    t = at;
    return true;
}

void SegmentsNear(const V& p0, const V& u, const V& q0, const V& v, Closest& c) {
    const V p1 = p0 + u, q1 = q0 + v;
    c.Offer(p0, PointOnSegment(p0, q0, v));
    c.Offer(p1, PointOnSegment(p1, q0, v));
    c.Offer(PointOnSegment(q0, p0, u), q0);
    c.Offer(PointOnSegment(q1, p0, u), q1);
    S s, w;
    if (LineParams(p0 - q0, u, v, s, w) && s > 0 && s < 1 && w > 0 && w < 1) c.Offer(p0 + u * s, q0 + v * w);
}

bool SegmentsEnter(const V& p0, const V& u, const V& d, const V& q0, const V& v, S r, S& t) {
    const S lu = u.length(), lv = v.length();
    const V q1 = q0 + v;
    bool found = false;
    const V none(0, 0, 0);
    for (const V& p : {p0, p0 + u}) {  // the moving ends against the target's rounded segment
        found |= EnterRound(p, d, q0, none, 0, r, t);
        if (lv > kLength) {
            found |= EnterRound(p, d, q1, none, 0, r, t);
            found |= EnterRound(p, d, q0, v / lv, lv, r, t);
        }
        if (lu <= kLength) break;
    }
    if (lu > kLength) {
        // The target's ends against the moving segment's side, seen from the moving shape.
        for (const V& q : {q0, q1}) {
            found |= EnterRound(q, -d, p0, u / lu, lu, r, t);
            if (lv <= kLength) break;
        }
        if (lv > kLength) found |= EnterLines(p0, u, d, q0, v, r, t);
    }
    return found;
}

struct Bounds {
    V lo, hi;
    Bounds(const V& a, const V& b) : lo(a), hi(a) { Add(b); }
    void Add(const V& p) { lo.setMin(p), hi.setMax(p); }
    bool Near(const Bounds& o, S pad) const {
        for (int i = 0; i < 3; ++i)
            if (lo[i] > o.hi[i] + pad || o.lo[i] > hi[i] + pad) return false;
        return true;
    }
};

// Each core: its bounds; Near, the closest points to the segment p0..p1 among the features
// within `reach` of it (d2 stays infinite when none is, 0 when they cross); Enter, the first
// time in [0, t) the moving segment comes within r, from outside.
struct SegmentCore {
    V q0, v;
    Bounds bounds() const { return {q0, q0 + v}; }
    Closest Near(const V& p0, const V& p1, S) const {
        Closest c;
        SegmentsNear(p0, p1 - p0, q0, v, c);
        return c;
    }
    bool Enter(const V& p0, const V& p1, const V& d, S r, const Bounds&, S& t) const {
        return SegmentsEnter(p0, p1 - p0, d, q0, v, r, t);
    }
};

// A box centred at the origin with half extents e, in its own frame.
struct BoxCore {
    V e;
    Bounds bounds() const { return {-e, e}; }

    template <class F>
    void ForEachEdge(F&& f) const {
        for (int k = 0; k < 3; ++k) {
            const int i = (k + 1) % 3, j = (k + 2) % 3;
            for (S si : {S(-1), S(1)})
                for (S sj : {S(-1), S(1)}) {
                    V q0, v(0, 0, 0);
                    q0[k] = -e[k], q0[i] = si * e[i], q0[j] = sj * e[j];
                    v[k] = 2 * e[k];
                    f(q0, v, Bounds(q0, q0 + v));
                }
        }
    }

    bool Crosses(const V& p0, const V& p1) const {
        const V u = p1 - p0;
        S lo = 0, hi = 1;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(u[i]) < S(1e-12)) {
                if (std::abs(p0[i]) > e[i]) return false;
                continue;
            }
            S t0 = (-e[i] - p0[i]) / u[i], t1 = (e[i] - p0[i]) / u[i];
            if (t0 > t1) std::swap(t0, t1);
            lo = std::max(lo, t0), hi = std::min(hi, t1);
            if (lo > hi) return false;
        }
        return true;
    }

    Closest Near(const V& p0, const V& p1, S reach) const {
        Closest c;
        if (Crosses(p0, p1)) {
            c.d2 = 0;
            return c;
        }
        // A face's nearest point to the segment is an end's nearest, or ties with an edge's.
        for (const V& p : {p0, p1}) {
            V q = p;
            q.setMax(-e), q.setMin(e);
            c.Offer(p, q);
        }
        const Bounds segment(p0, p1);
        ForEachEdge([&](const V& q0, const V& v, const Bounds& edge) {
            if (segment.Near(edge, std::min(reach, std::sqrt(c.d2)))) SegmentsNear(p0, p1 - p0, q0, v, c);
        });
        if (c.d2 > reach * reach) c.d2 = std::numeric_limits<S>::infinity();
        return c;
    }

    bool Enter(const V& p0, const V& p1, const V& d, S r, const Bounds& swept, S& t) const {
        bool found = false;
        // A face is met by an end, first on the plane r out, within the face.
        for (const V& p : {p0, p1})
            for (int i = 0; i < 3; ++i) {
                if (d[i] == 0) continue;
                const S plane = d[i] < 0 ? e[i] + r : -(e[i] + r);
                const S at = (plane - p[i]) / d[i];
                if (at < 0 || at >= t) continue;
                const V x = p + d * at;
                const int j = (i + 1) % 3, k = (i + 2) % 3;
                if (std::abs(x[j]) <= e[j] + kSlack && std::abs(x[k]) <= e[k] + kSlack) t = at, found = true;
            }
        // Edges and corners: the edges as segments.
        ForEachEdge([&](const V& q0, const V& v, const Bounds& edge) {
            if (swept.Near(edge, r)) found |= SegmentsEnter(p0, p1 - p0, d, q0, v, r, t);
        });
        return found;
    }
};

// False when the cores start too close to tell the way out; else `hits`, and on a hit the
// time and the closest points then (at the start when already touching).
template <class Core>
bool Solve(const Core& core, const V& p0, const V& p1, const V& d, S r, bool& hits, S& t, Closest& at) {
    Bounds swept(p0, p1);
    swept.Add(p0 + d), swept.Add(p1 + d);
    hits = false;
    if (!swept.Near(core.bounds(), r)) return true;
    at = core.Near(p0, p1, r);
    if (at.d2 < kDeep * kDeep) return false;
    t = 0;
    hits = true;
    if (at.d2 > r * r) {
        t = 1;
        hits = core.Enter(p0, p1, d, r, swept, t);
        if (!hits) return true;
        at = core.Near(p0 + d * t, p1 + d * t, r * S(1.001) + kSlack);
        if (!(at.d2 < std::numeric_limits<S>::infinity())) return false;  // lost it: ask Bullet
    }
    return true;
}

}  // namespace

bool SweepAgainstSimpleShape(const btConvexShape& moving, const btTransform& from, const btVector3& to,
                             const btCollisionShape& target, const btTransform& pose, bool& hits,
                             SweepShapeHit& hit) {
    const V o = from.getOrigin();
    V a0 = o, a1 = o;
    S radius;
    switch (moving.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            radius = static_cast<const btSphereShape&>(moving).getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(moving);
            const V half = from.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
            a0 = o - half, a1 = o + half;
            radius = capsule.getRadius();
            break;
        }
        default:
            return false;
    }
    const V d = to - o;
    S t, margin;
    Closest at;
    switch (target.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(target);
            margin = box.getMargin();
            const BoxCore core{box.getHalfExtentsWithoutMargin()};
            if (!Solve(core, pose.invXform(a0), pose.invXform(a1), pose.getBasis().transpose() * d, radius + margin,
                       hits, t, at))
                return false;
            at.onMoving = pose(at.onMoving), at.onTarget = pose(at.onTarget);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            margin = static_cast<const btSphereShape&>(target).getRadius();
            if (!Solve(SegmentCore{pose.getOrigin(), V(0, 0, 0)}, a0, a1, d, radius + margin, hits, t, at)) return false;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(target);
            margin = capsule.getRadius();
            const V half = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
            if (!Solve(SegmentCore{pose.getOrigin() - half, 2 * half}, a0, a1, d, radius + margin, hits, t, at))
                return false;
            break;
        }
        default:
            return false;
    }
    if (!hits) return true;
    const V n = (at.onMoving - at.onTarget) / std::sqrt(at.d2);
    if (t == 0 && n.dot(d) >= -SIMD_EPSILON) {  // Bullet lets a move out of a touch go
        hits = false;
        return true;
    }
    hit.fraction = t;
    hit.normal = n;
    hit.point = at.onTarget + n * margin;
    return true;
}

}  // namespace zs
