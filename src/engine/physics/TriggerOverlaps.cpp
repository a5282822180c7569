#include "engine/physics/TriggerOverlaps.h"

#include <algorithm>
#include <utility>

#include "engine/physics/PhysicsShape.h"

namespace Engine {

namespace {

// Pairs report when one of them is a trigger volume and they are not parts of one compound.
bool MayReport(const PhysicsShape& x, const PhysicsShape& y) {
    return (x.isTrigger || y.isTrigger) && x.compound != y.compound;
}

bool Near(const PhysicsShape& x, const PhysicsShape& y) { return b2TestOverlap(x.bounds, y.bounds); }

// Box2D's distance query decides whether two shapes touch, and it is the costly step of a moving
// shape's step. For a circle against a circle or a polygon the distance between their cores is told
// here directly; only when it lies within kUnsure of the touching distance, where rounding could tip
// the decision, is Box2D asked. Farther from it both ways of measuring agree.
constexpr float kUnsure = 5e-3f;

float SquaredDistanceToSegment(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b) {
    const b2Vec2 ab = b - a;
    const float length2 = b2Dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(b2Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const b2Vec2 closest = a + t * ab;
    return b2DistanceSquared(p, closest);
}

// From a point (in the polygon's frame) to the polygon without its skin; 0 inside.
float SquaredDistanceToPolygon(const b2Vec2& p, const b2PolygonShape& polygon) {
    bool inside = true;
    for (int i = 0; i < polygon.m_count && inside; ++i)
        if (b2Dot(polygon.m_normals[i], p - polygon.m_vertices[i]) > 0.0f) inside = false;
    if (inside) return 0.0f;
    float best = b2_maxFloat;
    for (int i = 0; i < polygon.m_count; ++i)
        best = std::min(best, SquaredDistanceToSegment(p, polygon.m_vertices[i], polygon.m_vertices[(i + 1) % polygon.m_count]));
    return best;
}

bool Touching(const PhysicsShape& x, const PhysicsShape& y) {
    // Box2D tests a polygon against a circle in that order; keep it, so the decision is the same.
    const PhysicsShape* a = &x;
    const PhysicsShape* b = &y;
    if (a->geometry.isCircle && !b->geometry.isCircle) std::swap(a, b);
    if (b->geometry.isCircle) {
        const b2CircleShape& circle = b->geometry.circle;
        const b2Vec2 centre = b2Mul(b->placement, circle.m_p);
        const float reach = a->geometry.Get().m_radius + circle.m_radius;
        const float distance2 =
            a->geometry.isCircle ? b2DistanceSquared(b2Mul(a->placement, a->geometry.circle.m_p), centre)
                                 : SquaredDistanceToPolygon(b2MulT(a->placement, centre), a->geometry.polygon);
        const float near = reach - kUnsure;
        const float far = reach + kUnsure;
        if (near > 0.0f && distance2 < near * near) return true;
        if (distance2 > far * far) return false;
    }
    return b2TestOverlap(&a->geometry.Get(), 0, &b->geometry.Get(), 0, a->placement, b->placement);
}

bool Involves(const std::vector<PhysicsShape*>& list, const PhysicsShape* shape) {
    return std::find(list.begin(), list.end(), shape) != list.end();
}

// Updates with the same list before it is sorted (sorting it every step would cost more than looking
// at every one), and how many of it may move before it is sorted again.
constexpr int kStepsBeforeSorting = 8;
constexpr std::size_t kMostLoose = 32;

}  // namespace

void TriggerOverlaps::WestIndex::Prepare(const std::vector<Placed>& list, const std::vector<PhysicsShape*>& moved,
                                         bool triggersOnly) {
    if (steps == 0) sorted = false;
    if (steps < kStepsBeforeSorting) ++steps;
    if (sorted)
        for (PhysicsShape* shape : moved)
            if (shape->isTrigger || !triggersOnly) Loosen(*shape);
    if (sorted && loose.size() > kMostLoose) {
        sorted = false;
        steps = 1;
    }
    if (!sorted && steps == kStepsBeforeSorting) Sort(list);
}

void TriggerOverlaps::WestIndex::Sort(const std::vector<Placed>& list) {
    byWest.clear();
    loose.clear();
    for (const Placed& placed : list) {
        if (placed.shape->moved)
            loose.push_back(placed.shape);
        else
            byWest.push_back(placed);
    }
    std::sort(byWest.begin(), byWest.end(),
              [](const Placed& a, const Placed& b) { return a.bounds.lowerBound.x < b.bounds.lowerBound.x; });
    widest = 0.0f;
    for (const Placed& placed : byWest) widest = std::max(widest, placed.bounds.upperBound.x - placed.bounds.lowerBound.x);
    sorted = true;
}

void TriggerOverlaps::WestIndex::Loosen(PhysicsShape& shape) {
    if (Involves(loose, &shape)) return;
    const auto at = std::find_if(byWest.begin(), byWest.end(), [&](const Placed& p) { return p.shape == &shape; });
    if (at != byWest.end()) byWest.erase(at);
    loose.push_back(&shape);
}

template <class Visit>
void TriggerOverlaps::WestIndex::VisitNear(const b2AABB& bounds, const std::vector<Placed>& list, const Visit& visit) const {
    if (!sorted) {
        for (const Placed& candidate : list) visit(candidate);
        return;
    }
    // Every sorted one whose bounds may reach across to `bounds`, and a little more for the rounding of
    // the widths; the bounds test that follows decides.
    const float from = bounds.lowerBound.x - (widest * 1.001f + 1e-3f);
    auto it = std::lower_bound(byWest.begin(), byWest.end(), from,
                               [](const Placed& placed, float x) { return placed.bounds.lowerBound.x < x; });
    for (; it != byWest.end() && it->bounds.lowerBound.x <= bounds.upperBound.x; ++it) visit(*it);
    for (PhysicsShape* shape : loose) visit(Placed{shape->bounds, shape});
}

void TriggerOverlaps::Update(const std::vector<Placed>& shapes, const std::vector<Placed>& triggers,
                             const std::vector<PhysicsShape*>& moved, std::vector<Report>& reports) {
    reports.clear();
    _fresh.clear();
    for (PhysicsShape* shape : moved) {
        shape->known.clear();
        shape->swept = false;
    }

    // Known pairs: those of two shapes that stood still still overlap.
    for (Overlap& o : _overlaps) {
        if (!o.a->moved && !o.b->moved) {
            o.touching = true;
            continue;
        }
        o.touching = MayReport(*o.a, *o.b) && Near(*o.a, *o.b) && Touching(*o.a, *o.b);
        if (o.a->moved) o.a->known.push_back(o.b);
        if (o.b->moved) o.b->known.push_back(o.a);
    }

    // New pairs have a shape that moved: a moved trigger against every shape, a moved solid one against
    // the triggers. A pair of two moved shapes is looked at once.
    // The bounds first: most candidates are far away. The order of the candidates does not matter:
    // the entries are sorted below.
    const auto consider = [&](PhysicsShape& self, const Placed& candidate) {
        if (!b2TestOverlap(self.bounds, candidate.bounds)) return;
        PhysicsShape& other = *candidate.shape;
        if (&other == &self || (other.moved && other.swept) || !MayReport(self, other)) return;
        if (Involves(self.known, &other) || !Touching(self, other)) return;
        if (self.serial < other.serial)
            _fresh.push_back(Overlap{&self, &other, true});
        else
            _fresh.push_back(Overlap{&other, &self, true});
    };
    _shapesByWest.Prepare(shapes, moved, false);
    _triggersByWest.Prepare(triggers, moved, true);
    for (PhysicsShape* shape : moved) {
        const auto visit = [&](const Placed& candidate) { consider(*shape, candidate); };
        if (shape->isTrigger)
            _shapesByWest.VisitNear(shape->bounds, shapes, visit);
        else
            _triggersByWest.VisitNear(shape->bounds, triggers, visit);
        shape->swept = true;
    }
    std::sort(_fresh.begin(), _fresh.end(), [](const Overlap& x, const Overlap& y) {
        return std::pair(x.a->serial, x.b->serial) < std::pair(y.a->serial, y.b->serial);
    });

    reports.reserve(_overlaps.size() + _fresh.size());
    const auto report = [&](Kind kind, const Overlap& o) { reports.push_back(Report{kind, o.a, o.b}); };
    for (const Overlap& o : _fresh) report(Kind::Enter, o);
    for (const Overlap& o : _overlaps)
        if (o.touching) report(Kind::Stay, o);
    for (const Overlap& o : _overlaps)
        if (!o.touching) report(Kind::Exit, o);

    std::erase_if(_overlaps, [](const Overlap& o) { return !o.touching; });
    _overlaps.insert(_overlaps.end(), _fresh.begin(), _fresh.end());
}

void TriggerOverlaps::Forget(const PhysicsShape& shape) {
    std::erase_if(_overlaps, [&](const Overlap& o) { return o.a == &shape || o.b == &shape; });
}

}  // namespace Engine
