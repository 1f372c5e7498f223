/*
 * Replaces placeholder texts in labels from a table of key=value lines. The manager parses its
 * table while the world is being built, then applies the entries in order to any text it is given.
 * Labels reach it through the live instance, either by a direct Replace or through an AutoFont
 * that the registrar puts on them and that acts when it starts. The tests build a manager first
 * and step frames where the change is due at a start. One log capture per test gathers the
 * warnings.
 */
#include "game/ui/FontMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/AutoFont.h"
#include "game/ui/AutoRegisterFont.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace tanglo {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The capture lives as long as the fixture, so a test can run a whole table of cases and check the
// warnings at the end.
class FontMgrTest : public ::testing::Test {
protected:
    // The table and the font are set before EndBuild, so the entries are ready when Make returns.
    FontMgr& Make(const std::string& table, const std::string& richFont = "") {
        Node& n = world.CreateNode("FontMgr");
        world.BeginBuild();
        FontMgr& mgr = n.AddComponent<FontMgr>();
        mgr.objectsInfoListText = table;
        mgr.richFontAsset = richFont;
        world.EndBuild();
        return mgr;
    }
    // The rich flag decides how a label is registered: a rich one gets the manager's font and sits
    // in the AutoFont's textMesh field, a plain one keeps its font and sits in text.
    Text& Label(Node& parent, const std::string& name, const std::string& text, bool rich = false) {
        Node& n = parent.CreateChild(name);
        Text& t = n.AddComponent<Text>();
        t.SetText(text);
        t.SetRichText(rich);
        return t;
    }

    World world;
    DebugCapture log;
};

TEST_F(FontMgrTest, TableLinesBecomeEntriesInFileOrder) {
    struct Case {
        const char* what;
        std::string table;
        Entries entries;
    };
    const Case cases[] = {
        {"plain lines", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
        {"CRLF endings read like LF", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"only the text up to a second '=' is the value", "k=v=w", {{"k", "v"}}},
        {"an empty value is kept (and never used)", "k=", {{"k", ""}}},
        {"empty lines, a line without '=' and an empty key are skipped",
         "\n\nnothing here\n=x\nk=v\n\n",
         {{"k", "v"}}},
        {"a repeated key keeps its first value", "k=first\nk=second", {{"k", "first"}}},
        {"no text, no entries", "", {}},
    };
    for (const Case& c : cases) {
        FontMgr& mgr = Make(c.table);
        EXPECT_EQ(mgr.objectInfoDict(), c.entries) << c.what;
        // The manager goes before the next one is made, so there is one live instance at a time.
        world.Destroy(&mgr.node());
    }
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "no '='"));
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "empty key"));
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "repeats the key \"k\""));
}

// Every occurrence of a key is replaced in the text the earlier lines have left, so the order of
// the table decides the result. With "aa=a" the text "aaaa" becomes "aa": both pairs are replaced,
// but the outcome is not searched again, or a single "a" would remain.
TEST_F(FontMgrTest, ReplacementsChainInTableOrder) {
    struct Case {
        std::string table, text, expected;
    };
    const Case cases[] = {
        {"Hi=Hello\nHello=Bonjour", "Hi", "Bonjour"},
        // The other order: "Hello" is not in "Hi", and "Hi" becomes "Hello" last.
        {"Hello=Bonjour\nHi=Hello", "Hi", "Hello"},
        {"#Go=GO!", "#Go and #Go", "GO! and GO!"},
        {"#Go=", "#Go", "#Go"},
        {"#Go=GO", "nothing to do", "nothing to do"},
        {"aa=a", "aaaa", "aa"},
    };
    for (const Case& c : cases) {
        FontMgr& mgr = Make(c.table);
        EXPECT_EQ(mgr.GetObjectInfoByID(c.text), c.expected) << c.table << " / " << c.text;
        world.Destroy(&mgr.node());
    }
}

TEST_F(FontMgrTest, ChainedLinesThatDoubleTheTextStayBounded) {
    // A=BB, B=CC, ...: each line doubles the text, 2^31 bytes by the end
    // unbounded. Later lines that do not grow it still apply.
    const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef";
    std::string table;
    // The 32 letters give 31 doubling lines, each feeding the next. With the "#9" line that makes
    // the 32 entries expected below.
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        table += std::string(1, keys[i]) + "=" + std::string(2, keys[i + 1]) + "\n";
    table += "#9=[ok]\n";
    FontMgr& mgr = Make(table);
    ASSERT_EQ(mgr.objectInfoDict().size(), 32u);

    std::string out = mgr.GetObjectInfoByID("A #9");
    EXPECT_LE(out.size(), FontMgr::MaxTextLength);
    // Each step doubles the run of letters, so a result at or below half the limit would mean the
    // replacing stopped too early.
    EXPECT_GT(out.size(), FontMgr::MaxTextLength / 2) << "lines apply up to the bound";
    EXPECT_EQ(out.substr(out.size() - 5), " [ok]");
    // From "c" three lines apply: "dd", "eeee", then eight times "f".
    EXPECT_EQ(mgr.GetObjectInfoByID("c"), "ffffffff") << "short chains are whole";
    for (int i = 0; i < 3; ++i) mgr.GetObjectInfoByID("B");
    EXPECT_EQ(log.Texts(Debug::Level::Warning).size(), 1u) << "warned once, not per label";
}

