// A comment counts as sent only once the mail plugin took it: a failing
// plugin leaves the popup open with a short message and the game unrated,
// so the player is asked again rather than silently lost.
#include "game/ui/RatePopup.h"

#include <charconv>

#include "game/native/Mail.h"
#include "game/rope/BoardCameraFit.h"
#include "game/ui/AutoRegisterFont.h"
#include "game/ui/FontMgr.h"
#include "game/ui/ScreenKit.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/MiscExtensions.h"
#include "platform/core/NumberText.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/sdk/BuildSettings.h"
#include "platform/sdk/IPhoneBridge.h"
#include "platform/sdk/IUrlOpener.h"
#include "platform/sdk/Sdks.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace tanglo {

namespace {

// Above the game's screens, below the ad overlay.
constexpr int kPopupSortOrder = 50;

std::string FloatText(float v) {
    return NumberText::Shortest(v);
}

// Gives null for an unset button as well as for one without an image, so callers need a single
// test.
Image* FaceOf(const Ref<Button>& b) {
    return b ? b->GetComponent<Image>() : nullptr;
}

}  // namespace

Color RatePopup::SelectedColor() {
    return MiscExtensions::ToColor(0xFFC55FFFu).ToColor();
}

Color RatePopup::UnselectedColor() {
    return MiscExtensions::ToColor(0xB8D8DDFFu).ToColor();
}

// The lambda captures nothing, so each call builds a separate popup under the given parent. The
// order inside matters: controls are created and stored in the popup's fields, Setup binds them,
// and only then are the labels registered.
Template RatePopup::MakeTemplate() {
    return [](World& world, Node* parent) -> Node& {
        Node& root = world.CreateNode("RatePopup", parent);
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.SetSortOrder(kPopupSortOrder);
        // Kept to the game's column in a wide window, as the game's own
        // screens are: across the whole width it grew past the window's
        // height. The dimming still covers everything.
        canvas.SetMaxWidthOverHeight(BoardCameraFit::ColumnWidthOverHeight);
        root.AddComponent<CanvasScaler>();
        RatePopup& popup = root.AddComponent<RatePopup>();
        Color soft = UIFactory::Rgba(ScreenKit::SoftInk);

        Image& bg =
            UIFactory::Picture(root, "Bg", UIPlace::Backdrop(), "rect", Color::Black(), true);
        // Starts at its final dimming; Show drops it to zero and fades it back up to the same
        // value.
        bg.SetAlpha(BgAlpha);
        popup.Bg = &bg;

        Node& stars = ScreenKit::Card(root, "StarsPanel", {0, 80}, {920, 760}, "#RateTitle");
        UIFactory::Label(stars, "Message", UIPlace::At({0.5f, 1}, {0, -150}, {820, 80}),
                         "#RateMessage", 44, soft);
        Node& row = UIFactory::Panel(stars, "Star", UIPlace::At({0.5f, 1}, {0, -270}, {800, 170}));
        for (int i = 0; i < 5; ++i) {
            // Centres run from (0 - 2) * 158 = -316 to 316, which leaves 8 units between stars 150
            // wide and fits the row's 800. Nodes are named "1" to "5" while the array and the
            // click handler count from 0.
            Button& star = UIFactory::MakeButton(row, std::to_string(i + 1),
                                                 UIPlace::Center({(i - 2) * 158.f, 0}, {150, 150}),
                                                 "star", SelectedColor());
            star.GetComponent<Image>()->SetShapeParam("outline", 5.f);
            popup.StarButtons[static_cast<size_t>(i)] = &star;
        }
        popup.RateButton =
            &ScreenKit::PillButton(stars, "RateButton", UIPlace::At({0.5f, 0}, {0, 70}, {480, 150}),
                                   "#RateSubmit", ScreenKit::Green, 62);
        popup.StarsPanel = &stars;

        Node& comment =
            ScreenKit::Card(root, "CommentPanel", {0, 200}, {920, 900}, "#CommentTitle");
        UIFactory::Label(comment, "Message", UIPlace::At({0.5f, 1}, {0, -150}, {820, 80}),
                         "#CommentMessage", 42, soft);
        InputField& field = UIFactory::MakeInputField(
            comment, "CommentField", UIPlace::At({0.5f, 1}, {0, -250}, {820, 340}), "", 44, true);
        // The field shows its placeholder itself, so it gets the table's
        // wording rather than the key.
        field.SetPlaceholder(FontMgr::Instance()
                                 ? FontMgr::Instance()->GetObjectInfoByID("#CommentPlaceholder")
                                 : "Tell us here...");
        field.SetCharacterLimit(500);
        if (auto* box = field.GetComponent<Image>())
            box->SetColor(UIFactory::Rgba(ScreenKit::Mist));
        popup.CommentField = &field;
        // The field's own text component, kept as the fallback CommentButtonClicked reads when the
        // field is gone.
        popup.CommentText = field.textComponent();
        Text& message =
            UIFactory::Label(comment, "MessageText", UIPlace::At({0.5f, 0}, {0, 215}, {820, 70}),
                             "", 38, UIFactory::Rgba(ScreenKit::Coral));
        message.node().SetActive(false);
        popup.MessageText = &message;
        popup.CommentSubmitButton = &ScreenKit::PillButton(
            comment, "CommentSubmitButton", UIPlace::At({0.5f, 0}, {0, 60}, {480, 140}),
            "#CommentSubmit", ScreenKit::Green, 60);
        // Starts hidden; RateButtonClicked swaps it in for the stars card.
        comment.SetActive(false);
        popup.CommentPanel = &comment;

        // Top-right of the screen, clear of both cards.
        popup.CloseButton = &ScreenKit::CloseButton(root, "CloseButton",
                                                    UIPlace::At({1, 1}, {-50, -60}, {130, 130}));
        // Has to follow the assignments above: Setup skips an unset control without a word, so one
        // stored later would get no listener.
        popup.Setup();
        // Made after the screens were set up, so its labels meet the text
        // table here.
        AutoRegsterFont::Regster(root);
        return root;
    };
}

