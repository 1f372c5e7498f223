/*
 * Builds the shared pieces of the secondary screens from UIFactory calls. Each function adds its
 * nodes under the given parent and returns a reference, so callers can place more on a card or
 * bind a button. No state is kept between calls.
 */
#include "game/ui/ScreenKit.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tanglo {

Image& ScreenKit::Backdrop(Node& parent, uint32_t color) {
    return UIFactory::Picture(parent, "Backdrop", UIPlace::Backdrop(), "rect",
                              UIFactory::Rgba(color), true);
}

Node& ScreenKit::Card(Node& parent, const std::string& name, Vector2 position, Vector2 size,
                      const std::string& title) {
    Image& card = UIFactory::Picture(parent, name, UIPlace::Center(position, size), "roundedRect",
                                     Color::White(), true);
    card.SetShapeParam("cornerRadius", 56.f);
    card.SetShapeParam("lip", 14.f);
    // An empty title adds no label. Otherwise the label is 80 narrower than the card, 40 on each
    // side: 840 on a card 920 wide.
    if (!title.empty())
        UIFactory::Label(card.node(), "Title", UIPlace::At({0.5f, 1}, {0, -40}, {size.x - 80, 110}),
                         title, 68, UIFactory::Rgba(Ink));
    return card.node();
}

Button& ScreenKit::PillButton(Node& parent, const std::string& name, const UIPlace& place,
                              const std::string& label, uint32_t color, int fontSize) {
    Button& button =
        UIFactory::MakeButton(parent, name, place, "roundedRect", UIFactory::Rgba(color));
    if (auto* face = button.GetComponent<Image>()) face->SetShapeParam("lip", 10.f);
    UIFactory::Label(button.node(), "Label", UIPlace::Fill(), label, fontSize, Color::White());
    return button;
}

Button& ScreenKit::CloseButton(Node& parent, const std::string& name, const UIPlace& place) {
    Button& button = UIFactory::MakeButton(parent, name, place, "circle", UIFactory::Rgba(Mist));
    // The cross takes 45% of the shorter side, 58.5 on a 130 by 130 button. This reads place.size
    // as the real size, so the place should not be a stretched one.
    float side = std::min(place.size.x, place.size.y) * 0.45f;
    UIFactory::Picture(button.node(), "Icon", UIPlace::Center({0, 0}, {side, side}), "close",
                       UIFactory::Rgba(SoftInk));
    return button;
}

}  // namespace tanglo
