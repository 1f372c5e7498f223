// Base of everything the UI draws (images, raw images, labels): a colour and
// whether touches stop on it. Touches are caught by graphics only; a control
// without one takes no touch, as on the engines screens are authored for.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tanglo {

class RectTransform;

class Graphic : public Component {
public:
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    // Changes the alpha only (fades).
    void SetAlpha(float a) { _color.a = a; }

    // Whether a touch on this graphic stops here (and goes to the controls
    // above it). Alpha does not matter: an invisible graphic still catches.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    RectTransform& rectTransform() const;
    // The colour to draw with: own colour, alpha times the canvas groups'.
    Color DrawColor() const;
    // Drawn at all: live, and its own and its groups' alpha above zero.
    bool IsVisible() const;

protected:
    void Awake() override;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

}  // namespace tanglo
