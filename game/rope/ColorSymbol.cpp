// The symbol follows its piece every frame rather than being parented in
// place: a knob's body turns with its skin and moves toward the camera, and
// a turned board would turn the symbol upside down.
#include "game/rope/ColorSymbol.h"

#include <algorithm>

#include "game/rope/ColorMarks.h"
#include "game/rope/SymbolMode.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace tanglo {

namespace {
// Toward the camera from the piece's top, so the piece's face never hides it.
constexpr float kAboveTop = 0.012f;
}  // namespace

void ColorSymbol::Awake() {
    _sprite = GetComponent<SpriteRenderer>();
    if (!_sprite) _sprite = &node().AddComponent<SpriteRenderer>();
    ColorSymbolSprite look = ColorMarks::Sprite(ColorMarks::For(Color).symbol);
    _sprite->sprite = look.sprite;
    _sprite->shapeParam = look.param;
    _degrees = look.degrees;
    _scale = look.scale;
    Place();
}

void ColorSymbol::LateUpdate() {
    Place();
}

void ColorSymbol::Place() {
    if (!_sprite) return;
    bool shown = SymbolsShown(world());
    MeshRenderer* piece = Piece.Get();
    if (piece && !piece->isActiveAndEnabled()) shown = false;
    _sprite->SetEnabled(shown);
    for (const Ref<SpriteRenderer>& cover : Covers)
        if (cover) cover->SetEnabled(!shown);
    if (!shown) return;
    Vector3 at = node().position();
    if (piece) {
        Node& p = piece->node();
        at = p.position();
        if (auto* filter = piece->GetComponent<MeshFilter>(); filter && filter->mesh()) {
            const Mesh& m = *filter->mesh();
            Matrix4 model = p.localToWorldMatrix();
            float top = 1e30f;
            for (int k = 0; k < 8; ++k) {
                Vector3 c{(k & 1) ? m.boundsMax.x : m.boundsMin.x,
                          (k & 2) ? m.boundsMax.y : m.boundsMin.y,
                          (k & 4) ? m.boundsMax.z : m.boundsMin.z};
                top = std::min(top, (model * Vector4(c, 1.f)).z);
            }
            at.z = top - kAboveTop - Lift;
        }
        if (const Material* look = piece->drawnMaterial())
            _sprite->color = ColorMarks::InkOn(look->color());
    }
    node().SetPosition(at);
    node().SetRotation(glm::angleAxis(glm::radians(_degrees), Vector3(0.f, 0.f, 1.f)));
    node().SetLocalScale({Size * _scale.x, Size * _scale.y, 1.f});
}

}  // namespace tanglo
