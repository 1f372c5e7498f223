// The readable class name of an object (a component's "RopeVerlet"), for
// tools that show a scene: the compiler's type name, demangled, without
// the namespace.
#pragma once

#include <string>
#include <typeinfo>

namespace tanglo {

std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf(const T& object) {
    return ReadableTypeName(typeid(object));
}

}  // namespace tanglo
