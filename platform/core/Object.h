// Base of everything the world owns (nodes and components), and the Ref<T>
// handle that game code keeps instead of raw pointers: it turns false as
// soon as its object is destroyed, even before the memory is reclaimed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tanglo {

// Shared between an object and all Refs to it; outlives the object.
struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return _id; }
    // True once Destroy has taken effect for the game.
    bool IsDestroyed() const { return !_life->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

protected:
    void MarkDestroyed() { _life->alive = false; }

private:
    uint64_t _id;
    std::shared_ptr<ObjectLife> _life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : _ptr(obj), _life(obj ? obj->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.RawUnchecked()), _life(other.LifeHandle()) {}

    bool Alive() const { return _ptr && _life && _life->alive; }
    explicit operator bool() const { return Alive(); }
    // Null once the object is destroyed.
    T* Get() const { return Alive() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Identity comparisons keep working after destruction (sets of Refs).
    bool operator==(const Ref& o) const { return _ptr == o._ptr; }
    bool operator==(const T* o) const { return _ptr == o; }
    bool operator<(const Ref& o) const { return _ptr < o._ptr; }

    T* RawUnchecked() const { return _ptr; }
    const std::shared_ptr<ObjectLife>& LifeHandle() const { return _life; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

struct RefHash {
    template <class T>
    size_t operator()(const Ref<T>& r) const {
        return std::hash<const void*>()(r.RawUnchecked());
    }
};

}  // namespace tanglo
