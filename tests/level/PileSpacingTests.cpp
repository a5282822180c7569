// The level's items are spaced by what the player sees: stacked babies touch, a full pile is as high as
// its babies, a layer of notes lies on the cash desk, the crib's row stays in the crib, and the diaper
// box wobbles rather than swallowing the conveyor. Measured on the drawn shapes of the real level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DefaultHospital.h"
#include "economy/Dollar.h"
#include "economy/MoneyZone.h"
#include "engine/scene/Shape.h"
#include "hospital/Child.h"
#include "hospital/ChildConveyor.h"
#include "level/HospitalPieces.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackPresenter.h"

namespace Cradlewick::Level::Testing {
namespace {

// In world units. It absorbs float rounding in the transforms and lets shapes that merely touch
// count as neither overlapping nor apart.
constexpr float kTolerance = 1e-3f;

// The world box around every shape drawn on `object` and its active children.
struct Bounds {
    // The limits start inverted so the first corner replaces both. An object with no shapes keeps
    // them inverted, and its Size is then negative rather than zero.
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};
    Vec3 Size() const { return max - min; }
};

// Corners are transformed one by one, so a turned shape gives the axis-aligned box around its
// turned corners, which can be larger than the shape itself.
Bounds Drawn(const Engine::GameObject& object) {
    Bounds bounds;
    for (const Engine::Shape* shape : object.GetComponentsInChildren<Engine::Shape>()) {
        const Engine::Transform& at = shape->GetTransform();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the corner number choose the sides: corner 5 (binary 101) is +x,
            // -y, +z.
            const Vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
            const Vec3 point = at.TransformPoint(shape->_center + sign * shape->_size);
            bounds.min = glm::min(bounds.min, point);
            bounds.max = glm::max(bounds.max, point);
        }
    }
    return bounds;
}

// Steps whole frames until the time is reached, so a duration between two frames is rounded up,
// and zero runs none.
void RunFrames(Engine::World& world, float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) world.Frame(kFrame);
}

// Babies added one at a time, each landing before the next.
std::vector<Child*> Fill(DefaultHospital& game, StackPresenter& stack, int count, bool diapered) {
    std::vector<Child*> babies;
    for (int i = 0; i < count; ++i) {
        Child& baby = game.world.Instantiate(ChildTemplate(), Vec3{0.0f, 0.0f, -3.0f});
        if (diapered) baby.Transformate();
        stack.AddToStack(&baby);
        // The baby is created away from the pile, so its place can be measured only after these
        // frames have moved it.
        RunFrames(game.world, 0.6f);
        babies.push_back(&baby);
    }
    return babies;
}

// Each call puts another conveyor into the world, so call it once per game and keep the reference.
ChildConveyor& Conveyor(DefaultHospital& game) {
    return static_cast<ChildConveyor&>(game.world.Instantiate(ConveyorTemplate(game.level.conveyor), Vec3{0.0f}));
}

// The stack is found through a function because each case builds its own hospital, and the stack
// does not exist before that.
struct PileCase {
    std::string name;
    std::function<StackPresenter&(DefaultHospital&)> stack;
    int count;
    bool diapered;
};

TEST(PileSpacing, StackedBabiesTouchAndAFullPileIsAsHighAsItsBabies) {
    const std::vector<PileCase> cases{
        {"the player's pile", [](DefaultHospital& game) -> StackPresenter& { return *game.scene.playerStack; },
         0, false},
        {"the conveyor's output pile",
         [](DefaultHospital& game) -> StackPresenter& {
             return *Conveyor(game)._endStack;
         },
         0, true},
    };
    for (const PileCase& pile : cases) {
        SCOPED_TRACE(pile.name);
        DefaultHospital game;
        StackPresenter& stack = pile.stack(game);
        const int capacity = stack._stackCapacity;
        const std::vector<Child*> babies = Fill(game, stack, capacity, pile.diapered);
        // The pairs below mean something only if the pile took every baby. Capacity must also be
        // at least one, since the first and last baby are read.
        ASSERT_EQ(stack.Count(), capacity);

        const float height = Drawn(babies.front()->GetGameObject()).Size().y;
        EXPECT_GT(height, 0.2f) << "a baby reads at the camera's distance";
        // Comparing bottom with top catches both faults: a gap gives a positive difference, sunken
        // babies a negative one.
        for (std::size_t i = 1; i < babies.size(); ++i)
            EXPECT_NEAR(Drawn(babies[i]->GetGameObject()).min.y, Drawn(babies[i - 1]->GetGameObject()).max.y,
                        kTolerance)
                << "baby " << i << " rests on the one below";
        // Small gaps can pass pair by pair and still add up: with five babies, four gaps of 0.0008
        // each pass above, but their sum of 0.0032 fails here.
        const float pileHeight = Drawn(babies.back()->GetGameObject()).max.y - Drawn(babies.front()->GetGameObject()).min.y;
        EXPECT_NEAR(pileHeight, static_cast<float>(capacity) * height, kTolerance);
    }
}

