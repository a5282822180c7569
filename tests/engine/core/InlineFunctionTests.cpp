#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/InlineFunction.h"

namespace {

using Function = Engine::InlineFunction<int(int), 48>;

// Counts its live copies through a shared counter, so a lost or doubled destruction shows.
struct Counted {
    std::shared_ptr<int> alive;
    int add;
    explicit Counted(std::shared_ptr<int> counter, int value) : alive(std::move(counter)), add(value) { ++*alive; }
    Counted(Counted&& other) noexcept : alive(other.alive), add(other.add) { ++*alive; }
    ~Counted() { --*alive; }
    int operator()(int x) const { return x + add; }
};

// Too big to be kept in place.
struct Big {
    Counted counted;
    std::array<char, 64> padding{};
    int operator()(int x) const { return counted(x) * 2; }
};

TEST(EngineInlineFunction, SmallAndLargeCallablesSurviveMovesAndAreDestroyedOnce) {
    auto small = std::make_shared<int>(0);
    auto large = std::make_shared<int>(0);
    {
        std::vector<Function> functions;
        for (int i = 0; i < 20; ++i) {  // grows the vector: every element is moved several times
            if (i % 2 == 0)
                functions.emplace_back(Counted(small, i));
            else
                functions.emplace_back(Big{Counted(large, i)});
        }
        EXPECT_EQ(*small, 10);
        EXPECT_EQ(*large, 10);
        EXPECT_EQ(functions[4](1), 5);
        EXPECT_EQ(functions[5](1), 12);

        Function moved = std::move(functions[5]);
        EXPECT_FALSE(functions[5]);
        EXPECT_EQ(moved(0), 10);
        functions[4] = std::move(moved);  // replaces a small one with a large one
        EXPECT_EQ(functions[4](0), 10);
        EXPECT_EQ(*small, 9);
        EXPECT_EQ(*large, 10);

        functions[0].Reset();
        EXPECT_FALSE(functions[0]);
        EXPECT_EQ(*small, 8);
    }
    EXPECT_EQ(*small, 0);
    EXPECT_EQ(*large, 0);
}

}  // namespace
