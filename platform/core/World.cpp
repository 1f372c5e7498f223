/*
 * Steps a game frame by frame and manages the lifetime of its nodes, components, scenes and
 * services. Scenes and parent nodes own nodes, and nodes own components, while _components is a
 * non-owning list sorted for the update passes. Building is bracketed so that components wake once
 * their tree is complete. Destroying has two stages: hooks run and objects are marked at once,
 * then FreeDestroyed() releases the memory, normally at the end of RunFrame(). Callbacks may add
 * or destroy things at almost any point, so the loops walk snapshots or moved-out lists.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace tanglo {

namespace {
// Per thread: each thread runs its own games (levelcheck plays boards on a
// pool), and a frame sets it to the world being stepped.
thread_local World* g_current = nullptr;
}  // namespace

World* World::Current() {
    return g_current;
}
void World::SetCurrent(World* w) {
    g_current = w;
}

World::World(std::unique_ptr<Clock> clock, uint64_t seed)
    : _clock(std::move(clock)), _random(seed) {
    // The first frame's delta is measured from here, so time the clock had already counted is left
    // out.
    _lastClock = _clock->Now();
    g_current = this;
}

World::~World() {
    // Whatever the nodes' destructors reach through static accessors is ours.
    World* prev = g_current;
    g_current = this;
    // Nodes first (their components may point at services), no hooks.
    _components.clear();
    _scenes.clear();
    _services.clear();
    _locals.clear();
    // If another world was current it becomes current again; if this one was, the pointer is
    // cleared so it does not dangle.
    g_current = prev == this ? nullptr : prev;
}

std::vector<Node*> Scene::RootNodes() const {
    std::vector<Node*> out;
    for (auto& r : _roots)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

Node* Scene::FindRoot(const std::string& name) const {
    for (auto& r : _roots)
        if (!r->IsDestroyed() && r->name() == name) return r.get();
    return nullptr;
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    if (!_activeScene) _activeScene = _scenes.back().get();
    return *_scenes.back();
}

Scene* World::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : _scenes)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

// The new node is owned by its parent's child list or by the active scene's roots. A child takes
// its parent's scene, even when another scene is active.
Node& World::CreateNode(std::string name, Node* parent) {
    auto n = std::make_unique<Node>(*this, std::move(name));
    Node& ref = *n;
    if (parent) {
        n->_parent = parent;
        n->_scene = parent->_scene;
        parent->_children.push_back(std::move(n));
    } else {
        if (!_activeScene) CreateScene("Main");
        n->_scene = _activeScene;
        _activeScene->_roots.push_back(std::move(n));
    }
    return ref;
}

// Components made by the template wait until its whole subtree exists. A throw must still close
// the build, or the depth would stay raised and later components would never wake.
Node& World::Instantiate(const Template& tmpl, Node* parent) {
    BeginBuild();
    Node* made = nullptr;
    try {
        made = &tmpl(*this, parent);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
    return *made;
}

void World::EndBuild() {
    if (_buildDepth == 0) return;
    // Only the outermost build wakes anything: a nested end going from 2 to 1 returns here, and
    // the one going from 1 to 0 drains the list.
    if (--_buildDepth > 0) return;
    // Wake-ups can build more (a component instantiating in Awake).
    while (!_pendingWake.empty()) {
        auto pending = std::move(_pendingWake);
        _pendingWake.clear();
        // Handles are used because one wake-up may destroy a component later in the batch. All the
        // waiting flags are cleared before the first wake-up, so a component reached early by
        // another is no longer held back.
        std::vector<Ref<Component>> refs(pending.begin(), pending.end());
        for (auto& r : refs) {
            if (!r) continue;
            r->_waitingBuild = false;
        }
        for (auto& r : refs)
            if (r) r->RefreshLiveState();
    }
}

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    _sceneRegistry[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

Scene& World::BuildScene(int buildIndex) {
    auto it = _sceneRegistry.find(buildIndex);
    if (it == _sceneRegistry.end())
        throw std::invalid_argument("no scene registered with build index " +
                                    std::to_string(buildIndex));
    Scene& s = CreateScene(it->second.name, buildIndex);
    Scene* prevActive = _activeScene;
    _activeScene = &s;  // nodes the builder creates land in the new scene
    BeginBuild();
    it->second.builder(*this, s);
    EndBuild();
    // Loading leaves the active scene as it was. In a world that had none, CreateScene has already
    // made the new scene active.
    _activeScene = prevActive ? prevActive : &s;
    return s;
}

// Scenes already loaded stay; this only adds one.
Scene& World::LoadScene(int buildIndex) {
    return BuildScene(buildIndex);
}

AsyncOperationPtr World::LoadSceneAsync(int buildIndex) {
    // An unknown index throws here, at the caller, rather than later in the middle of a frame.
    if (!_sceneRegistry.count(buildIndex))
        throw std::invalid_argument("no scene registered with build index " +
                                    std::to_string(buildIndex));
    auto op = std::make_shared<AsyncOperation>();
    _pendingLoads.push_back({buildIndex, op, 0});
    return op;
}

void World::ProcessSceneLoads() {
    if (_pendingLoads.empty()) return;
    // Moved out first because a scene builder may request further loads. Those land in the emptied
    // list and wait for the next frame.
    auto loads = std::move(_pendingLoads);
    _pendingLoads.clear();
    std::vector<PendingLoad> keep;
    for (auto& l : loads) {
        // The data arrives in the first frame; activation waits until allowed.
        l.op->progress = 0.9f;
        if (++l.framesWaited >= 1 && l.op->allowSceneActivation) {
            BuildScene(l.buildIndex);
            l.op->Complete();
        } else {
            keep.push_back(std::move(l));
        }
    }
    for (auto& k : keep) _pendingLoads.push_back(std::move(k));
}

void World::UnloadScene(Scene& s) {
    for (auto* r : s.RootNodes()) DestroyNow(r);
    // Must come before the scene is erased, since freeing reads the nodes' scene pointers and
    // edits its root list.
    FreeDestroyed();
    if (_activeScene == &s) _activeScene = nullptr;
    _scenes.erase(
        std::remove_if(_scenes.begin(), _scenes.end(), [&](auto& p) { return p.get() == &s; }),
        _scenes.end());
    if (!_activeScene && !_scenes.empty()) _activeScene = _scenes.front().get();
}

Node* World::FindNode(const std::string& path) const {
    // "Hud/Score" looks for a root "Hud" and then "Score" below it. If the first scene has that
    // root but not the rest of the path, the search goes on to the next scene.
    size_t slash = path.find('/');
    std::string root = path.substr(0, slash);
    for (auto& s : _scenes)
        if (Node* r = s->FindRoot(root)) {
            if (slash == std::string::npos) return r;
            if (Node* n = r->Find(path.substr(slash + 1))) return n;
        }
    return nullptr;
}

void World::Destroy(Node* node, float delaySeconds) {
    if (!node || node->IsDestroyed()) return;
    // The delay runs on scaled time, so a time scale of 0 holds it. The handle lets an object
    // destroyed in the meantime be skipped.
    if (delaySeconds > 0) {
        _delayed.push_back({_time.time + delaySeconds, Ref<Node>(node), {}});
        return;
    }
    DestroyNow(node);
}

void World::Destroy(Component* c, float delaySeconds) {
    if (!c || c->IsDestroyed()) return;
    if (delaySeconds > 0) {
        _delayed.push_back({_time.time + delaySeconds, {}, Ref<Component>(c)});
        return;
    }
    DestroyNow(c);
}

void World::DestroyNow(Component* c) {
    c->Kill();
}

void World::DestroyNow(Node* node) {
    if (node->IsDestroyed()) return;
    // Components of the whole subtree first, so every hook still sees the tree.
    std::vector<Node*> nodes;
    std::vector<Node*> stack{node};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        nodes.push_back(n);
        auto ch = n->Children();
        // Pushed in reverse so that siblings come off the stack in their own order, each parent
        // before its children.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    for (Node* n : nodes) {
        // A copy, because a hook run by Kill() may change the node's component list.
        std::vector<Component*> comps;
        for (auto& c : n->_components) comps.push_back(c.get());
        for (auto* c : comps) c->Kill();
    }
    for (Node* n : nodes) {
        // A hook may already have destroyed part of this subtree; skipping those nodes avoids
        // telling the services twice.
        if (n->IsDestroyed()) continue;
        n->MarkDestroyed();
        NotifyDestroyed(*n);
    }
    QueueFree(node);
}

void World::QueueFree(Node* n) {
    _toFree.push_back(n);
}

void World::ProcessDelayedDestroys() {
    // Waiting ones stay where they are: nothing is moved until one is due.
    if (std::none_of(_delayed.begin(), _delayed.end(),
                     [&](const DelayedDestroy& d) { return _time.time + 1e-9 >= d.at; }))
        return;
    auto list = std::move(_delayed);
    _delayed.clear();
    for (auto& d : list) {
        // The slack absorbs rounding: ten steps of 0.1 add up to just under 1, and without it an
        // object due at 1 would last one frame longer.
        if (_time.time + 1e-9 < d.at) {
            _delayed.push_back(std::move(d));
            continue;
        }
        if (d.node) DestroyNow(d.node.Get());
        if (d.comp) DestroyNow(d.comp.Get());
    }
}

void World::FreeDestroyed() {
    // Components destroyed on their own come out of their live node's list.
    std::vector<Component*> dead;
    if (std::any_of(_components.begin(), _components.end(),
                    [](Component* c) { return c->IsDestroyed(); })) {
        std::vector<Component*> keep;
        keep.reserve(_components.size());
        for (auto* c : _components) (c->IsDestroyed() ? dead : keep).push_back(c);
        _components.swap(keep);
    }
    for (auto* c : dead) {
        Node& n = c->node();
        // Components of a destroyed node are left alone here, as they are released together with
        // that node.
        if (n.IsDestroyed()) continue;
        auto& list = n._components;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                   list.end());
    }
    _pendingWake.erase(std::remove_if(_pendingWake.begin(), _pendingWake.end(),
                                      [](Component* c) { return c->IsDestroyed(); }),
                       _pendingWake.end());
    if (_toFree.empty()) return;
    // Only the topmost destroyed nodes are detached; their subtrees go with them.
    auto frees = std::move(_toFree);
    _toFree.clear();
    std::vector<Node*> tops;
    // If a child was destroyed before its parent, both are queued, but only the parent is
    // detached. Detaching the child afterwards would touch memory already released. The find drops
    // a node queued twice, as happens when a hook destroys it again.
    for (Node* n : frees) {
        bool underDead = false;
        for (Node* p = n->_parent; p; p = p->_parent)
            if (p->IsDestroyed()) underDead = true;
        if (!underDead && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(n);
    }
    for (Node* n : tops) {
        auto& list = n->_parent ? n->_parent->_children : n->_scene->_roots;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == n; }),
                   list.end());
    }
}

void World::RegisterComponent(Component& c) {
    // Set before the search, because the comparison reads it to break ties. The newest component
    // goes behind those of equal order: a new 0 among 0, 0, 10 lands third.
    c._creationIndex = _nextCreation++;
    int order = c.ExecutionOrder();
    auto pos = std::upper_bound(
        _components.begin(), _components.end(), &c, [order](Component* a, Component* b) {
            int ob = b->ExecutionOrder();
            return order != ob ? order < ob : a->_creationIndex < b->_creationIndex;
        });
    _components.insert(pos, &c);
    if (_buildDepth > 0) {
        c._waitingBuild = true;
        _pendingWake.push_back(&c);
    }
}

void World::NotifyComponentDisabled(Component& c) {
    ForEachService([&](WorldService* s) { s->OnComponentDisabled(c); });
}

void World::NotifyDestroyed(Object& o) {
    ForEachService([&](WorldService* s) { s->OnObjectDestroyed(o); });
}

template <class F>
void World::ForEachService(F&& f) {
    // A service added during a phase joins from the next phase on; without
    // the snapshot the sorted insert would shift the others under the loop.
    if (_servicesChanged || !_serviceSnapshot) {
        auto fresh = std::make_shared<std::vector<WorldService*>>();
        for (auto& s : _services) fresh->push_back(s.get());
        _serviceSnapshot = std::move(fresh);
        _servicesChanged = false;
    }
    // This copy keeps the list alive if a callback adds a service and a nested call replaces
    // _serviceSnapshot.
    const std::shared_ptr<const std::vector<WorldService*>> snapshot = _serviceSnapshot;
    for (WorldService* s : *snapshot) f(s);
}

void World::AddService(std::unique_ptr<WorldService> s) {
    int order = s->ServiceOrder();
    // Services of equal order keep the order they were added in.
    auto pos = std::upper_bound(
        _services.begin(), _services.end(), order,
        [](int o, const std::unique_ptr<WorldService>& b) { return o < b->ServiceOrder(); });
    _services.insert(pos, std::move(s));
    _servicesChanged = true;
}

template <class F>
void World::ForEachLive(F&& f) {
    std::vector<Ref<Component>> nested;
    // The outermost pass reuses one buffer. A pass started from inside a callback needs its own,
    // since refilling the shared one would change the list being walked.
    std::vector<Ref<Component>>& snapshot = _liveDepth == 0 ? _liveSnapshot : nested;
    snapshot.assign(_components.begin(), _components.end());
    struct Depth {
        int& depth;
        std::vector<Ref<Component>>& list;
        ~Depth() {
            --depth;
            list.clear();  // the handles, not the room for them
        }
    } depth{++_liveDepth, snapshot};
    for (auto& r : snapshot) {
        Component* c = r.Get();
        if (!c || !c->_live) continue;
        // Start runs once, just before the first update of any kind that reaches the component. It
        // may disable or destroy its own component, hence the second check.
        if (!c->_started) {
            c->_started = true;
            c->Start();
            if (!c->_live || c->IsDestroyed()) continue;
        }
        f(c);
    }
}

void World::RunFixedSteps() {
    _fixedAccumulator += _time.deltaTime;
    double frameDelta = _time.deltaTime;
    // With a 0.05 frame and a 0.02 step, two steps run and 0.01 carries over to the next frame.
    // During a step deltaTime holds the step length, and the frame's value is put back afterwards.
    while (_fixedAccumulator >= _time.fixedDeltaTime - 1e-9) {
        _fixedAccumulator -= _time.fixedDeltaTime;
        _time.fixedTime += _time.fixedDeltaTime;
        _time.inFixedTimeStep = true;
        _time.deltaTime = _time.fixedDeltaTime;
        ForEachLive([](Component* c) { c->FixedUpdate(); });
        ForEachService([](WorldService* s) { s->OnFixedStep(); });
        _time.inFixedTimeStep = false;
        _time.deltaTime = frameDelta;
    }
}

void World::RunFrame() {
    double now = _clock->Now();
    double realDt = std::max(0.0, now - _lastClock);
    _lastClock = now;
    World* prev = g_current;
    g_current = this;

    _time.frameCount++;
    _time.realtimeSinceStartup = now;
    // A 2 second stall moves game time by at most maximumDeltaTime, while realtimeSinceStartup
    // still jumps the full 2 seconds.
    _time.unscaledDeltaTime = std::min(realDt, _time.maximumDeltaTime);
    _time.unscaledTime += _time.unscaledDeltaTime;
    _time.deltaTime = _time.unscaledDeltaTime * _time.timeScale;
    _time.time += _time.deltaTime;
    _inFrame = true;

    ForEachService([](WorldService* s) { s->OnFrameBegin(); });
    RunFixedSteps();
    ForEachLive([](Component* c) { c->Update(); });
    // Delayed destroys and scene loads sit between Update and LateUpdate, so components of a scene
    // built here can get LateUpdate this frame but their first Update in the next.
    ProcessDelayedDestroys();
    ProcessSceneLoads();
    ForEachService([](WorldService* s) { s->OnAfterUpdate(); });
    ForEachService([](WorldService* s) { s->OnTweens(); });
    ForEachLive([](Component* c) { c->LateUpdate(); });
    ForEachService([](WorldService* s) { s->OnRender(); });
    ForEachService([](WorldService* s) { s->OnEndOfFrame(); });
    // Last, so that the end-of-frame services can still reach objects destroyed earlier in the
    // frame.
    FreeDestroyed();

    _inFrame = false;
    // With no world current before, this one stays current after the frame.
    if (prev) g_current = prev;
}

void World::StepFrame(double dt) {
    // Other clocks cannot be moved by hand: dt is then ignored and the frame takes the time that
    // really passed.
    if (auto* m = dynamic_cast<ManualClock*>(_clock.get())) m->Advance(dt);
    RunFrame();
}

void World::StepFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) StepFrame(dt);
}

void World::StepSeconds(double seconds, double dt) {
    // Rounded to whole frames, so 1 second at 0.3 runs 3 frames and covers 0.9. Truncating could
    // lose a frame when the quotient falls just below a whole number.
    int n = static_cast<int>(std::lround(seconds / dt));
    StepFrames(n, dt);
}

}  // namespace tanglo
