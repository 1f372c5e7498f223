// The beads go on the chain's own nodes, which the chain moves; they go
// with the chain when it is destroyed.
#include "game/decor/ChainBeads.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"

namespace tanglo {

void ChainBeads::LateUpdate() {
    RopeVerlet* chain = Chain.Get();
    if (_threaded || !chain || chain->Points().empty()) return;
    _threaded = true;
    const int every = Every > 0 ? Every : 1;
    const auto& points = chain->Points();
    const size_t until = std::min(points.size(), static_cast<size_t>(std::max(0, Until)));
    for (size_t i = static_cast<size_t>(every); i < until; i += static_cast<size_t>(every)) {
        Node* n = points[i].Get();
        if (!n) continue;
        n->SetLocalScale({Size, Size, 1});
        auto& bead = n->AddComponent<SpriteRenderer>();
        bead.sprite = "circle";
        bead.color = BeadColor;
    }
}

}  // namespace tanglo
