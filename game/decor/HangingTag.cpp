// The texture is transparent around the string, so the screen's backdrop
// shows through; the camera looks along +z like the board's.
#include "game/decor/HangingTag.h"

#include "game/decor/AnchorSwing.h"
#include "game/decor/ChainBeads.h"
#include "game/decor/ChainTag.h"
#include "game/decor/RopeVerlet.h"
#include "game/decor/RopeVerletBridge.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"

namespace tanglo {

namespace {
constexpr int kTexturePixelsHigh = 1024;
constexpr float kTagSize = 0.9f;
}  // namespace

// Every node made here sits under one root, so the local positions below are relative to `at`, and
// showing or hiding the root does the same for camera, ropes and tag together.
Node& HangingTag::Build(World& w, const std::string& name, Vector3 at,
                        const std::string& textureName, float viewHeight, float aspect,
                        const std::string& tagSprite, Color color) {
    Node& env = w.CreateNode(name);
    env.SetPosition(at);
    Node& eye = env.CreateChild("TagCamera");
    eye.SetLocalPosition({0, 0, -3});
    auto& cam = eye.AddComponent<Camera>();
    cam.orthographic = true;
    // Orthographic size is half the visible height, so a view 9 units tall gives 4.5.
    cam.orthographicSize = viewHeight / 2;
    auto& film = eye.AddComponent<RenderTexture>();
    film.textureName = textureName;
    film.height = kTexturePixelsHigh;
    // Width follows the fixed height, so the picture is not stretched: an aspect of 0.5 gives 512
    // by 1024 pixels. A fraction of a pixel is cut off.
    film.width = static_cast<int>(kTexturePixelsHigh * aspect);

    Node& anchor = env.CreateChild(AnchorName);
    // Just inside the view's top edge: with a height of 9 the edge is at 4.5 and the anchor at
    // 4.45.
    anchor.SetLocalPosition({0, viewHeight / 2 - 0.05f, 0});
    anchor.AddComponent<AnchorSwing>();

    Node& rope = env.CreateChild(RopeName);
    auto& line = rope.AddComponent<LineRenderer>();
    line.startColor = line.endColor = color;
    auto& bridge = rope.AddComponent<RopeVerletBridge>();
    // The bridge's Awake makes no chain without a StartPoint, so this must be set before the
    // component wakes.
    bridge.StartPoint = &anchor;

    // A string of beads beside it, hanging from a second swinging anchor;
    // its verlet chain is damped, so it sways out of step with the string.
    Node& beadAnchor = env.CreateChild(BeadAnchorName);
    beadAnchor.SetLocalPosition({-0.45f, viewHeight / 2 - 0.05f, 0});
    auto& beadSwing = beadAnchor.AddComponent<AnchorSwing>();
    beadSwing.Amplitude = 0.25f;
    beadSwing.HalfPeriod = 2.1f;
    Node& beads = env.CreateChild(BeadsName);
    auto& chain = beads.AddComponent<RopeVerlet>();
    chain.StartPoint = &beadAnchor;
    chain.Dampening = 0.05f;
    auto& threaded = beads.AddComponent<ChainBeads>();
    threaded.Chain = &chain;
    threaded.BeadColor = color;
    threaded.Until = 52;

    Node& tag = env.CreateChild(TagName);
    tag.SetLocalScale({kTagSize, kTagSize, 1});
    auto& sprite = tag.AddComponent<SpriteRenderer>();
    sprite.sprite = tagSprite;
    sprite.color = color;
    tag.AddComponent<ChainTag>().Chain = &bridge;

    // Hidden only after the components are linked to each other; the caller gets the root inactive
    // and decides when to show it.
    env.SetActive(false);
    return env;
}

void ShowWhileEnabled::OnEnable() {
    // An unset Shown is passed over, here and in OnDisable.
    if (Node* n = Shown.Get()) n->SetActive(true);
}

void ShowWhileEnabled::OnDisable() {
    if (Node* n = Shown.Get()) n->SetActive(false);
}

}  // namespace tanglo
