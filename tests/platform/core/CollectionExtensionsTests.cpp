// Random picks and shuffles: empty and single-element sequences, fairness
// of the shuffle over many seeded runs, and the packed colour.
#include "platform/core/CollectionExtensions.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace tanglo {
namespace {

// The picks and shuffles take no generator as an argument, so the fixture keeps a world alive
// whose seed fixes the draws. With 2024 as a constant seed the statistical checks below see the
// same sequence on each run.
class CollectionExtensionsTest : public ::testing::Test {
protected:
    World world{std::make_unique<ManualClock>(), 2024};
};

// An empty sequence gives the element type's value-initialised form instead of throwing: zero for
// int, a null pointer for shared_ptr.
TEST_F(CollectionExtensionsTest, PickRandomOfEmptyIsTheEmptyValue) {
    EXPECT_EQ(CollectionExtensions::PickRandom(std::vector<int>{}), 0);
    EXPECT_EQ(CollectionExtensions::PickRandom(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_EQ(CollectionExtensions::PickRandom(std::array<std::string, 0>{}), "");
}

TEST_F(CollectionExtensionsTest, PickRandomReachesEveryElementAndNothingElse) {
    const int cArray[] = {3, 5, 7};
    const std::array<int, 3> stdArray{3, 5, 7};
    const std::vector<int> one{9};
    std::set<int> fromC, fromStd;
    // A fair pick misses a given one of three values in 200 draws with chance (2/3)^200, so a
    // missing value means it cannot be reached. Comparing whole sets also catches a value from
    // outside the sequence.
    for (int i = 0; i < 200; ++i) {
        fromC.insert(CollectionExtensions::PickRandom(cArray));
        fromStd.insert(CollectionExtensions::PickRandom(stdArray));
        EXPECT_EQ(CollectionExtensions::PickRandom(one), 9);
    }
    EXPECT_EQ(fromC, (std::set<int>{3, 5, 7}));
    EXPECT_EQ(fromStd, (std::set<int>{3, 5, 7}));
}

TEST_F(CollectionExtensionsTest, ShuffleOfTwoSwapsAboutHalfTheTime) {
    const int runs = 4000;
    int swapped = 0;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> v{1, 2};
        CollectionExtensions::Shuffle(v);
        if (v[0] == 2) ++swapped;
    }
    // For 4000 fair coin flips the standard deviation of the share is about 0.008, so 0.05 leaves
    // wide room for chance yet fails a shuffle that leans to one side.
    EXPECT_NEAR(double(swapped) / runs, 0.5, 0.05);
}

TEST_F(CollectionExtensionsTest, ShuffleMakesEveryOrderEquallyLikely) {
    // A shuffle drawing from the whole list at every step would favour some
    // orders of three by about 2 points; this tolerance catches that.
    const int runs = 12000;
    // Counts how often each order comes up. The biased shuffle has 27 equally likely draw
    // sequences for 6 orders, so an order gets 4/27 (0.148) or 5/27 (0.185) instead of 0.167, both
    // outside the 0.01 tolerance.
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> v{1, 2, 3};
        CollectionExtensions::Shuffle(v);
        ++seen[v];
    }
    // Checked before the loop, because an order that never came up has no entry and the loop would
    // not notice it.
    ASSERT_EQ(seen.size(), 6u);
    for (auto& [order, n] : seen) EXPECT_NEAR(double(n) / runs, 1.0 / 6, 0.01);
}

TEST_F(CollectionExtensionsTest, ShuffleKeepsTheElements) {
    std::vector<int> empty;
    CollectionExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> single{4};
    CollectionExtensions::Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{4});
    std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto shuffled = ten;
    CollectionExtensions::Shuffle(shuffled);
    // Sorting a copy shows that nothing was lost or doubled. The shuffled order itself is not
    // checked, since the original order is a legal result.
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, ten);
}

TEST_F(CollectionExtensionsTest, SameSeedSameShuffle) {
    auto run = [](uint64_t seed) {
        // Each run builds its own world, so its draws start from the seed and do not depend on
        // what was drawn before.
        World w(std::make_unique<ManualClock>(), seed);
        std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7};
        CollectionExtensions::Shuffle(v);
        return v;
    };
    EXPECT_EQ(run(7), run(7));
}

TEST_F(CollectionExtensionsTest, SwapExchangesAndChecksIndexes) {
    std::vector<std::string> v{"a", "b", "c"};
    CollectionExtensions::Swap(v, 0, 2);
    EXPECT_EQ(v, (std::vector<std::string>{"c", "b", "a"}));
    // vector<bool> hands out proxy objects instead of bool references, so the swap must also work
    // without a plain reference to the element.
    std::vector<bool> bits{true, false};
    CollectionExtensions::Swap(bits, 0, 1);
    EXPECT_EQ(bits, (std::vector<bool>{false, true}));
    // Index 3 equals the size and is the first one out of range; the negative index must be
    // refused in the other position too.
    EXPECT_THROW(CollectionExtensions::Swap(v, 0, 3), std::out_of_range);
    EXPECT_THROW(CollectionExtensions::Swap(v, -1, 0), std::out_of_range);
}

TEST_F(CollectionExtensionsTest, IntColorReadsRRGGBBAA) {
    // One byte per channel from the top down: FF is 255, C5 is 197, 5F is 95 and the last FF is
    // the alpha, 255.
    EXPECT_EQ(CollectionExtensions::IntColor(0xFFC55FFFu), (Color32{255, 197, 95, 255}));
    EXPECT_EQ(CollectionExtensions::IntColor(0x12345678u), (Color32{0x12, 0x34, 0x56, 0x78}));
}

}  // namespace
}  // namespace tanglo