TEST_F(FontMgrTest, ReplaceUsesTheLiveInstanceAndLogsTheCount) {
    Node& ui = world.CreateNode("UI");
    Text& label = Label(ui, "L", "#Go");
    // Replace is static and finds the manager itself. With none alive it must leave the label as
    // it is.
    FontMgr::Replace(label);  // no table yet: left alone
    EXPECT_EQ(label.text(), "#Go");
    FontMgr& mgr = Make("#Go=GO\nx=y");
    EXPECT_EQ(FontMgr::Instance(), &mgr);
    EXPECT_TRUE(log.Contains(Debug::Level::Info, "2 text replacements"));
    FontMgr::Replace(label);
    EXPECT_EQ(label.text(), "GO");
    world.Destroy(&mgr.node());
    // Destroying the node clears the instance, so later calls do not reach a dead manager.
    EXPECT_EQ(FontMgr::Instance(), nullptr);
}

TEST_F(FontMgrTest, ShippedTableLoadsWithoutComplaint) {
    std::string text =
        FontMgr::LoadTable(std::filesystem::path(TANGLO_ASSET_DIR) / FontMgr::TableFile);
    ASSERT_FALSE(text.empty());
    FontMgr& mgr = Make(text);
    EXPECT_FALSE(mgr.objectInfoDict().empty());
    EXPECT_TRUE(log.Texts(Debug::Level::Warning).empty());
    // An empty value is kept in the table but never applied, so a shipped line without one would
    // leave its placeholder on the screen.
    for (const auto& [key, value] : mgr.objectInfoDict()) EXPECT_FALSE(value.empty()) << key;

    // A missing file is no exception: the result is an empty text and the log names the path. This
    // comes after the check for a log without warnings.
    EXPECT_EQ(FontMgr::LoadTable("/no/such/table.txt"), "");
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "/no/such/table.txt"));
}

TEST_F(FontMgrTest, RegistrarReplacesEveryLabelBelowOnceWhenItFirstShows) {
    Make("#A=Alpha\n#B=Beta", "wqy");
    Node& root = world.CreateNode("Root");
    root.AddComponent<Text>().SetText("#A");  // the root itself is not registered
    Text& plain = Label(root, "Plain", "#A");
    Node& group = root.CreateChild("Group");
    Text& nested = Label(group, "Nested", "#B");
    Text& rich = Label(group, "Rich", "#A #B", true);
    Node& hidden = root.CreateChild("Hidden");
    Text& later = Label(hidden, "Later", "#B");
    // Hidden before the registrar runs: its label is registered with the others but cannot start
    // until the node is shown.
    hidden.SetActive(false);
    Node& own = root.CreateChild("Own");
    own.AddComponent<AutoFont>();
    Node& ownChild = own.CreateChild("Child");
    ownChild.AddComponent<Text>().SetText("#A");

    // The walk through the children happens inside this call, which also sets the rich label's
    // font. The texts have to wait for the next frame.
    AutoRegsterFont::Regster(root);
    ASSERT_NE(root.GetComponent<AutoRegsterFont>(), nullptr);
    EXPECT_EQ(rich.font(), "wqy");
    EXPECT_EQ(plain.font(), "");
    // The labels change when their AutoFonts start, with the next frame.
    EXPECT_EQ(plain.text(), "#A");
    world.StepFrame();
    EXPECT_EQ(root.GetComponent<Text>()->text(), "#A");
    EXPECT_EQ(plain.text(), "Alpha");
    EXPECT_EQ(nested.text(), "Beta");
    EXPECT_EQ(rich.text(), "Alpha Beta");
    EXPECT_EQ(rich.node().GetComponent<AutoFont>()->textMesh.Get(), &rich);
    EXPECT_EQ(plain.node().GetComponent<AutoFont>()->text.Get(), &plain);
    // Below a node that has its own AutoFont the walk still goes on.
    EXPECT_EQ(ownChild.GetComponent<Text>()->text(), "Alpha");
    EXPECT_EQ(later.text(), "#B");

    // The first frame after the node is shown starts the waiting AutoFont, which then replaces the
    // text.
    hidden.SetActive(true);
    world.StepFrame();
    EXPECT_EQ(later.text(), "Beta");
    // Once only: a text set afterwards stays as set.
    plain.SetText("#B");
    world.StepFrames(3);
    EXPECT_EQ(plain.text(), "#B");

    // A node that carries an AutoFont gets no registrar.
    AutoRegsterFont::Regster(own);
    // This holds even though the node has a child with a label.
    EXPECT_EQ(own.GetComponent<AutoRegsterFont>(), nullptr);
}

}  // namespace
}  // namespace tanglo
