// Draws its node's mesh filter with a material. The shared material may be
// used by many renderers; material() gives this renderer its own copy,
// made on first use, so per-piece colour changes stay local.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MeshOverlay.h"

namespace tanglo {

class MeshRenderer : public Component {
public:
    // Drawn over whichever material is shown; materials stay as they are.
    MeshOverlay overlay;

    const MaterialPtr& sharedMaterial() const { return _shared; }
    void SetSharedMaterial(MaterialPtr m) {
        _shared = std::move(m);
        _ownsInstance = false;
    }
    // This renderer's own material instance (copied from the shared one once).
    Material& material() {
        if (!_ownsInstance) {
            _shared = _shared ? _shared->Clone() : std::make_shared<Material>("Default");
            _ownsInstance = true;
        }
        return *_shared;
    }
    bool hasOwnMaterial() const { return _ownsInstance; }
    // The material drawn with, whichever it is.
    const Material* drawnMaterial() const { return _shared.get(); }

private:
    MaterialPtr _shared;
    bool _ownsInstance = false;
};

}  // namespace tanglo
