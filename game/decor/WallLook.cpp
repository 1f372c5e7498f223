// The ground is read every late update but the renderers are only touched
// when its colour changed: a new stage, or a theme that came after the
// board was built.
#include "game/decor/WallLook.h"

#include <array>

#include "game/level/ThemeManager.h"
#include "game/rope/BoardHooks.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo {

namespace {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
}

Color Scaled(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1.f};
}

// The ground of the first stage: what a board looks like without a theme.
const Color kDefaultGround = ThemeManager::IntColor(0xFFE8CDFF);

}  // namespace

Color WallLook::Shade(Part part, Color ground) {
    switch (part) {
        case Part::Frame:
            return Mix(Scaled(ground, 0.8f), Color(1, 1, 1, 1), 0.08f);
        case Part::Rim:
            return Scaled(ground, 0.6f);
        case Part::Tray:
            return Mix(ground, Color(1, 1, 1, 1), 0.45f);
        case Part::Inner:
            return Scaled(ground, 0.88f);
    }
    return ground;
}

const MaterialPtr& WallLook::Material(Part part) {
    static const std::array<MaterialPtr, 4> materials = {
        std::make_shared<tanglo::Material>("WallFrame", Shade(Part::Frame, kDefaultGround)),
        std::make_shared<tanglo::Material>("WallRim", Shade(Part::Rim, kDefaultGround)),
        std::make_shared<tanglo::Material>("WallTray", Shade(Part::Tray, kDefaultGround)),
        std::make_shared<tanglo::Material>("WallInner", Shade(Part::Inner, kDefaultGround)),
    };
    return materials[static_cast<size_t>(part)];
}

void WallLook::Start() {
    Tint();
}

void WallLook::LateUpdate() {
    Tint();
}

void WallLook::Tint() {
    BoardHooks* hooks = FindBoardHooks(world());
    ThemeManager* theme = hooks ? hooks->theme() : nullptr;
    MeshRenderer* ground = theme && theme->Ground ? theme->Ground.Get() : nullptr;
    if (!ground || !ground->sharedMaterial()) return;
    Color c = ground->sharedMaterial()->color();
    if (_tinted && c.r == _ground.r && c.g == _ground.g && c.b == _ground.b) return;
    _ground = c;
    _tinted = true;
    for (MeshRenderer* r : node().GetComponentsInChildren<MeshRenderer>(true)) {
        const MaterialPtr& shared = r->sharedMaterial();
        for (Part p : {Part::Frame, Part::Rim, Part::Tray, Part::Inner})
            if (shared == Material(p) || (shared && shared->name() == Material(p)->name()))
                r->material().SetColor(Shade(p, c));
    }
}

}  // namespace tanglo
