// A socket's ring highlight: rings that pop in one after another, each
// fainter than the one before.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace tanglo {

class RopeSocket;
class SpriteRenderer;

class SnapVisual : public Component {
public:
    static constexpr float RingStagger = 0.05f;
    static constexpr float RingTweenTime = 0.5f;

    std::vector<Ref<SpriteRenderer>> VisualRenderers;

    void Init(RopeSocket& socket);
    void SetColor(tanglo::Color color);
    bool SetSnap(bool snapped);
    bool IsSnapped() const { return _snapped; }

private:
    bool _snapped = false;
};

}  // namespace tanglo
