// The rope and its knob are authored with the hole; its tube and collision
// tracker are made here per level so each board gets fresh ones at the
// rope's depth.
#include "game/level/RopeHole.h"

#include <string>

#include "game/level/Level.h"
#include "game/level/ThemeManager.h"
#include "game/rope/BoardHooks.h"
#include "game/rope/Rope3D.h"
#include "game/rope/Rope3DColliders.h"
#include "game/rope/Rope3DKnob.h"
#include "game/rope/Rope3DVisual.h"
#include "platform/core/Debug.h"
#include "platform/nav/NavMapComponent.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo {

namespace {

template <class T>
T* Make(World& world, const Template& t, Node& parent, float z) {
    if (!t) return nullptr;
    Node& made = world.Instantiate(t, &parent);
    // Tube and tracker use the rope's world points as their own local ones,
    // so they keep the template's placement: no turn from a replayed
    // level's holder.
    made.SetPosition({0, 0, z});
    made.SetRotation(Quaternion(1, 0, 0, 0));
    return made.GetComponentInChildren<T>();
}

}  // namespace

void RopeHole::Init(Level& level) {
    if (!Rope) {
        Debug::LogError(node().name() + ": a rope hole without its rope");
        return;
    }
    float z = Rope->node().position().z;
    _ropeVisual = Make<Rope3DVisual>(world(), VisualTemplate, node(), z);
    _ropeCollider = Make<Rope3DColliders>(world(), ColliderTemplate, node(), z);
    if (!_ropeVisual || !_ropeCollider)
        Debug::LogError(node().name() + ": the rope visual or collider template makes no " +
                        (!_ropeVisual ? "Rope3DVisual" : "Rope3DColliders"));
    if (_ropeCollider) _ropeCollider->Rope = Rope;
    Rope->ResetLine(level.Map.Get(), _ropeVisual.Get(), _ropeCollider.Get());
    node().SetName(std::string(RopeColorName(RopeColor)) + " : Rope Hole");

    BoardHooks* hooks = FindBoardHooks(world());
    if (hooks && hooks->DressKnob && Rope->Knob) hooks->DressKnob(*Rope->Knob);
    SetMaterial();
}

void RopeHole::SetMaterial() {
    BoardHooks* hooks = FindBoardHooks(world());
    ThemeManager* theme = hooks ? hooks->theme() : nullptr;
    if (!theme) {
        Debug::LogError(node().name() + ": no theme to colour the hole from");
        return;
    }
    MaterialData data = theme->GetMaterialData(RopeColor);
    if (HoleVisual) HoleVisual->SetSharedMaterial(data.BodyMaterial);
    if (data.BodyMaterial) Color = data.BodyMaterial->color();
    if (Rope) Rope->ChangeColor(Color, RopeColor);
}

}  // namespace tanglo
