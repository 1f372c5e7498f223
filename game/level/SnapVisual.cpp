// Ring steps read _snapped when they start and end rather than when they
// were scheduled, so reversing mid-animation leaves every ring in the
// latest state.
#include "game/level/SnapVisual.h"

#include "game/level/RopeSocket.h"
#include "game/rope/BoardHooks.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/CorvelScheduler.h"
#include "platform/tween/Tweens.h"

namespace tanglo {

void SnapVisual::Init(RopeSocket& socket) {
    SetColor(socket.Color);
    for (auto& ring : VisualRenderers) {
        if (!ring) continue;
        // Rings start at zero scale so the first snap grows them from nothing, and disabled so an
        // unlit socket draws none.
        ring->node().SetLocalScale(Vector3(0.f));
        ring->SetEnabled(false);
    }
}

void SnapVisual::SetColor(tanglo::Color color) {
    const float n = static_cast<float>(VisualRenderers.size());
    for (size_t i = 0; i < VisualRenderers.size(); ++i) {
        if (!VisualRenderers[i]) continue;
        // Dividing by n + 1 keeps the fade below 1. With three rings and alpha 1 the fades are
        // 0.25, 0.5 and 0.75, leaving alphas of 0.75, 0.5 and 0.25. An empty slot still counts, so
        // the other rings keep their shades.
        float fade = (static_cast<float>(i) + 1.f) / (n + 1.f);
        VisualRenderers[i]->color = {color.r, color.g, color.b, color.a - fade};
    }
}

bool SnapVisual::SetSnap(bool snapped) {
    // The return value tells RopeSocket whether anything changed; on false it skips the pin check
    // and the recolouring.
    if (snapped == _snapped) return false;
    _snapped = snapped;
    if (snapped)
        if (BoardHooks* hooks = FindBoardHooks(world())) hooks->SocketLit.Invoke();
    const Vector3 target = snapped ? Vector3(1.f) : Vector3(0.f);
    Ref<SnapVisual> self = this;
    for (size_t i = 0; i < VisualRenderers.size(); ++i) {
        Ref<SpriteRenderer> ring = VisualRenderers[i];
        // Ring i waits i * 0.05 seconds, so the third starts at 0.1 and settles at 0.6. Self and
        // ring are tested when the delay ends because either may be gone by then.
        CorvelScheduler::RunDelayed(*this, static_cast<float>(i) * RingStagger,
                                    [self, ring, target] {
                                        if (!self || !ring) return;
                                        Node& n = ring->node();
                                        // A tween from the opposite snap may still be running on
                                        // this ring, and two at once would fight over its scale.
                                        Tweens::Kill(n);
                                        Tweens::Scale(n, target, RingTweenTime)
                                            .SetEase(Ease::OutBack)
                                            .OnStart([self, ring] {
                                                if (self && ring && self->_snapped)
                                                    ring->SetEnabled(true);
                                            })
                                            .OnComplete([self, ring] {
                                                // The ring is hidden only once it has shrunk, so the
                                                // way out is seen as well as the way in.
                                                if (self && ring && !self->_snapped)
                                                    ring->SetEnabled(false);
                                            });
                                    });
    }
    return true;
}

}  // namespace tanglo
