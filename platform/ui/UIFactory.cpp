/*
 * Builds each widget as a new child node: first a placed rectangle, then the component that draws
 * it, then, for controls, the component that takes input. The helpers stack: a button or input
 * field starts as a picture, and pictures and labels start as a panel. A control is tied to its
 * picture by SetTargetGraphic, and that picture is the part that catches touches.
 */
#include "platform/ui/UIFactory.h"

#include <algorithm>

#include "platform/core/MiscExtensions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tanglo {

Color UIFactory::Rgba(uint32_t packed) {
    return MiscExtensions::ToColor(packed).ToColor();
}

Node& UIFactory::Panel(Node& parent, std::string name, const UIPlace& place) {
    Node& n = parent.CreateChild(std::move(name));
    RectTransform::Ensure(n).Set(place.anchorMin, place.anchorMax, place.pivot, place.position,
                                 place.size);
    return n;
}

Image& UIFactory::Picture(Node& parent, std::string name, const UIPlace& place, std::string shape,
                          Color color, bool catchesTouches) {
    Node& n = Panel(parent, std::move(name), place);
    Image& image = n.AddComponent<Image>();
    image.SetShape(std::move(shape));
    image.SetColor(color);
    image.SetRaycastTarget(catchesTouches);
    return image;
}

Text& UIFactory::Label(Node& parent, std::string name, const UIPlace& place, std::string text,
                       int fontSize, Color color, TextAnchor alignment) {
    Node& n = Panel(parent, std::move(name), place);
    Text& label = n.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

Button& UIFactory::MakeButton(Node& parent, std::string name, const UIPlace& place,
                              std::string shape, Color color) {
    // The face must be a raycast target: the raycaster skips graphics that are not, so presses
    // would fall through to whatever lies behind.
    Image& face = Picture(parent, std::move(name), place, std::move(shape), color, true);
    // The shape is read back from the face because the argument was moved away above. The radius
    // is 30% of the shorter side, so 300 x 100 gives 30. It comes from place.size, not the
    // laid-out rectangle: a UIPlace::Fill() button has size 0 and gets radius 0.
    if (face.shape() == "roundedRect")
        face.SetShapeParam("cornerRadius", std::min(place.size.x, place.size.y) * 0.3f);
    Button& button = face.node().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    return button;
}

InputField& UIFactory::MakeInputField(Node& parent, std::string name, const UIPlace& place,
                                      std::string placeholder, int fontSize, bool multiLine) {
    Image& box = Picture(parent, std::move(name), place, "roundedRect", Rgba(0xFFFFFFFF), true);
    // Same 30% rule, capped at 28: a box 60 high gets 18, one 200 high gets 28 rather than 60.
    box.SetShapeParam("cornerRadius", std::min(28.f, std::min(place.size.x, place.size.y) * 0.3f));
    InputField& field = box.node().AddComponent<InputField>();
    field.SetTargetGraphic(&box);
    field.SetMultiLine(multiLine);
    // Grows with the font but stays at least 16: font size 40 gives 24, font size 20 gives 16
    // rather than 12.
    float inset = std::max(16.f, static_cast<float>(fontSize) * 0.6f);
    Text& label = Label(box.node(), "Text", UIPlace::Fill(), "", fontSize, field.textColor,
                        multiLine ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft);
    auto& rt = label.rectTransform();
    // The label fills the box, so positive min and negative max offsets pull its edges inward. Top
    // and bottom use 0.6 of the side inset: 24 at the sides means 14.4 above and below.
    rt.SetOffsetMin({inset, inset * 0.6f});
    rt.SetOffsetMax({-inset, -inset * 0.6f});
    // A child of the label, so it is placed relative to the text area. It leaves catchesTouches
    // false, as labels do, so a tap on the text or caret lands on the box.
    Image& caret = Picture(label.node(), "Caret", UIPlace::Center({0, 0}, {4, 4}), "roundedRect",
                           Rgba(0x3A7BD5FF));
    field.SetTextComponent(&label);
    field.SetCaret(&caret);
    field.SetPlaceholder(std::move(placeholder));
    return field;
}

}  // namespace tanglo
