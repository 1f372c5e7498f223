// A handle to a component known by an interface it implements (the ad
// service as IVideoAds): like Ref<T>, it turns null once the component is
// destroyed, but hands out the interface.
#pragma once

#include <type_traits>

#include "platform/core/Component.h"

namespace tanglo {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T> &&
                                                std::is_convertible_v<T*, I*>>>
    InterfaceRef(T* component) : _owner(component), _interface(component) {}

    // The component as I when it implements it, else an empty handle.
    static InterfaceRef Of(Component* component) {
        InterfaceRef r;
        if (auto* i = dynamic_cast<I*>(component)) {
            r._owner = component;
            r._interface = i;
        }
        return r;
    }

    I* Get() const { return _owner ? _interface : nullptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    Component* component() const { return _owner.Get(); }

private:
    Ref<Component> _owner;
    I* _interface = nullptr;
};

}  // namespace tanglo