// Adds listeners without removing earlier ones, so it should run once per popup. The lambdas hold
// a plain `this`, which relies on the buttons living in the popup's own node tree.
void RatePopup::Setup() {
    for (int i = 0; i < 5; ++i) {
        const Ref<Button>& star = StarButtons[static_cast<size_t>(i)];
        if (Image* face = FaceOf(star)) face->SetColor(SelectedColor());
        // `i` is captured by value, so each star keeps its own index after the loop ends.
        if (star) star->onClick.AddListener([this, i] { ButtonClicked(i); });
    }
    if (CloseButton) CloseButton->onClick.AddListener([this] { Hide(); });
    if (RateButton) RateButton->onClick.AddListener([this] { RateButtonClicked(); });
    if (CommentSubmitButton)
        CommentSubmitButton->onClick.AddListener([this] { CommentButtonClicked(); });
    _selectedStarCount = 5;
}

// Records whether the player asked for the popup, which later goes into the mail, then fades the
// dimming in. The flag is stored before the early return, so it holds even without a background.
void RatePopup::Show(bool voluntary) {
    _isVoluntary = voluntary;
    Image* bg = Bg.Get();
    if (!bg) return;
    bg->SetAlpha(0.f);
    // The tween's callbacks go through a Ref and test it on each use, since the image may be gone
    // while the fade still runs.
    Ref<Image> ref = bg;
    Tweens::Fade(
        *bg, [ref] { return ref ? ref->color() : Color::Clear(); },
        [ref](Color c) {
            if (ref) ref->SetColor(c);
        },
        BgAlpha, BgFadeTime);
}

// The shared way out for the close button, a store rating and a sent comment. The field loses
// focus while its node is still active, and the exit action comes last so that it finds the popup
// already closed.
void RatePopup::Hide() {
    if (CommentField) CommentField->Blur();
    node().SetActive(false);
    if (_onExitAction) _onExitAction();
}

void RatePopup::ButtonClicked(int starIndex) {
    if (starIndex < 0 || starIndex > 4) return;
    _selectedStarCount = starIndex + 1;
    // Lights every star up to the tapped one. Tapping the third gives index 2: the count becomes
    // 3, faces 0 to 2 are lit and faces 3 and 4 are greyed.
    for (int k = 0; k < 5; ++k)
        if (Image* face = FaceOf(StarButtons[static_cast<size_t>(k)]))
            face->SetColor(k <= starIndex ? SelectedColor() : UnselectedColor());
}

