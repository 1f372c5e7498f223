// Colours a wall from the stage's ground colour, so frames follow the
// theme as the ground changes every ten levels: the frame a deeper shade
// of the ground, its rim deeper still, the tray under the board lighter.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace tanglo {

class WallLook : public Component {
public:
    enum class Part { Frame, Rim, Tray, Inner };

    // The shared material each part is authored with (the look without a
    // theme around, as tools and tests see it).
    static const MaterialPtr& Material(Part part);
    // The shade of a part over a ground of that colour.
    static Color Shade(Part part, Color ground);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Tint();
    Color _ground{0, 0, 0, 0};
    bool _tinted = false;
};

}  // namespace tanglo