TEST(PileSpacing, ALayerOfNotesLiesOnTheCashDesk) {
    DefaultHospital game;
    MoneyZone& desk = *game.scene.moneyZones.at(0);
    const FloorRect& place = game.level.moneyZones.at(0).place;
    std::vector<Dollar*> notes;
    for (int i = 0; i < 9; ++i) {
        // All nine start at the same point with no frame between them, so they come apart only if
        // the desk lays them out.
        Dollar& note = game.world.Instantiate(DollarTemplate(game.level.note), desk.GetTransform().Position());
        desk.Add(&note);
        notes.push_back(&note);
    }
    RunFrames(game.world, 1.0f);

    const float noteHeight = Drawn(notes.front()->GetGameObject()).Size().y;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        const Bounds note = Drawn(notes[i]->GetGameObject());
        // The place is taken as lying along the world axes, and its y is the world's z. A centre
        // of 2 and a size of 1 allow 1.5 to 2.5.
        EXPECT_GE(note.min.x, place.center.x - place.size.x * 0.5f - kTolerance);
        EXPECT_LE(note.max.x, place.center.x + place.size.x * 0.5f + kTolerance);
        EXPECT_GE(note.min.z, place.center.y - place.size.y * 0.5f - kTolerance);
        EXPECT_LE(note.max.z, place.center.y + place.size.y * 0.5f + kTolerance);
        // With notes 0.05 high, the top must stay under 0.15 above the desk: room for a slight
        // lift, but not for a pile of nine.
        EXPECT_LT(note.max.y, desk.GetTransform().Position().y + 3.0f * noteHeight) << "one layer, low on the desk";
        for (std::size_t j = 0; j < i; ++j) {
            const Bounds other = Drawn(notes[j]->GetGameObject());
            // Height is left out on purpose: two notes one above the other count as overlapping,
            // which keeps this a single layer.
            const bool apart = note.min.x >= other.max.x - kTolerance || other.min.x >= note.max.x - kTolerance ||
                               note.min.z >= other.max.z - kTolerance || other.min.z >= note.max.z - kTolerance;
            EXPECT_TRUE(apart) << "overlaps note " << j;
        }
    }
}

TEST(PileSpacing, TheCribsFullRowStaysInTheCrib) {
    DefaultHospital game;
    const ChildTableData& data = game.level.childTable;
    // Placed at the origin, so the crib's limits below are simply plus and minus half its size.
    auto& table = game.world.Instantiate(ChildTableTemplate(data), Vec3{0.0f});
    StackPresenter& stack = *table.GetGameObject().GetComponentInChildren<StackPresenter>();
    const std::vector<Child*> babies = Fill(game, stack, stack._stackCapacity, true);
    ASSERT_EQ(stack.Count(), data.stack.capacity);

    for (std::size_t i = 0; i < babies.size(); ++i) {
        SCOPED_TRACE("baby " + std::to_string(i));
        const Bounds baby = Drawn(babies[i]->GetGameObject());
        EXPECT_GE(baby.min.x, -data.size.x * 0.5f - kTolerance);
        EXPECT_LE(baby.max.x, data.size.x * 0.5f + kTolerance);
        EXPECT_GE(baby.min.z, -data.size.y * 0.5f - kTolerance);
        EXPECT_LE(baby.max.z, data.size.y * 0.5f + kTolerance);
    }
}

TEST(PileSpacing, TheDiaperBoxWobblesByAboutAFifthAndSettlesBack) {
    DefaultHospital game;
    ChildConveyor& conveyor = Conveyor(game);
    const Engine::GameObject& box = conveyor._transfomrateBox->GetGameObject();
    // Must be measured before a baby is fed in, as every later check compares with it.
    const Vec3 resting = Drawn(box).Size();
    EXPECT_NEAR(resting.x, 1.0f, 0.1f) << "the box is drawn about a unit wide over the belt";

    // Fill itself runs 0.6 seconds of frames, so sampling starts after those.
    Fill(game, *conveyor._startStack, 1, false);
    Vec3 largest{0.0f};
    Vec3 smallest{std::numeric_limits<float>::max()};
    bool shook = false;
    // The extra second leaves time for the box to settle and the baby to reach the output pile.
    for (float t = 0.0f; t < ChildConveyor::kTransformationTime + 1.0f; t += kFrame) {
        game.world.Frame(kFrame);
        const Vec3 size = Drawn(box).Size();
        largest = glm::max(largest, size);
        smallest = glm::min(smallest, size);
        // Latches once any axis leaves its resting size. Without it a box that never moved would
        // pass the limits below.
        shook = shook || glm::any(glm::greaterThan(glm::abs(size - resting), Vec3{kTolerance}));
    }
    EXPECT_TRUE(shook) << "the box shakes while a baby is in it";
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE("axis " + std::to_string(axis));
        // Each axis is held to its own resting size: 1.0 may range from 0.8 to 1.2.
        EXPECT_LE(largest[axis], resting[axis] * 1.2f + kTolerance);
        EXPECT_GE(smallest[axis], resting[axis] * 0.8f - kTolerance);
    }
    const Vec3 after = Drawn(box).Size();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(after[axis], resting[axis], kTolerance) << "axis " << axis;
    EXPECT_EQ(conveyor._endStack->Count(), 1) << "the baby came out diapered";
}

}  // namespace
}  // namespace Cradlewick::Level::Testing
