#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ErrorExpectations.h"
#include "utilities/ConveyourLine.h"

namespace Cradlewick::Model {
namespace {

using Testing::ExpectArgumentOutOfRange;
using Testing::ExpectInvalidOperation;

TEST(ConveyourLineTest, MovesEachItemTowardTheEndAndReportsArrivalsInTheOrderTheyGetThere) {
    ConveyourLine<std::string> line({10.0f, 0.0f, 0.0f}, 2.0f);
    std::vector<std::string> arrived;
    std::vector<std::size_t> countWhenRaised;
    auto subscription = line.Arrived().Subscribe([&](const std::string& item) {
        arrived.push_back(item);
        countWhenRaised.push_back(line.Count());
    });
    line.Add("far", {0.0f, 0.0f, 0.0f});    // 10 to go
    line.Add("near", {9.0f, 0.0f, 0.0f});   // 1 to go
    line.Add("nearer", {10.0f, 0.0f, 0.5f});  // 0.5 to go, off the axis

    line.Update(1.0f);  // 2 units: both near ones arrive, the nearer first although added later
    EXPECT_EQ(arrived, (std::vector<std::string>{"nearer", "near"}));
    EXPECT_EQ(countWhenRaised, (std::vector<std::size_t>{1, 1}));  // off the line before the raise
    EXPECT_EQ(line.Items(), std::vector<std::string>{"far"});
    EXPECT_FLOAT_EQ(line.Position("far").x, 2.0f);

    line.Update(3.5f);  // 7 more: at 9, not there yet
    EXPECT_FLOAT_EQ(line.Position("far").x, 9.0f);
    EXPECT_EQ(arrived.size(), 2u);
    line.Update(0.5f);  // exactly there: arrives, never overshoots
    EXPECT_EQ(arrived.back(), "far");
    EXPECT_TRUE(line.IsEmpty());
}

TEST(ConveyourLineTest, HandlersMayPutItemsBackAndRemovedItemsNeverArrive) {
    ConveyourLine<int> line({0.0f, 0.0f, 1.0f}, 1.0f);
    std::vector<int> arrived;
    auto subscription = line.Arrived().Subscribe([&](const int& item) {
        arrived.push_back(item);
        if (item < 3) line.Add(item + 1, {0.0f, 0.0f, 0.0f});  // a loop of the belt
    });
    line.Add(1, {0.0f, 0.0f, 0.0f});
    line.Add(99, {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(line.Remove(99));
    EXPECT_FALSE(line.Remove(99));
    for (int i = 0; i < 4; ++i) line.Update(1.0f);
    EXPECT_EQ(arrived, (std::vector<int>{1, 2, 3}));

    // At the end point already: arrives in the next update, also a still one.
    line.Add(7, line.EndPoint());
    line.Update(0.0f);
    EXPECT_EQ(arrived.back(), 7);
}

TEST(ConveyourLineTest, AStoppedBeltHoldsItsItems) {
    ConveyourLine<int> line({5.0f, 0.0f, 0.0f}, 0.0f);
    line.Add(1, {0.0f, 0.0f, 0.0f});
    line.Update(100.0f);
    EXPECT_FLOAT_EQ(line.Position(1).x, 0.0f);
    line.SetSpeed(5.0f);
    line.Update(0.5f);
    EXPECT_FLOAT_EQ(line.Position(1).x, 2.5f);
}

TEST(ConveyourLineTest, AStepOfNoFiniteLengthIsRefusedAndLeavesTheLineAsItWas) {
    // On a stopped line an endless step would make 0 x infinity of every way left: no number, for good.
    ConveyourLine<int> line({5.0f, 0.0f, 0.0f}, 0.0f);
    line.Add(1, {1.0f, 0.0f, 0.0f});
    line.Add(2, line.EndPoint());
    std::vector<int> arrived;
    auto subscription = line.Arrived().Subscribe([&](const int& item) { arrived.push_back(item); });
    for (const float step : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        ExpectArgumentOutOfRange([&] { line.Update(step); }, "deltaTime");
    EXPECT_TRUE(arrived.empty());
    EXPECT_EQ(line.Count(), 2u);

    line.Update(1.0f);
    EXPECT_EQ(arrived, std::vector<int>{2});
    EXPECT_FLOAT_EQ(line.Position(1).x, 1.0f);
    line.SetSpeed(4.0f);
    line.Update(1.0f);
    EXPECT_EQ(arrived, (std::vector<int>{2, 1}));
}

TEST(ConveyourLineTest, Contracts) {
    ConveyourLine<int> line({0.0f, 0.0f, 0.0f}, 1.0f);
    line.Add(1, {1.0f, 0.0f, 0.0f});
    ExpectInvalidOperation([&] { line.Add(1, {2.0f, 0.0f, 0.0f}); }, "item is already on the line");
    ExpectInvalidOperation([&] { (void)line.Position(2); }, "item is not on the line");
    ExpectArgumentOutOfRange([&] { line.Update(-0.1f); }, "deltaTime");
    ExpectArgumentOutOfRange([&] { line.SetSpeed(-1.0f); }, "speed");
    ExpectArgumentOutOfRange([] { ConveyourLine<int>({0.0f, 0.0f, 0.0f}, -2.0f); }, "speed");
    EXPECT_EQ(line.Count(), 1u);
    EXPECT_FLOAT_EQ(line.Speed(), 1.0f);
}

}  // namespace
}  // namespace Cradlewick::Model
