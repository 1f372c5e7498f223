// The world: loaded scenes and their nodes, the component registry, the
// frame loop in the house order, object destruction, the clocks and the
// one random generator. Engine services (physics, routines, tweens, input)
// hang off it as WorldServices and get called at their phase of the frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace tanglo {

class World;

class WorldService {
public:
    virtual ~WorldService() = default;
    // Lower runs first within each phase.
    virtual int ServiceOrder() const { return 0; }
    virtual void OnFrameBegin() {}   // 1. input
    virtual void OnFixedStep() {}    // 2. after every FixedUpdate of a physics step
    virtual void OnAfterUpdate() {}  // 4. routines waiting for a frame or for time
    virtual void OnTweens() {}       // 5.
    virtual void OnRender() {}       // 7.
    virtual void OnEndOfFrame() {}   // 8. before destroyed objects are freed
    // The component stopped being live (disabled, deactivated or destroyed).
    virtual void OnComponentDisabled(Component&) {}
    virtual void OnObjectDestroyed(Object&) {}
};

class Scene {
public:
    Scene(World& w, std::string name, int buildIndex)
        : _world(&w), _name(std::move(name)), _buildIndex(buildIndex) {}
    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    std::vector<Node*> RootNodes() const;
    // The roots by index, destroyed ones included until the end of the frame:
    // for walks each frame, which RootNodes' copy would make allocate.
    size_t rootCount() const { return _roots.size(); }
    Node* Root(size_t i) const { return _roots[i].get(); }
    Node* FindRoot(const std::string& name) const;

private:
    friend class World;
    friend class Node;
    World* _world;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<Node>> _roots;
};

// Builds a node tree under `parent` (or as a root) and returns its top node.
using Template = std::function<Node&(World&, Node* parent)>;
using SceneBuilder = std::function<void(World&, Scene&)>;

