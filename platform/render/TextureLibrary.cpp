// Registered and procedural textures share one map guarded by a mutex: the
// game itself is single-threaded, but tests may render from their own
// threads and the cost is one lock per lookup per frame.
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace tanglo {

namespace {

std::mutex& LibraryMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::shared_ptr<const Texture>>& Library() {
    static std::map<std::string, std::shared_ptr<const Texture>> lib;
    return lib;
}

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

std::shared_ptr<const Texture> MakeRope() {
    // Tall and thin: only v carries the pattern; u varies a little so a
    // tube with real u coordinates shows a twist.
    constexpr int kW = 16, kH = 128;
    auto t = std::make_shared<Texture>(TextureLibrary::Rope, kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float v = (y + 0.5f) / kH + 0.25f * (x + 0.5f) / kW;
            float b = TextureLibrary::RopeStripe(v);
            t->SetPixel(x, y, {b, b, b, 1.f});
        }
    return t;
}

std::shared_ptr<const Texture> MakeWhite() {
    auto t = std::make_shared<Texture>(TextureLibrary::White, 1, 1);
    t->SetPixel(0, 0, Color::White());
    t->SetMipmaps(false);
    return t;
}

std::shared_ptr<const Texture> MakeProcedural(const std::string& name) {
    if (name == TextureLibrary::Rope) return MakeRope();
    if (name == TextureLibrary::White) return MakeWhite();
    return nullptr;
}

}  // namespace

float TextureLibrary::RopeStripe(float v) {
    float f = v - std::floor(v);
    // A band about a quarter of the repeat wide, with soft shoulders so it
    // reads as a twist of the strands rather than a painted line.
    float band = Smooth(0.05f, 0.17f, f) * (1.f - Smooth(0.3f, 0.42f, f));
    return 1.f - 0.2f * band;
}

std::shared_ptr<const Texture> TextureLibrary::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    std::lock_guard lock(LibraryMutex());
    auto& lib = Library();
    if (auto it = lib.find(name); it != lib.end()) return it->second;
    auto made = MakeProcedural(name);
    if (made) lib[name] = made;
    return made;
}

void TextureLibrary::Register(std::shared_ptr<const Texture> texture) {
    if (!texture) return;
    std::lock_guard lock(LibraryMutex());
    Library()[texture->name()] = std::move(texture);
}

void TextureLibrary::Clear() {
    std::lock_guard lock(LibraryMutex());
    Library().clear();
}

std::vector<std::string> TextureLibrary::ProceduralNames() {
    return {Rope, White};
}

}  // namespace tanglo
