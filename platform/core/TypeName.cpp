// The Itanium ABI's demangler is there on every compiler the game is built
// with (g++, clang, emscripten); a name it cannot read is shown as it is.
#include "platform/core/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace tanglo {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : type.name();
    // Only the outer namespaces: a nested class keeps its owner.
    for (const char* ns : {"tanglo::Tweens::", "tanglo::"})
        if (name.rfind(ns, 0) == 0) name = name.substr(std::char_traits<char>::length(ns));
    return name;
}

}  // namespace tanglo
