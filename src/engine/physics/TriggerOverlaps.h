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
    // The list of triggers given to Update changed since the last one.
    void TriggersChanged() { _listSteps = 0; }

    // Pairs reported as overlapping and not yet as left.
    std::size_t Count() const { return _overlaps.size(); }

private:
    struct Overlap {
        PhysicsShape* a;  // the one that began taking part first
        PhysicsShape* b;
        bool touching;  // in this step
    };

    // The triggers from west to east, for a moved solid shape to look only at those across from it, and
    // beside them the few that move (those on the player), looked at always. Made once the list of
    // triggers has stayed the same for a few steps; until then every trigger is looked at. Either way
    // the same pairs are found.
    void SortTriggers(const std::vector<Placed>& triggers);
    void Loosen(PhysicsShape& trigger);  // it moved: out of the sorted ones
    template <class Visit>
    void VisitTriggersNear(const b2AABB& bounds, const std::vector<Placed>& triggers, const Visit& visit) const;

    std::vector<Overlap> _overlaps;  // in entry order
    std::vector<Overlap> _fresh;     // this step's entries
    std::vector<Placed> _byWest;         // with their bounds when sorted; valid while _sorted
    std::vector<PhysicsShape*> _loose;   // the other triggers, while _sorted
    float _widest = 0.0f;                // of _byWest, across
    bool _sorted = false;
    int _listSteps = 0;                  // updates since the list of triggers changed
};

}  // namespace Engine
