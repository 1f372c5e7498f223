// The card keeps its tint and sprite in one place (Show), so the three
// states can never leave a question mark over a thumbnail or a frame round
// a locked skin.
#include "game/rewards/SkinDataView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace tanglo {

namespace {

// Reference units; the grid sets the card's own size.
constexpr float kFrameWidth = 12.f;

// Stretches over the parent and pulls in each side by `by`; a negative value grows it instead. On
// a 300 unit card, 18 gives 264 across and -12 gives 324.
UIPlace Inset(float by) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * by, -2 * by}};
}

}  // namespace

// Wires every reference before the closing Disable, which relies on them to bring the new card to
// its locked look. Siblings made later are drawn over earlier ones, so the order of creation
// matters.
SkinDataView& SkinDataView::Build(Node& parent, const std::string& name) {
    Node& root = UIFactory::Panel(parent, name, UIPlace::Center({0, 0}, {300, 300}));
    SkinDataView& view = root.AddComponent<SkinDataView>();

    // Made before the card, which covers its middle and leaves a 12 unit border showing.
    Image& frame = UIFactory::Picture(root, "SelectedFrame", Inset(-kFrameWidth), "roundedRect",
                                      UIFactory::Rgba(0xFFD54AFF));
    frame.SetShapeParam("cornerRadius", 48.f);
    view.SelectedFrame = &frame.node();

    // Behind the card: a warm glow and a bright rim round it.
    Node& highlight = UIFactory::Panel(root, "Highlight", UIPlace::Fill());
    UIFactory::Picture(highlight, "Glow", Inset(-70.f), "glow", UIFactory::Rgba(0xFFE36BFF));
    UIFactory::Picture(highlight, "Rim", Inset(-kFrameWidth), "roundedRect",
                       UIFactory::Rgba(0xFFF6C2FF))
        .SetShapeParam("cornerRadius", 48.f);
    // Only SetHighlighted turns this on; the three state methods leave it alone.
    highlight.SetActive(false);
    view.Highlight = &highlight;

    Image& card =
        UIFactory::Picture(root, "Card", UIPlace::Fill(), "roundedRect", Color::White(), true);
    card.SetShapeParam("cornerRadius", 40.f);
    card.SetShapeParam("lip", 10.f);
    // The member named Button hides the class inside SkinDataView, hence the full name here. The
    // card must be the target graphic, since Show finds the image to tint through it.
    tanglo::Button& button = root.AddComponent<tanglo::Button>();
    button.SetTargetGraphic(&card);
    view.Button = &button;
    // Both states use the same shape, so on a built card they differ by tint, frame and tick.
    view.Selected = Sprite::Shape("roundedRect");
    view.Default = Sprite::Shape("roundedRect");

    Image& thumb = UIFactory::Picture(card.node(), "Thumbnail", Inset(18.f), "", Color::White());
    thumb.SetPreserveAspect(true);
    view.Thumbnail = &thumb;

    Node& question = UIFactory::Panel(card.node(), "QuestionMark", UIPlace::Fill());
    UIFactory::Picture(question, "Disc", UIPlace::Center({0, 0}, {150, 150}), "circle",
                       UIFactory::Rgba(0x00000030));
    UIFactory::Label(question, "Mark", UIPlace::Center({0, 4}, {150, 150}), "?", 110,
                     Color::White());
    view.QuestionMark = &question;

    // After the card, so it sits on the card's corner.
    Image& check = UIFactory::Picture(root, "Check", UIPlace::At({1, 1}, {-4, -4}, {76, 76}),
                                      "circle", UIFactory::Rgba(0x4CD964FF));
    check.SetShapeParam("outline", 5.f);
    UIFactory::Picture(check.node(), "Tick", UIPlace::Center({0, 0}, {44, 44}), "check",
                       Color::White());
    check.node().SetActive(false);
    view._check = &check.node();

    // Hides the frame and tick, which were wired above, and shows the question mark in place of
    // the thumbnail.
    view.Disable();
    return view;
}

// Leaves _state, the frame and the tick to the callers. References may be empty, and a target
// graphic that is not an Image is left untouched while the button still takes the lock.
void SkinDataView::Show(const Sprite& sprite, Color color, bool locked) {
    if (tanglo::Button* button = Button.Get()) {
        if (auto* face = dynamic_cast<Image*>(button->targetGraphic())) {
            face->SetSprite(sprite);
            face->SetColor(color);
        }
        button->SetInteractable(!locked);
    }
    if (QuestionMark) QuestionMark->SetActive(locked);
    if (Thumbnail) Thumbnail->node().SetActive(!locked);
}

// The selected card stays clickable, as only a locked one turns its button off.
void SkinDataView::Select() {
    Show(Selected, Opaque, false);
    _state = ViewState::Selected;
    if (SelectedFrame) SelectedFrame->SetActive(true);
    if (_check) _check->SetActive(true);
}

// Also the way out of the locked look: it brings back the thumbnail and the button, with the card
// at half opacity.
void SkinDataView::Deselect() {
    Show(Default, Transparent, false);
    _state = ViewState::Unlocked;
    if (SelectedFrame) SelectedFrame->SetActive(false);
    if (_check) _check->SetActive(false);
}

void SkinDataView::Disable() {
    Show(Default, Transparent, true);
    _state = ViewState::Locked;
    if (SelectedFrame) SelectedFrame->SetActive(false);
    if (_check) _check->SetActive(false);
}

// Independent of the view state, so a locked card can glow and stays locked when the glow moves
// on.
void SkinDataView::SetHighlighted(bool on) {
    if (Highlight) Highlight->SetActive(on);
}

const char* SkinDataView::ViewStateName(ViewState s) {
    switch (s) {
        case ViewState::Locked:
            return "locked";
        case ViewState::Selected:
            return "selected";
        case ViewState::Unlocked:
            return "unlocked";
    }
    // A value outside the enum reads as locked, the state a view starts in.
    return "locked";
}

}  // namespace tanglo