class World {
public:
    explicit World(std::unique_ptr<Clock> clock = std::make_unique<ManualClock>(),
                   uint64_t seed = 12345);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to through the static helpers (Time,
    // Random::Shared, physics queries, WorldLocal state). One per thread, so
    // games on several threads never see each other's: the newest world made
    // on this thread unless set, and always the running one during a frame.
    static World* Current();
    static void SetCurrent(World* w);

    // Per-game state that static-style accessors keep (see WorldLocal.h):
    // one T per world, value-initialised on first use, gone with the world.
    template <class T>
    T& Local() {
        auto& slot = _locals[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    T* FindLocal() const {
        auto it = _locals.find(std::type_index(typeid(T)));
        return it == _locals.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Bumped by every transform or parent change of any node of this world,
    // so caches of world-space shapes can tell at a glance that nothing moved.
    uint64_t transformVersion() const { return _transformVersion; }
    void BumpTransformVersion() { ++_transformVersion; }

    // --- scenes and nodes ---
    Scene& CreateScene(std::string name, int buildIndex = -1);
    Scene* activeScene() const { return _activeScene; }
    void SetActiveScene(Scene& s) { _activeScene = &s; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    // A new empty node, a root of the active scene when parent is null.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    // Runs a template with component wake-up held back until the whole tree
    // exists, so every Awake sees its authored fields.
    Node& Instantiate(const Template& tmpl, Node* parent = nullptr);
    // While a build scope is open, newly added components wait; closing the
    // outermost scope wakes them in creation order.
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    bool building() const { return _buildDepth > 0; }

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Loads a registered scene additively over the next frames.
    AsyncOperationPtr LoadSceneAsync(int buildIndex);
    // Loads a registered scene at once (replacing nothing).
    Scene& LoadScene(int buildIndex);
    void UnloadScene(Scene& s);

    // Destroy takes effect at once for the game; memory goes at frame end.
    void Destroy(Node* node, float delaySeconds = 0);
    void Destroy(Component* c, float delaySeconds = 0);

    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        AppendObjectsOfType(out);
        return out;
    }
    // The same appended to `out`, for walks each frame that keep their list.
    template <class T>
    void AppendObjectsOfType(std::vector<T*>& out) const {
        for (auto& s : _scenes)
            for (auto& r : s->_roots) r->AppendComponentsInChildren<T>(out, false);
    }
    template <class T>
    T* FindObjectOfType() const {
        for (auto& s : _scenes)
            for (auto& r : s->_roots)
                if (auto* t = r->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    // Root-relative slash path ("Canvas/GameScreen/Retry") in any scene.
    Node* FindNode(const std::string& path) const;

    // --- services ---
    template <class S>
    S& Service() {
        auto it = _serviceIndex.find(std::type_index(typeid(S)));
        if (it != _serviceIndex.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        _serviceIndex[std::type_index(typeid(S))] = s.get();
        AddService(std::move(s));
        return ref;
    }
    template <class S>
    S* FindService() const {
        auto it = _serviceIndex.find(std::type_index(typeid(S)));
        return it == _serviceIndex.end() ? nullptr : static_cast<S*>(it->second);
    }

    // --- time and frames ---
    TimeState& time() { return _time; }
    const TimeState& time() const { return _time; }
    Clock& clock() { return *_clock; }
    Random& random() { return _random; }
    int targetFrameRate = 60;

    // One whole frame, reading elapsed real time from the clock.
    void RunFrame();
    // Headless: advance a manual clock by dt, then run a frame.
    void StepFrame(double dt = 1.0 / 60.0);
    void StepFrames(int n, double dt = 1.0 / 60.0);
    void StepSeconds(double seconds, double dt = 1.0 / 60.0);
    bool inFrame() const { return _inFrame; }

    // Called by Node/Component; not for game code.
    void RegisterComponent(Component& c);
    void NotifyComponentDisabled(Component& c);
    void NotifyDestroyed(Object& o);
    void QueueFree(Node* n);

private:
    void AddService(std::unique_ptr<WorldService> s);
    void DestroyNow(Node* node);
    void DestroyNow(Component* c);
    void RunFixedSteps();
    void ProcessDelayedDestroys();
    void ProcessSceneLoads();
    void FreeDestroyed();
    template <class F>
    void ForEachLive(F&& f);
    template <class F>
    void ForEachService(F&& f);
    Scene& BuildScene(int buildIndex);

    std::unique_ptr<Clock> _clock;
    Random _random;
    TimeState _time;
    double _lastClock = 0;
    double _fixedAccumulator = 0;
    bool _inFrame = false;
    int _buildDepth = 0;
    std::vector<Component*> _pendingWake;

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneEntry> _sceneRegistry;
    struct PendingLoad {
        int buildIndex;
        AsyncOperationPtr op;
        int framesWaited = 0;
    };
    std::vector<PendingLoad> _pendingLoads;

    std::vector<Component*> _components;  // sorted by (order, creation)
    uint64_t _nextCreation = 0;
    std::vector<Node*> _toFree;
    struct DelayedDestroy {
        double at;
        Ref<Node> node;
        Ref<Component> comp;
    };
    std::vector<DelayedDestroy> _delayed;

    uint64_t _transformVersion = 0;
    // Hashed: read many times a frame (the screen size for every rect), and a
    // tree lookup compares type names.
    std::unordered_map<std::type_index, std::shared_ptr<void>> _locals;

    std::vector<std::unique_ptr<WorldService>> _services;
    std::unordered_map<std::type_index, WorldService*> _serviceIndex;
    // Shared, so a loop over it keeps its list while a service added inside
    // the loop makes a new one, and running the phases copies nothing.
    std::shared_ptr<const std::vector<WorldService*>> _serviceSnapshot;
    // The components one ForEachLive walks, kept between frames so the walk
    // allocates nothing; a walk inside a walk takes a list of its own.
    std::vector<Ref<Component>> _liveSnapshot;
    int _liveDepth = 0;
    bool _servicesChanged = false;
};

}  // namespace tanglo
