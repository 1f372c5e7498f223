// One item of the skin shop: a card showing a skin's thumbnail, a question
// mark while the skin is locked, and the selected frame on the active one.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace tanglo {

class Button;
class Image;
class Node;

class SkinDataView : public Component {
public:
    Ref<Image> Thumbnail;
    Ref<tanglo::Button> Button;
    Ref<Node> QuestionMark;
    // The card's sprite when selected and otherwise.
    Sprite Selected;
    Sprite Default;
    // The frame round the active card; shown by Select only.
    Ref<Node> SelectedFrame;
    // The glow the random choice moves over the cards.
    Ref<Node> Highlight;

    static constexpr Color Opaque{1.f, 1.f, 1.f, 1.f};
    static constexpr Color Transparent{1.f, 1.f, 1.f, 0.5f};

    enum class ViewState { Locked, Selected, Unlocked };

    // A card under `parent`, fields wired.
    static SkinDataView& Build(Node& parent, const std::string& name);

    void Select();
    void Deselect();
    void Disable();
    void SetHighlighted(bool on);

    ViewState viewState() const { return _state; }
    static const char* ViewStateName(ViewState s);

private:
    void Show(const Sprite& sprite, Color color, bool locked);

    ViewState _state = ViewState::Locked;
    Ref<Node> _check;
};

}  // namespace tanglo
