// Packed colours, Last, alpha setting, and the walks over a node's
// descendants on a small tree.
#include "platform/core/MiscExtensions.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace tanglo {
namespace {

TEST(MiscExtensionsTest, ToColorReadsRRGGBBAA) {
    struct Case {
        uint32_t packed;
        Color32 color;
    } cases[] = {
        {0xFFC55FFFu, {255, 197, 95, 255}},
        {0x00000000u, {0, 0, 0, 0}},
        {0x12345678u, {0x12, 0x34, 0x56, 0x78}},
        {0x000000FFu, {0, 0, 0, 255}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.packed);
        EXPECT_EQ(MiscExtensions::ToColor(c.packed), c.color);
        // 0xFFC55FFF does not fit a positive int and turns negative in the cast. The top byte must
        // still read as 255, with no sign bits spilling into the channels.
        EXPECT_EQ(MiscExtensions::ToColor(static_cast<int>(c.packed)), c.color)
            << "the int form reads the same bits";
    }
    // All bits of -1 are set, so all four channels are 255.
    EXPECT_EQ(MiscExtensions::ToColor(-1), (Color32{255, 255, 255, 255}));
}

TEST(MiscExtensionsTest, LastIsTheFinalElement) {
    std::vector<int> v{1, 2, 3};
    EXPECT_EQ(MiscExtensions::Last(v), 3);
    // Last returns a reference for a container that can be changed, so assigning to it writes into
    // the vector.
    MiscExtensions::Last(v) = 9;
    EXPECT_EQ(v.back(), 9);
    const int arr[] = {4, 5};
    EXPECT_EQ(MiscExtensions::Last(arr), 5);
    EXPECT_THROW(MiscExtensions::Last(std::vector<int>{}), std::out_of_range);
}

// Hides its colour behind a getter and a setter and counts the setter calls. SetAlpha has to read
// the colour, change its alpha and pass the whole colour back.
struct PropertyImage {
    Color color() const { return _c; }
    void SetColor(Color c) {
        _c = c;
        ++sets;
    }
    Color _c{0.1f, 0.2f, 0.3f, 1};
    int sets = 0;
};

// Has its colour as a plain public member, the other shape SetAlpha accepts.
struct FieldImage {
    Color color{0.4f, 0.5f, 0.6f, 1};
};

TEST(MiscExtensionsTest, SetAlphaKeepsTheRestOfTheColour) {
    PropertyImage p;
    MiscExtensions::SetAlpha(p, 0.25f);
    EXPECT_EQ(p.color(), (Color{0.1f, 0.2f, 0.3f, 0.25f}));
    EXPECT_EQ(p.sets, 1) << "through the setter, so the image can react";
    FieldImage f;
    MiscExtensions::SetAlpha(f, 0);
    EXPECT_EQ(f.color, (Color{0.4f, 0.5f, 0.6f, 0}));
}

class Marker : public Component {};

// root
//   A: A1, A2 (inactive): A2a
//   B
//   C: C1
class NodeWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = &world.CreateNode("root");
        Node& a = root->CreateChild("A");
        a.CreateChild("A1");
        Node& a2 = a.CreateChild("A2");
        a2.CreateChild("A2a");
        // Switched off after its child exists, so the walks meet an inactive node with a
        // descendant below it.
        a2.SetActive(false);
        root->CreateChild("B");
        root->CreateChild("C").CreateChild("C1");
    }
    // Takes a walk as a plain function pointer, runs it from the root and returns the names in the
    // order visited, so a single comparison checks both order and coverage.
    std::vector<std::string> Visit(void (*walk)(Node&, const std::function<void(Node&)>&)) {
        std::vector<std::string> names;
        walk(*root, [&](Node& n) { names.push_back(n.name()); });
        return names;
    }
    World world;
    Node* root = nullptr;
};

TEST_F(NodeWalkTest, ForEachChildrenRecursiveIsPreOrderWithoutTheNode) {
    // A2 and A2a are listed although A2 is inactive: the walk does not look at the active state.
    // The root itself is left out.
    EXPECT_EQ(Visit(MiscExtensions::ForEachChildrenRecursive),
              (std::vector<std::string>{"A", "A1", "A2", "A2a", "B", "C", "C1"}));
}

TEST_F(NodeWalkTest, ForEachChildrenVisitsDirectChildrenInOrder) {
    EXPECT_EQ(Visit(MiscExtensions::ForEachChildren), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(NodeWalkTest, WalksSurviveActionsThatMoveOrDestroyChildren) {
    Node& elsewhere = world.CreateNode("elsewhere");
    std::vector<std::string> moved;
    MiscExtensions::ForEachChildren(*root, [&](Node& n) {
        moved.push_back(n.name());
        // Takes the node out of the list being walked. A walk by index over the live list would
        // skip B, which slides into A's place once A has moved.
        n.SetParent(&elsewhere);
    });
    EXPECT_EQ(moved, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(root->childCount(), 0u);

    std::vector<std::string> seen;
    MiscExtensions::ForEachChildrenRecursive(elsewhere, [&](Node& n) {
        seen.push_back(n.name());
        // Destroys A while the walk stands on it. A1, A2 and A2a must then be left out, while B
        // and C still follow.
        if (n.name() == "A") world.Destroy(&n);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "C1"}))
        << "a destroyed node's subtree is not walked";
    seen.clear();
    // A second walk with no frame in between: A is marked as destroyed but the world has not yet
    // reached the end of a frame.
    MiscExtensions::ForEachChildrenRecursive(elsewhere, [&](Node& n) { seen.push_back(n.name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "C1"}))
        << "destroyed nodes are skipped before frame end";
}

TEST_F(NodeWalkTest, SetLayerRecursivelyReachesEveryNode) {
    // Unlike the walks, this includes the node it is given. The walk below then checks the
    // descendants, the inactive ones among them.
    MiscExtensions::SetLayerRecursively(*root, 7);
    EXPECT_EQ(root->layer(), 7);
    MiscExtensions::ForEachChildrenRecursive(*root,
                                             [](Node& n) { EXPECT_EQ(n.layer(), 7) << n.name(); });
}

TEST_F(NodeWalkTest, ComponentsInChildrenRecursivelyFollowTheWalk) {
    Marker& own = root->AddComponent<Marker>();
    // Added in an order that differs from the tree's, so the result shows that tree order decides.
    Marker& c1 = root->Find("C/C1")->AddComponent<Marker>();
    Marker& a2a = root->Find("A/A2/A2a")->AddComponent<Marker>();
    Marker& a1 = root->Find("A/A1")->AddComponent<Marker>();
    Marker& a1b = root->Find("A/A1")->AddComponent<Marker>();
    // A disabled component is still found, and so is the one below the inactive A2. Two on the
    // same node keep the order in which they were added.
    a1b.SetEnabled(false);
    auto found = MiscExtensions::GetComponentsInChildrenRecursively<Marker>(*root);
    EXPECT_EQ(found, (std::vector<Marker*>{&a1, &a1b, &a2a, &c1}));
    EXPECT_EQ(std::find(found.begin(), found.end(), &own), found.end());
}

}  // namespace
}  // namespace tanglo
