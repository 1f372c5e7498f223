/*
 * Asks the player to confirm leaving and may open an ad while doing so. Build lays the view out
 * hidden and keeps the level callback, Init connects the two buttons, and Show activates the node
 * and then asks the callback for the level. Init must run before the buttons respond.
 */
#include "game/ui/ExitView.h"

#include "game/ui/ScreenKit.h"
#include "platform/core/Application.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tanglo {

ExitView& ExitView::Build(Node& canvas, std::function<int()> levelIndex) {
    Node& root = UIFactory::Panel(canvas, "ExitView", UIPlace::Fill());
    ExitView& view = root.AddComponent<ExitView>();
    view._levelIndex = std::move(levelIndex);
    ScreenKit::Backdrop(root);
    Node& card = ScreenKit::Card(root, "Card", {0, 60}, {860, 640}, "#ExitTitle");
    UIFactory::Picture(card, "Icon", UIPlace::At({0.5f, 1}, {0, -170}, {150, 150}), "heart",
                       UIFactory::Rgba(ScreenKit::Coral));
    UIFactory::Label(card, "Message", UIPlace::At({0.5f, 1}, {0, -340}, {760, 90}), "#ExitMessage",
                     46, UIFactory::Rgba(ScreenKit::SoftInk));
    // Staying is the friendly choice, so it is the green one on the right.
    // The buttons hang from the view itself, over the card's foot, so they
    // read "ExitView.Ensure" and "ExitView.Cancel".
    view.Ensure = &ScreenKit::PillButton(root, "Ensure", UIPlace::Center({-190, -130}, {330, 140}),
                                         "#ExitEnsure", ScreenKit::Coral);
    // The buttons are 330 wide and centred 190 to either side, which leaves 50 between them.
    view.Cancel = &ScreenKit::PillButton(root, "Cancel", UIPlace::Center({190, -130}, {330, 140}),
                                         "#ExitCancel", ScreenKit::Green);
    root.SetActive(false);
    return view;
}

void ExitView::Init() {
    if (Ensure) Ensure->onClick.AddListener([this] { ExitGame(); });
    if (Cancel) Cancel->onClick.AddListener([this] { Hide(); });
}

void ExitView::Show() {
    node().SetActive(true);
    // Without a callback the index is 0, which is below ExitAdFromLevel, so no ad opens.
    int index = _levelIndex ? _levelIndex() : 0;
    // The index is 0-based: 3, the fourth level, opens nothing, and 4, the fifth, is the first to
    // open the ad.
    if (index >= ExitAdFromLevel) Sdks::Publisher().OpenPlacement(ExitPlacement);
}

void ExitView::Hide() {
    node().SetActive(false);
}

bool ExitView::IsShown() const {
    return node().activeSelf();
}

void ExitView::ExitGame() {
    Application::Quit();
}

}  // namespace tanglo
