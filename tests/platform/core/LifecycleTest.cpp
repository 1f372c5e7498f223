/*
 * Steps a world frame by frame and checks which component hooks run, in what order and when.
 * Recorder components append their hook names to one shared log, which the fixture empties before
 * each test, so the order can be compared across components. The tests go from adding a component
 * through activation, enabling and building from a template to destruction, finding objects, scene
 * loading and the fixed time step. The last part checks world services, where a service joins
 * while a frame phase is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace tanglo;

namespace {

// Shared by all recorders so that calls on different components fall into one sequence. Tests
// clear it midway to look at one step alone.
std::vector<std::string> g_log;

// Logs each hook as its tag, a dot and the hook name, for example "a.Awake". The order passed in
// is what ExecutionOrder reports to the world.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag, int order = 0) : _tag(std::move(tag)), _order(order) {}
    int ExecutionOrder() const override { return _order; }
    int updates = 0;

protected:
    void Awake() override { g_log.push_back(_tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(_tag + ".OnEnable"); }
    void Start() override { g_log.push_back(_tag + ".Start"); }
    void Update() override {
        ++updates;
        g_log.push_back(_tag + ".Update");
    }
    void FixedUpdate() override { g_log.push_back(_tag + ".FixedUpdate"); }
    void LateUpdate() override { g_log.push_back(_tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
    int _order;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The log is global and outlives a test, so lines left by the previous one must go first.
    void SetUp() override { g_log.clear(); }
    World world;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInHouseOrderAcrossAFrame) {
    Node& n = world.CreateNode("n");
    n.AddComponent<Recorder>("a");
    // On an active node both hooks run inside AddComponent. Start is not among them; it waits for
    // the first frame.
    EXPECT_EQ(g_log, (Log{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    // Two frames of 1/60 s: the first has no physics step, the second one.
    world.StepFrame();
    EXPECT_EQ(g_log, (Log{"a.Start", "a.Update", "a.LateUpdate"}));
    g_log.clear();
    world.StepFrame();
    // Two frames make 0.033 s, which passes the 0.02 s step once, while the first frame's 0.017 s
    // did not. The fixed step comes before Update, and Start does not run again.
    EXPECT_EQ(g_log, (Log{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_log.clear();
    world.Destroy(&n);
    // Both hooks run inside Destroy, with no frame needed in between.
    EXPECT_EQ(g_log, (Log{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    Node& n = world.CreateNode("n");
    // The component with the highest order is added first, so plain creation order would fail. The
    // two with order 0 are told apart by when they were added.
    n.AddComponent<Recorder>("late", 100);
    n.AddComponent<Recorder>("first", 0);
    n.AddComponent<Recorder>("second", 0);
    g_log.clear();
    world.StepFrame();
    Log updates;
    // The dot in the search text matters: it keeps "FixedUpdate" and "LateUpdate" out, where
    // another letter stands before "Update".
    for (auto& l : g_log)
        if (l.find(".Update") != std::string::npos) updates.push_back(l);
    EXPECT_EQ(updates, (Log{"first.Update", "second.Update", "late.Update"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilActivation) {
    Node& parent = world.CreateNode("p");
    // The child is created below an inactive parent, so it is inactive in the hierarchy although
    // its own flag is on. That is enough to hold back Awake.
    parent.SetActive(false);
    Node& child = parent.CreateChild("c");
    auto& r = child.AddComponent<Recorder>("c");
    EXPECT_TRUE(g_log.empty());
    world.StepFrame();
    EXPECT_EQ(r.updates, 0);
    parent.SetActive(true);
    EXPECT_EQ(g_log, (Log{"c.Awake", "c.OnEnable"}));
    g_log.clear();
    parent.SetActive(false);
    // Switching off again disables the component without destroying it, and the child's own flag
    // stays untouched.
    EXPECT_EQ(g_log, (Log{"c.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotEnabled) {
    Node& n = world.CreateNode("n");
    // Inside a build scope the hooks wait until EndBuild. Without it AddComponent would run
    // OnEnable at once, before SetEnabled(false) could take effect.
    world.BeginBuild();
    auto& r = n.AddComponent<Recorder>("r");
    r.SetEnabled(false);
    world.EndBuild();
    EXPECT_EQ(g_log, (Log{"r.Awake"}));
    world.StepFrame();
    EXPECT_EQ(r.updates, 0);
    // Enabling later brings the component into the update loop; the count of 1 shows that the
    // frame spent disabled is not made up for.
    r.SetEnabled(true);
    world.StepFrame();
    EXPECT_EQ(r.updates, 1);
}

TEST_F(LifecycleTest, BuildScopeWakesTheWholeTreeAfterItIsBuilt) {
    struct Reader : Component {
        int authored = 0;
        // Starts at -1 so that an Awake that never ran differs from one that ran too early, which
        // would store 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = authored; }
    };
    Template t = [](World& w, Node* parent) -> Node& {
        Node& root = w.CreateNode("root", parent);
        auto& r = root.AddComponent<Reader>();
        r.authored = 7;  // set after AddComponent, like an authored field
        return root;
    };
    // Instantiate must hold Awake back until the template function has returned; otherwise Reader
    // would see 0 and not the 7 set after AddComponent.
    Node& made = world.Instantiate(t);
    EXPECT_EQ(made.GetComponent<Reader>()->seenInAwake, 7);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtOnceAndFreesAtFrameEnd) {
    Node& root = world.CreateNode("root");
    Node& child = root.CreateChild("child");
    auto& rc = child.AddComponent<Recorder>("child");
    Ref<Node> rootRef(&root);
    Ref<Recorder> compRef(&rc);
    world.Destroy(&root);
    // No frame has run yet, but the references already test false, also for the component on the
    // child, because destroying a node takes its subtree along.
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(compRef);
    EXPECT_TRUE(world.FindObjectsOfType<Recorder>().empty());
    EXPECT_EQ(world.activeScene()->RootNodes().size(), 0u);
    world.StepFrame();
    // After the frame the reference must still give null, not a pointer to a node that has been
    // freed.
    EXPECT_EQ(rootRef.Get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Node& n = world.CreateNode("n");
    Ref<Node> ref(&n);
    // The delay is 0.5 s of stepped time: after 0.4 s the node is alive, after 0.6 s it is gone.
    world.Destroy(&n, 0.5f);
    world.StepSeconds(0.4);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsNode) {
    Node& n = world.CreateNode("n");
    auto& a = n.AddComponent<Recorder>("a");
    n.AddComponent<Recorder>("b");
    world.Destroy(&a);
    world.StepFrame();
    // The recorder that was not destroyed stays on the node.
    ASSERT_EQ(n.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(n.components().size(), 1u);
}

TEST_F(LifecycleTest, FindObjectsOfTypeSkipsInactiveAndKeepsSceneOrder) {
    Node& a = world.CreateNode("a");
    Node& b = world.CreateNode("b");
    Node& c = a.CreateChild("c");
    auto& ra = a.AddComponent<Recorder>("a");
    auto& rb = b.AddComponent<Recorder>("b");
    auto& rc = c.AddComponent<Recorder>("c");
    auto found = world.FindObjectsOfType<Recorder>();
    // The order is depth first through the scene: a, its child c, then b. By creation of the
    // components it would have been a, b, c.
    EXPECT_EQ(found, (std::vector<Recorder*>{&ra, &rc, &rb}));
    b.SetActive(false);
    found = world.FindObjectsOfType<Recorder>();
    EXPECT_EQ(found, (std::vector<Recorder*>{&ra, &rc}));
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &ra);
}

TEST_F(LifecycleTest, SceneLoadHoldsActivationBack) {
    bool built = false;
    world.RegisterScene(1, "Game", [&](World& w, Scene&) {
        built = true;
        w.CreateNode("GameRoot");
    });
    auto op = world.LoadSceneAsync(1);
    // Must be set before the next step, or the load could finish and build the scene.
    op->allowSceneActivation = false;
    world.StepFrames(3);
    EXPECT_FALSE(built);
    // While activation is held, progress stops at 0.9 however many frames pass, and the build
    // function is not called.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    // One frame after the release is enough to build the scene and finish the operation.
    world.StepFrame();
    EXPECT_TRUE(built);
    EXPECT_TRUE(op->isDone);
    ASSERT_NE(world.GetSceneByBuildIndex(1), nullptr);
    EXPECT_NE(world.GetSceneByBuildIndex(1)->FindRoot("GameRoot"), nullptr);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto& c = world.CreateNode("n").AddComponent<Counter>();
    world.StepFrames(60);  // one second: 50 physics steps of 0.02 s
    EXPECT_EQ(c.fixed, 50);
    EXPECT_NEAR(world.time().time, 1.0, 1e-9);
    // A zero scale stops game time and with it the physics steps, while unscaled time runs on for
    // another second to 2.0.
    world.time().timeScale = 0;
    world.StepFrames(60);
    EXPECT_EQ(c.fixed, 50);
    EXPECT_NEAR(world.time().unscaledTime, 2.0, 1e-9);
}

}  // namespace

namespace {

// Counts its calls per frame. Its order of 10 puts it behind a service that joins with -10.
struct Counting : WorldService {
    explicit Counting(World&) {}
    int ServiceOrder() const override { return 10; }
    int frames = 0;
    void OnAfterUpdate() override { ++frames; }
};

// Sorts before Counting, so its arrival shifts the services that are already in the list.
struct EarlyJoiner : WorldService {
    explicit EarlyJoiner(World&) {}
    int ServiceOrder() const override { return -10; }
};

struct AddsAServiceMidPhase : WorldService {
    explicit AddsAServiceMidPhase(World& w) : world(w) {}
    World& world;
    // Asks for the service in the middle of the phase. A walk by index over the live list would
    // then meet a shifted service a second time.
    void OnAfterUpdate() override { world.Service<EarlyJoiner>(); }
};

TEST(WorldServices, AServiceAddedDuringAPhaseDoesNotMakeOthersRunTwice) {
    World world;
    auto& counting = world.Service<Counting>();
    world.Service<AddsAServiceMidPhase>();
    world.StepFrame();
    // A count of 2 after one frame would mean the newcomer pushed Counting back under the running
    // loop.
    EXPECT_EQ(counting.frames, 1);
    world.StepFrame();
    EXPECT_EQ(counting.frames, 2);
}

}  // namespace