bool RatePopup::commentPanelShown() const {
    // Reads the card's own flag, so it stays true after Hide if the comment card was open.
    return CommentPanel && CommentPanel->activeSelf();
}

void RatePopup::RateButtonClicked() {
    // The count starts at 5 and ButtonClicked stores 1 to 5, so zero is only guarded against here.
    if (_selectedStarCount == 0) return;
    if (_selectedStarCount >= 4) {
        // Comes before the address lookup: a high rating counts even if no store page is
        // configured.
        if (MarkRated) MarkRated();
        // The phone's store app reads market addresses; a desktop has no
        // store app, so it gets the store's web page.
        BuildSettings build = BuildSettings::LoadOrEmpty();
        std::string url = Sdks::Phone().IsAndroid() ? build.StorePageUrl() : build.storePageWebUrl;
        if (url.empty())
            Debug::LogWarning("RatePopup: the build settings name no store page to open");
        else
            Sdks::UrlOpener().Open(url);
        Hide();
        return;
    }
    // Three stars or fewer: nothing is marked as rated yet, so closing the popup from here leaves
    // the game unrated.
    if (StarsPanel) StarsPanel->SetActive(false);
    if (CommentPanel) CommentPanel->SetActive(true);
    if (CommentField) CommentField->Focus();
}

std::string RatePopup::CommentBody(const std::string& comment, bool voluntary,
                                   float secondsSinceStart, int levelIndex, int retentionDiff,
                                   const std::string& version, const std::string& device) {
    const char* nl = "\n";
    std::string body;
    body += comment + nl;
    body += nl;
    body += nl;
    body += std::string(voluntary ? "1" : "0") + "-" + FloatText(secondsSinceStart) + "-" +
            std::to_string(levelIndex) + nl;
    body += std::to_string(retentionDiff) + "-" + version + "-" + device + nl;
    return body;
}

// The "0" pads a one-digit star count to two places: ticket 123456 with 2 stars reads "T12345602".
std::string RatePopup::TicketSubject(int ticket, int stars) {
    return "Tanglo (TicketId: T" + std::to_string(ticket) + "0" + std::to_string(stars) + ")";
}

void RatePopup::CommentButtonClicked() {
    InputField* field = CommentField.Get();
    std::string comment = field ? field->text() : (CommentText ? CommentText->text() : "");
    // Without the field the length is counted in bytes, so a character stored as several bytes
    // counts more than once.
    int length = field ? field->Length() : static_cast<int>(comment.size());
    // Two characters are refused and three pass; a refusal is only logged and the popup stays as
    // it is.
    if (comment.empty() || length < MinCommentLength) {
        Debug::Log("It was empty or null");
        return;
    }
    // An unset LevelIndex sends 0, and a retention value that was never stored sends -1.
    std::string body =
        CommentBody(comment, _isVoluntary, Time::realtimeSinceStartup(),
                    LevelIndex ? LevelIndex() : 0, PlayerPrefs::GetInt("RetentionDDiff", -1),
                    Application::Version(), Application::DeviceModel());
    // The upper bound is exclusive, so tickets run from 100000 to 999998 and always have six
    // digits.
    int ticket = world().random().Range(TicketMin, TicketMaxExclusive);
    std::string subject = TicketSubject(ticket, _selectedStarCount);
    try {
        std::string address = BuildSettings::LoadOrEmpty().SupportMailAddress;
        // Thrown so that a missing address takes the same path as a failing plugin: log, message,
        // popup left open.
        if (address.empty()) throw JavaError("the build settings name no support mail address");
        Mail::SendMail(address, subject, body);
    } catch (const std::exception& e) {
        Debug::LogError(
            std::string("RatePopup: the comment could not be handed to the mail app: ") + e.what());
        if (Text* message = MessageText.Get()) {
            message->SetText(MailFailedText);
            // The label was empty when the template registered its texts, so the key set just now
            // has to be replaced here.
            FontMgr::Replace(*message);
            message->node().SetActive(true);
        }
        return;
    }
    // Reached only when SendMail returned without throwing.
    if (MarkRated) MarkRated();
    Hide();
}

}  // namespace tanglo
