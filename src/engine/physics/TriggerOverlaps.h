#pragma once
// TriggerOverlaps: the pairs of overlapping shapes of which at least one is a trigger volume, kept from
// step to step, and each step's reports about them.
//
// Only pairs with a shape that moved (or was built) in the step are tested again: two shapes that both
// stood still keep overlapping, so fixed volumes over each other or over fixed furniture cost nothing,
// and the few moving shapes are swept against the others with a bounds test first. Whether two shapes
// touch is decided as Box2D decides it for its sensors (polygon skins included), so boxes count as
// touching within about 2 cm.
//
// Reports of a step: entries first (ordered by when the colliders began taking part), then one stay
// per pair that entered in an earlier step, then exits, both in entry order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

namespace Engine {

struct PhysicsShape;

class TriggerOverlaps {
public:
    enum class Kind { Enter, Stay, Exit };
    struct Report {
        Kind kind;
        PhysicsShape* a;  // the one that began taking part first
        PhysicsShape* b;
    };

    // A shape with its bounds beside it, so that a sweep reads the bounds of every shape in one run.
    struct Placed {
        b2AABB bounds;
        PhysicsShape* shape;
    };

    // `shapes`: every shape that takes part, built and placed; `triggers`: those of them that are
    // trigger volumes; `moved`: those built, rebuilt or placed anew since the last update (flagged
    // `moved`). Replaces `reports` with the step's reports.
    void Update(const std::vector<Placed>& shapes, const std::vector<Placed>& triggers,
                const std::vector<PhysicsShape*>& moved, std::vector<Report>& reports);
    // The shape leaves: its pairs go without an exit.
    void Forget(const PhysicsShape& shape);
    // The lists given to Update (shapes, triggers) changed since the last one.
    void ListsChanged() {
        _shapesByWest.steps = 0;
        _triggersByWest.steps = 0;
    }

    // Pairs reported as overlapping and not yet as left.
    std::size_t Count() const { return _overlaps.size(); }

private:
    struct Overlap {
        PhysicsShape* a;  // the one that began taking part first
        PhysicsShape* b;
        bool touching;  // in this step
    };

    // One of the lists given to Update from west to east, for a moved shape to look only at those
    // across from it, and beside them the few that move (the player, what rides on her), looked at
    // always. Made once the list has stayed the same for a few steps; until then every one is looked at.
    // Either way the same pairs are found.
    struct WestIndex {
        std::vector<Placed> byWest;        // with their bounds when sorted; valid while sorted
        std::vector<PhysicsShape*> loose;  // the others, while sorted
        float widest = 0.0f;               // of byWest, across
        bool sorted = false;
        int steps = 0;  // updates since the list changed

        // Before a step's sweeps: moved shapes of the list leave the sorted ones.
        void Prepare(const std::vector<Placed>& list, const std::vector<PhysicsShape*>& moved, bool triggersOnly);
        template <class Visit>
        void VisitNear(const b2AABB& bounds, const std::vector<Placed>& list, const Visit& visit) const;

    private:
        void Sort(const std::vector<Placed>& list);
        void Loosen(PhysicsShape& shape);
    };

    std::vector<Overlap> _overlaps;  // in entry order
    std::vector<Overlap> _fresh;     // this step's entries
    WestIndex _shapesByWest;
    WestIndex _triggersByWest;
};

}  // namespace Engine
