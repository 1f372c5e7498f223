// The five-star rating popup. Four or five stars send the player to the
// store page; one to three open a comment box whose text is mailed to
// support with a ticket number and a few device facts.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace tanglo {

class Button;
class Image;
class InputField;
class Text;

class RatePopup : public Component {
public:
    static constexpr int MinCommentLength = 3;
    static constexpr int TicketMin = 100000;
    static constexpr int TicketMaxExclusive = 999999;
    static constexpr float BgAlpha = 0.64f;
    static constexpr float BgFadeTime = 0.3f;
    static constexpr const char* MailFailedText = "#RateMailFailed";

    Ref<Image> Bg;
    Ref<Node> StarsPanel;
    Ref<Node> CommentPanel;
    Ref<Button> CloseButton;
    Ref<Button> RateButton;
    std::array<Ref<Button>, 5> StarButtons;
    Ref<Button> CommentSubmitButton;
    // The comment box and the label its text shows in.
    Ref<InputField> CommentField;
    Ref<Text> CommentText;
    // Shown under the comment box when the mail could not be handed over.
    Ref<Text> MessageText;

    // What the popup needs from the game: marking it rated and the level
    // index that goes into the mail.
    std::function<void()> MarkRated;
    std::function<int()> LevelIndex;

    static Color SelectedColor();
    static Color UnselectedColor();

    // The popup's template: a canvas of its own over every screen, wired
    // and set up (all stars lit, five selected).
    static Template MakeTemplate();

    // Binds the controls and lights all five stars; the template does it.
    void Setup();
    void Show(bool voluntary);
    void Hide();
    void SetOnExit(std::function<void()> action) { _onExitAction = std::move(action); }
    void ButtonClicked(int starIndex);
    void RateButtonClicked();
    void CommentButtonClicked();

    int selectedStarCount() const { return _selectedStarCount; }
    bool isVoluntary() const { return _isVoluntary; }
    bool commentPanelShown() const;

    // The mail's body as the support desk reads it.
    static std::string CommentBody(const std::string& comment, bool voluntary,
                                   float secondsSinceStart, int levelIndex, int retentionDiff,
                                   const std::string& version, const std::string& device);
    static std::string TicketSubject(int ticket, int stars);

private:
    int _selectedStarCount = 5;
    std::function<void()> _onExitAction;
    bool _isVoluntary = false;
};

}  // namespace tanglo
