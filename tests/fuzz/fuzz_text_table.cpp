// Any bytes as the text replacement table and a text to pass through it:
// reading never fails, and no table makes a text longer than the bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/ui/FontMgr.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"

using namespace tanglo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World* world = [] {
        Debug::SetSink([](Debug::Level, const std::string&) {});
        return new World();
    }();
    // The first line is the text; the rest is the table.
    std::string all(reinterpret_cast<const char*>(data), size);
    size_t nl = all.find('\n');
    std::string text = all.substr(0, nl == std::string::npos ? all.size() : nl);
    std::string table = nl == std::string::npos ? "" : all.substr(nl + 1);

    Node& node = world->CreateNode("FontMgr");
    world->BeginBuild();
    FontMgr& mgr = node.AddComponent<FontMgr>();
    mgr.objectsInfoListText = table;
    world->EndBuild();
    std::string out = mgr.GetObjectInfoByID(text);
    if (out.size() > std::max(text.size(), FontMgr::MaxTextLength)) std::abort();
    world->Destroy(&node);
    world->StepFrame();
    return 0;
}
