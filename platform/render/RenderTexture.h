// Makes the camera on its node draw into a texture instead of the screen;
// UI raw images (and image sprites) that name the texture show it. This is
// how a skin shows on a preview knob inside the shop.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tanglo {

class RenderTexture : public Component {
public:
    static constexpr int MaxSide = 4096;

    // The name raw images ask for; unique among live render textures (the
    // first one found wins otherwise).
    std::string textureName;
    // Pixels; values outside 1..MaxSide are clamped when drawn.
    int width = 256;
    int height = 256;
    // What the picture starts from each frame; see-through by default so
    // the preview sits on the UI behind it.
    Color clearColor = Color::Clear();
    // A still picture (a shop thumbnail): drawn once, then kept as it is
    // until Redraw, instead of being drawn every frame. The renderer draws
    // a few stills a frame, so a batch of them takes a few frames.
    bool still = false;

    // Asks for a still picture to be drawn again on the next frame.
    void Redraw() { ++_version; }
    int version() const { return _version; }

    float aspect() const;
    // Whether it is drawn this frame: live, named and on a node with a camera.
    bool IsDrawn() const;

private:
    int _version = 0;
};

}  // namespace tanglo
