// Per-game state reached through static-style accessors (GameManager::GameState,
// Screen, the prefs store, ...): it lives in the current world, so two games in
// one process, or on two threads, each keep their own.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace tanglo {

// This thread's T for code running with no world at all (a lone helper under
// test, an app setting itself up before it builds its world).
template <class T>
T& NoWorldLocal() {
    thread_local T noWorld{};
    return noWorld;
}

// The current world's T, value-initialised on first use.
template <class T>
T& WorldLocal() {
    if (World* w = World::Current()) return w->Local<T>();
    return NoWorldLocal<T>();
}

// The same, except that a world's T starts as a copy of this thread's
// no-world T: what an app sets up before it builds its world (the prefs
// store, the SDKs, the screen size) carries into that world.
template <class T>
T& WorldLocalCarried() {
    World* w = World::Current();
    if (!w) return NoWorldLocal<T>();
    if (T* t = w->FindLocal<T>()) return *t;
    return w->Local<T>() = NoWorldLocal<T>();
}

// A static member that reads and assigns like the plain variable it was,
// while the value lives in the current world. Holds nothing itself; Tag
// tells apart two members of the same type.
template <class T, class Tag>
class WorldValue {
public:
    operator T() const { return Slot(); }
    T& Get() const { return Slot(); }
    const WorldValue& operator=(T value) const {
        Slot() = std::move(value);
        return *this;
    }

private:
    struct Key {
        T value{};
    };
    static T& Slot() { return WorldLocal<Key>().value; }
};

// The same for a Ref<T> member: the current world's one object of a kind
// (its game manager, its moving knob).
template <class T, class Tag>
class WorldRef {
public:
    T* Get() const { return Slot().Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    const WorldRef& operator=(T* object) const {
        Slot() = object;
        return *this;
    }

private:
    struct Key {
        Ref<T> ref;
    };
    static Ref<T>& Slot() { return WorldLocal<Key>().ref; }
};

}  // namespace tanglo
