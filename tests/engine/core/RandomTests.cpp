// The seeded random source: repeatable runs and the ends of each range.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// A mix of every kind of draw, so a change in any of them shows.
std::vector<float> Draws(Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(random.Value());
        out.push_back(random.Range(-5.0f, 5.0f));
        out.push_back(static_cast<float>(random.Range(0, 1000)));
        const Vec2 p = random.InsideUnitCircle();
        out.push_back(p.x);
        out.push_back(p.y);
    }
    return out;
}

// The sequences are compared for exact equality, with no tolerance, so a run can be repeated to
// the last bit.
TEST(EngineRandom, SameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(42);
    Random other(43);
    const std::vector<float> first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(other));

    // The generator has already made all its draws here, so nothing of its earlier state may
    // survive the reseeding.
    a.Seed(42);  // reseeding starts over
    EXPECT_EQ(Draws(a), first);
    // Creating the world must not use up any draws, or the sequence would start further on.
    World world(WorldSettings{42});
    EXPECT_EQ(Draws(world.GetRandom()), first) << "the world draws from its seed";
}

TEST(EngineRandom, FloatRangeStaysWithinBothEnds) {
    Random random(7);
    EXPECT_EQ(random.Range(1.0f, 1.0f), 1.0f);
    EXPECT_EQ(random.Range(-3.5f, -3.5f), -3.5f);
    // Wide ends where min + (max - min) * 1 rounds past max.
    for (int i = 0; i < 1000; ++i) {
        const float wide = random.Range(-1e8f, 3.0f);
        EXPECT_GE(wide, -1e8f);
        EXPECT_LE(wide, 3.0f);
        const float reversed = random.Range(2.0f, -2.0f);  // ends given the other way round
        EXPECT_GE(reversed, -2.0f);
        EXPECT_LE(reversed, 2.0f);
        const float value = random.Value();
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
}

// Max itself is never drawn, so {-2, 1} gives -2, -1 and 0. An empty or reversed range gives min.
TEST(EngineRandom, IntegerRangeExcludesMax) {
    struct Case {
        int min;
        int max;
        std::set<int> expected;
    };
    const Case cases[] = {
        {0, 3, {0, 1, 2}},
        {-2, 1, {-2, -1, 0}},
        {5, 6, {5}},
        {5, 5, {5}},  // empty: min
        {5, 4, {5}},
    };
    Random random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        // Enough draws for at most three values to turn up, so comparing the sets checks for
        // missing values as well as stray ones.
        for (int i = 0; i < 500; ++i) seen.insert(random.Range(c.min, c.max));
        EXPECT_EQ(seen, c.expected);
    }
    // The width of this range is 4294967295, too large for a 32-bit int, so computing it as one
    // would overflow.
    for (int i = 0; i < 100; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(EngineRandom, InsideUnitCircleStaysWithinRadiusOneAndFillsIt) {
    Random random(11);
    int nearEdge = 0;
    int quadrants[4] = {};
    for (int i = 0; i < 2000; ++i) {
        const Vec2 p = random.InsideUnitCircle();
        const float lengthSqr = glm::dot(p, p);
        ASSERT_LE(lengthSqr, 1.0f);
        if (lengthSqr > 0.81f) ++nearEdge;
        // Numbers the quadrants by sign: a negative x adds 1 and a negative y adds 2, so (-0.5,
        // 0.5) counts in slot 1.
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    }
    // 0.81 is 0.9 squared, and 19% of 2000 points is about 380, so the bound leaves room for
    // chance.
    EXPECT_GT(nearEdge, 200) << "uniform over the disc: about 19% lie beyond radius 0.9";
    // An even spread puts about 500 points in each quadrant.
    for (int q : quadrants) EXPECT_GT(q, 350);
}

}  // namespace
}  // namespace Engine
