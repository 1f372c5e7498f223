/*
 * Builds a dimmed overlay with a ring and a label, left inactive. Init must run before the ring
 * can turn, since it looks the spinner up as the root's first child; until then Show and Hide do
 * nothing. Enabling the node starts the endless turn and disabling it kills it.
 */
#include "game/flow/LoadingScreen.h"

#include "platform/ui/UIFactory.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tanglo {

LoadingScreen& LoadingScreen::Build(Node& canvas) {
    Node& root = UIFactory::Panel(canvas, "LoadingScreen", UIPlace::Fill());
    // The dim layer is the screen's own picture: the spinner has to be the
    // first child.
    Image& dim = root.AddComponent<Image>();
    dim.SetShape("roundedRect");
    dim.SetShapeParam("cornerRadius", 0.f);
    dim.SetColor(UIFactory::Rgba(0x000000B4));
    LoadingScreen& screen = root.AddComponent<LoadingScreen>();

    Image& spinner = UIFactory::Picture(root, "Spinner", UIPlace::Center({0, 40}, {180, 180}),
                                        "ring", Color::White());
    spinner.SetShapeParam("thickness", 18.f);
    spinner.SetType(ImageType::Filled);
    spinner.SetFillMethod(FillMethod::Radial360);
    // Three quarters of the ring, 270 degrees: a full one would look still while turning.
    spinner.SetFillAmount(0.75f);
    UIFactory::Label(root, "Label", UIPlace::Center({0, -140}, {600, 100}), "#Loading", 56,
                     Color::White());
    root.SetActive(false);
    return screen;
}

void LoadingScreen::Init() {
    _loadingImageNode = node().childCount() > 0 ? node().GetChild(0) : nullptr;
}

void LoadingScreen::Show() {
    Node* spinner = _loadingImageNode.Get();
    if (!spinner) return;
    // Show may run twice in a row; without this a second endless turn would stack on the first.
    Tweens::Kill(*spinner);
    // A full 360 degrees at linear speed, 180 a second, so each restart joins without a jump.
    Tweens::Rotate(*spinner, {0, 0, 360}, TurnTime, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

void LoadingScreen::Hide() {
    if (Node* spinner = _loadingImageNode.Get()) Tweens::Kill(*spinner);
}

}  // namespace tanglo
