// Where a rope ends: shows the ring highlight while a knob of its colour
// is inside, and pins a released rope one frame later unless a wall pin of
// that colour is not yet correctly touched.
#pragma once

#include "game/rope/RopeColor.h"
#include "platform/core/Component.h"
#include "platform/core/WorldLocal.h"

namespace tanglo {

class BoxCollider;
class Rope3D;
class SnapVisual;
class ThemeManager;

class RopeSocket : public Component {
public:
    static constexpr tanglo::Color RefuseRed{1, 0, 0, 1};

    tanglo::RopeColor SocketColor = tanglo::RopeColor::Red;
    Ref<Node> Visual;
    Ref<Node> PinPoint;
    Ref<tanglo::SnapVisual> SnapVisual;
    Ref<Rope3D> PinnedRope;
    tanglo::Color Color{0, 0, 0, 0};

    void Init();
    void SetMaterialColor();
    bool IsSnapped() const;
    void SetSnap(bool snapped, Rope3D* pulledRope);
    void PinRope(Rope3D* rope);
    Rope3D* UnpinRope();
    void SetDefaultSnapColor();
    void CheckState(int untouchedPinCount);
    // The snapping area the drag controller tests the knob against.
    BoxCollider* SnapArea() const;

private:
    // The world's theme, looked up once per game for all its sockets.
    struct ThemeTag {};
    static inline const WorldRef<ThemeManager, ThemeTag> _themeManager{};
};

}  // namespace tanglo
