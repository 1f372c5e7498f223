// The two-field value: built from two values, taken apart again.
#include "platform/core/Pair.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace tanglo {
namespace {

TEST(PairTest, BuiltAndTakenApart) {
    Pair<Vector2, int> step(Vector2(0.5f, -1), 3);
    EXPECT_EQ(step.first, Vector2(0.5f, -1));
    EXPECT_EQ(step.second, 3);

    // Structured bindings give the fields in declaration order.
    auto [dir, count] = step;
    EXPECT_EQ(dir, Vector2(0.5f, -1));
    EXPECT_EQ(count, 3);

    std::string name;
    int value = 0;
    // Deconstruct writes into variables that exist already, the first field to the first argument.
    Pair<std::string, int>("level_start", 7).Deconstruct(name, value);
    EXPECT_EQ(name, "level_start");
    EXPECT_EQ(value, 7);

    // The extra parentheses keep the commas in the template arguments from splitting the macro's
    // arguments. The unequal pair differs in the second field alone.
    EXPECT_EQ((Pair<std::string, int>("a", 1)), (Pair<std::string, int>("a", 1)));
    EXPECT_NE((Pair<std::string, int>("a", 1)), (Pair<std::string, int>("a", 2)));
}

}  // namespace
}  // namespace tanglo
