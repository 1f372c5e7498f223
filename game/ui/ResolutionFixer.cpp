/*
 * Sizes the node's rectangle once in Awake from the screen's height / width, then passes that
 * ratio on to choose the canvas scaler's match.
 */
#include "game/ui/ResolutionFixer.h"

#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace tanglo {

void ResolutionFixer::Awake() {
    float aspect = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
    RectTransform& rect = RectTransform::Ensure(node());
    if (aspect - TallAspect > TallMargin) {
        // The main canvas gives up the strip; other rectangles reach into it.
        float sign = IsMainCanvas ? -1.f : 1.f;
        rect.SetSizeDelta({0, sign * TallTrim});
        // Moving by half the size change keeps the bottom edge of a stretched, centre-pivoted
        // rectangle in place: -75 in height and -37.5 in position lower only the top.
        rect.SetAnchoredPosition({0, sign * TallTrim * 0.5f});
    } else {
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
    }
    SetCanvasScaleMatch(aspect);
}

void ResolutionFixer::SetCanvasScaleMatch(float aspectRatio) {
    if (!IsMainCanvas) return;
    CanvasScaler* scaler = GetComponentInParent<CanvasScaler>();
    if (!scaler) {
        Debug::LogWarning("ResolutionFixer: " + node().Path() + " has no canvas scaler to match");
        return;
    }
    // 1080 by 1920 gives 1.78 and the phone match; 1536 by 2048 gives 1.33 and the tablet one.
    scaler->SetMatchWidthOrHeight(aspectRatio > PhoneAspect ? _mobileCanvasScaleMatch
                                                            : _tabletCanvasScaleMatch);
}

}  // namespace tanglo
