// The level and gem numbers parse the way the debug view always has: text
// that is not a whole number counts as 0, so "abc" jumps to level 1 and
// sets 0 gems. It is a developer's screen; a clear result beats a refusal.
#include "game/ui/DebugView.h"

#include "game/ui/DebugTools.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace tanglo {

namespace {

constexpr uint32_t kCard = 0x232A40F4;
constexpr uint32_t kGo = 0x4CD964FF;
constexpr uint32_t kStep = 0x3AA8FFFF;
constexpr uint32_t kClose = 0x5A6280FF;
constexpr uint32_t kCaption = 0xB8C0DCFF;

Button& LabelledButton(Node& parent, const std::string& name, const UIPlace& place,
                       const std::string& label, uint32_t color) {
    // The caption is a child that fills the button, so it follows whatever size the place gives.
    Button& b = UIFactory::MakeButton(parent, name, place, "roundedRect", UIFactory::Rgba(color));
    if (auto* img = b.node().GetComponent<Image>()) img->SetShapeParam("cornerRadius", 36.f);
    UIFactory::Label(b.node(), "Label", UIPlace::Fill(), label, 56, Color::White());
    return b;
}

}  // namespace

// ParseInt also throws ParseError for a number too large for an int, so "99999999999" gives 0 as
// well. A negative whole number is valid and comes back unchanged; callers that need a lower bound
// must apply it themselves.
int DebugView::NumberOr0(const std::string& text) {
    try {
        return DebugTools::ParseInt(text);
    } catch (const DebugTools::ParseError&) {
        return 0;
    }
}

// Creates the widgets and fills the view's fields, but sets neither Game nor any listener. The
// caller must hand over Game, and Init must run before the buttons do anything.
DebugView& DebugView::Build(Node& canvas) {
    Node& root = UIFactory::Panel(canvas, "DebugView", UIPlace::Fill());
    DebugView& view = root.AddComponent<DebugView>();

    // Catches touches, so the board under the view is not played by mistake.
    Image& backdrop = UIFactory::Picture(root, "Backdrop", UIPlace::Backdrop(), "roundedRect",
                                         UIFactory::Rgba(0x0B0F1CC0), true);
    // A radius of 0 turns the rounded shape into a plain rectangle, so no corner of the backdrop
    // is cut away.
    backdrop.SetShapeParam("cornerRadius", 0.f);
    Image& card = UIFactory::Picture(root, "Card", UIPlace::Center({0, 60}, {940, 1180}),
                                     "roundedRect", UIFactory::Rgba(kCard), true);
    card.SetShapeParam("cornerRadius", 60.f);
    Node& c = card.node();

    UIFactory::Label(c, "Title", UIPlace::Center({0, 490}, {860, 120}), "Debug", 88,
                     Color::White());
    view.Status = &UIFactory::Label(c, "Status", UIPlace::Center({0, 385}, {860, 80}), "", 46,
                                    UIFactory::Rgba(kCaption));

    UIFactory::Label(c, "LevelCaption", UIPlace::Center({0, 280}, {820, 70}), "Level number", 44,
                     UIFactory::Rgba(kCaption), TextAnchor::MiddleLeft);
    view.Input = &UIFactory::MakeInputField(c, "Input", UIPlace::Center({-150, 175}, {520, 130}),
                                            "e.g. 5", 56);
    // Field and button share one row: the field spans x from -410 to 110 and the button from 140
    // to 410. That leaves a gap of 30 and matches the 820 width of the caption above. The gem row
    // repeats these numbers, so change both together.
    view.ChooseLevel =
        &LabelledButton(c, "ChooseLevel", UIPlace::Center({275, 175}, {270, 130}), "Go", kGo);
    view.PreLevel = &LabelledButton(c, "PreLevel", UIPlace::Center({-215, 15}, {400, 130}),
                                    "< Previous", kStep);
    view.NextLevel =
        &LabelledButton(c, "NextLevel", UIPlace::Center({215, 15}, {400, 130}), "Next >", kStep);

    UIFactory::Label(c, "GemCaption", UIPlace::Center({0, -135}, {820, 70}), "Gem balance", 44,
                     UIFactory::Rgba(kCaption), TextAnchor::MiddleLeft);
    view.InputGem = &UIFactory::MakeInputField(
        c, "InputGem", UIPlace::Center({-150, -240}, {520, 130}), "e.g. 900", 56);
    view.ChangeGem =
        &LabelledButton(c, "ChangeGem", UIPlace::Center({275, -240}, {270, 130}), "Set", kGo);

    view.Close =
        &LabelledButton(c, "Close", UIPlace::Center({0, -460}, {560, 140}), "Close", kClose);
    return view;
}

// Call it once per view: each call adds further listeners, and after a second one a single tap on
// NextLevel would advance two levels. The listeners capture this, so the view must live as long as
// its buttons can be clicked; Build puts them all under the view's own node.
void DebugView::Init() {
    if (ChooseLevel) ChooseLevel->onClick.AddListener([this] { JumpLevel(); });
    if (NextLevel) NextLevel->onClick.AddListener([this] { JumpNextLevel(); });
    if (PreLevel) PreLevel->onClick.AddListener([this] { JumpPreLevel(); });
    if (ChangeGem) ChangeGem->onClick.AddListener([this] { ChangeGemAmount(); });
    if (Close) Close->onClick.AddListener([this] { Hide(); });
}

void DebugView::Hide() {
    node().SetActive(false);
}

// Opening the view means activating its node, so this is where the status catches up with changes
// the game made while the view was hidden.
void DebugView::OnEnable() {
    RefreshStatus();
}

void DebugView::JumpLevel() {
    IDebugGame* game = Game.Get();
    if (!game) return;
    int number = NumberOr0(Input ? Input->text() : "");
    // "5" sets index 4. "0", "-3" and an empty field all set index 0, the first level.
    game->SetCurrentLevel(number < 1 ? 0 : number - 1);
    game->CreateLevel();
    RefreshStatus();
}

void DebugView::JumpNextLevel() {
    IDebugGame* game = Game.Get();
    if (!game) return;
    game->SetCurrentLevel(game->GetCurrentLevel() + 1);
    // SetCurrentLevel comes first so that CreateLevel runs with the new index in place; the status
    // is refreshed last so it reports the result.
    game->CreateLevel();
    RefreshStatus();
}

void DebugView::JumpPreLevel() {
    IDebugGame* game = Game.Get();
    if (!game) return;
    int index = game->GetCurrentLevel() - 1;
    // On the first level the index would be -1, so it is held at 0 and that level is built again.
    game->SetCurrentLevel(index <= 0 ? 0 : index);
    game->CreateLevel();
    RefreshStatus();
}

void DebugView::ChangeGemAmount() {
    IDebugGame* game = Game.Get();
    if (!game) return;
    game->SetGemBalance(NumberOr0(InputGem ? InputGem->text() : ""));
    RefreshStatus();
}

void DebugView::RefreshStatus() {
    IDebugGame* game = Game.Get();
    // Both may be null: Build adds the component before it creates Status, and Game is handed over
    // from outside. The text is then left as it is.
    if (!Status || !game) return;
    Status->SetText("Now: level " + std::to_string(game->GetCurrentLevel() + 1) + ", " +
                    std::to_string(game->GemBalance()) + " gems");
}

}  // namespace tanglo
