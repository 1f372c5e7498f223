// Runs late in every frame as well as when created, since a desktop window
// being resized or a phone turning changes the screen under a level that
// is being played.
#include "game/rope/BoardCameraFit.h"

#include <algorithm>
#include <cmath>

#include "game/rope/Rope3D.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace tanglo {

Vector2 BoardCameraFit::ReferenceView() {
    return {2.f * ReferenceSize / ReferenceAspect, 2.f * ReferenceSize};
}

Vector2 BoardCameraFit::PlayHalfExtents() {
    // InputArea multiplies the full view, yet the product is already a half extent: 2.7 of 5.625
    // across.
    return Rope3D::InputArea * ReferenceView();
}

BoardCameraFit::Fit BoardCameraFit::FitFor(float aspect, float topStrip, float bottomStrip) {
    // The negated test also catches NaN, which fails every comparison.
    if (!(aspect > 0.f) || !std::isfinite(aspect)) aspect = ReferenceAspect;
    // With each strip capped at 0.3, at least 0.4 of the height stays free, so the division below
    // cannot reach zero.
    auto strip = [](float f) { return std::isfinite(f) ? std::clamp(f, 0.f, MaxStrip) : 0.f; };
    float top = strip(topStrip), bottom = strip(bottomStrip);
    Vector2 shown = PlayHalfExtents() + Vector2(PieceReach);
    Fit fit;
    // At 16:9 without strips, 3.12 * 1.778 = 5.55 beats 5.22, so width decides; strips of 0.1 and
    // 0.05 raise the height term to 6.14, which then wins.
    fit.size = std::max(shown.y / (1.f - top - bottom), shown.x * aspect);
    // The free band's centre lies size * (top - bottom) below the view's centre, so raising the
    // camera that much centres the board in it.
    fit.lift = fit.size * (top - bottom);
    return fit;
}

float BoardCameraFit::OrthographicSizeFor(float aspect) {
    return FitFor(aspect).size;
}

Vector2 BoardCameraFit::ViewFor(float aspect) {
    // Repeated here because FitFor corrects only its own copy and this method divides by aspect.
    if (!(aspect > 0.f) || !std::isfinite(aspect)) aspect = ReferenceAspect;
    float s = OrthographicSizeFor(aspect);
    return {2.f * s / aspect, 2.f * s};
}

void BoardCameraFit::Apply() {
    Camera* cam = GetComponent<Camera>();
    if (!cam) return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float top = TopStripPixels ? TopStripPixels() / h : 0.f;
    float bottom = BottomStripPixels ? BottomStripPixels() / h : 0.f;
    // A zero width or height gives ratios that FitFor replaces with its defaults.
    Fit fit = FitFor(h / w, top, bottom);
    cam->orthographicSize = fit.size;
    Vector3 at = node().localPosition();
    if (at.y != fit.lift) node().SetLocalPosition({at.x, fit.lift, at.z});
}

void BoardCameraFit::Awake() {
    Apply();
}

void BoardCameraFit::LateUpdate() {
    Apply();
}

}  // namespace tanglo
