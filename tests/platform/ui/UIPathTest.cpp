// Finding controls by the names screens are built with.
#include "platform/ui/UIPath.h"

#include "UIFixture.h"

namespace tanglo::uitest {
namespace {

using UIPathTest = UIFixture;

TEST_F(UIPathTest, SlashedOrDottedFromARootOrFromAnyNode) {
    Node& canvas = MakeCanvas();
    Node& game = canvas.CreateChild("GameScreen");
    Node& retry = game.CreateChild("Retry");
    Node& shop = canvas.CreateChild("SkinScreen");
    Node& shopRetry = shop.CreateChild("Retry");
    game.SetActive(false);  // hidden controls are still found

    struct Case {
        const char* path;
        Node* expected;
    };
    // A path may start below the root, so GameScreen/Retry and Canvas/GameScreen/Retry reach the
    // same node. An empty segment, as in the double slash, makes the search fail instead of being
    // skipped.
    const Case cases[] = {
        {"Canvas/GameScreen/Retry", &retry},
        {"GameScreen/Retry", &retry},
        {"GameScreen.Retry", &retry},
        {"SkinScreen/Retry", &shopRetry},
        {"Retry", &retry},  // the first in scene order
        {"Canvas", &canvas},
        {"GameScreen/Skip", nullptr},
        {"GameScreen//Retry", nullptr},
        {"", nullptr},
        {"/", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(UIPath::Find(world, c.path), c.expected) << c.path;
    // A search from a node looks below that node: Retry gives the shop's own child here, while the
    // world search above returns the one under GameScreen, which was created first.
    EXPECT_EQ(UIPath::Find(shop, "Retry"), &shopRetry);
    EXPECT_EQ(UIPath::Find(canvas, "GameScreen.Retry"), &retry);
}

TEST_F(UIPathTest, NamesWithDotsNeedSlashes) {
    Node& canvas = MakeCanvas();
    Node& label = canvas.CreateChild("v1.2");
    EXPECT_EQ(UIPath::Find(world, "Canvas/v1.2"), &label);
    EXPECT_EQ(UIPath::Split("a.b"), (std::vector<std::string>{"a", "b"}));
    // One slash makes the slash the only separator, so the dot stays inside its name: two
    // segments, not three.
    EXPECT_EQ(UIPath::Split("a.b/c"), (std::vector<std::string>{"a.b", "c"}));
}

}  // namespace
}  // namespace tanglo::uitest
