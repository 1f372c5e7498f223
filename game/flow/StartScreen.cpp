// The start screen: tap to start, the level number, gems, and the ways into
// the shop, the settings and (in developer runs) the debug view.
#include "game/flow/StartScreen.h"

#include "game/ads/OltrixMgr.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScreen.h"
#include "game/flow/PlayerManager.h"
#include "game/flow/UIManager.h"
#include "game/ui/DebugView.h"
#include "game/ui/FontMgr.h"
#include "game/ui/SettingManager.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace tanglo {

namespace {

// Null when there is no game manager or it holds no UI manager, so callers test the result.
UIManager* Ui() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->UIManager.Get() : nullptr;
}

// Without a game manager the index is 0, which reads as "Level 1" and rules out cross-promotion.
int Index() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetCurrentLevel() : 0;
}

}  // namespace

// Makes the widgets and fills the fields but attaches no listeners. Init does that through these
// fields, so Build has to come first.
StartScreen& StartScreen::Build(Node& canvas) {
    Node& root = UIFactory::Panel(canvas, "StartScreen", UIPlace::Fill());
    StartScreen& screen = root.AddComponent<StartScreen>();

    // First, so every other widget of the screen lies above it.
    Image& area = UIFactory::Picture(root, "TapToStart", UIPlace::Backdrop(), "roundedRect",
                                     Color::Clear(), true);
    screen.TapToStart = &area.node().AddComponent<PointerDownArea>();

    Image& wrapper =
        UIFactory::Picture(root, "GemCountWrapper", UIPlace::At({1, 1}, {-40, -50}, {330, 120}),
                           "roundedRect", UIFactory::Rgba(0x0000005A));
    // Half the panel's height of 120, so its ends are half circles.
    wrapper.SetShapeParam("cornerRadius", 60.f);
    screen.GemCountWrapper = &wrapper.node();
    // The icon covers 18 to 114 from the panel's left edge and the number 130 to 310, which keeps
    // both inside the width of 330.
    UIFactory::Picture(wrapper.node(), "GemIcon", UIPlace::At({0, 0.5f}, {18, 0}, {96, 96}), "gem",
                       UIFactory::Rgba(0x3AD4FFFF));
    // The "0" stands only until Show calls RefreshGem.
    screen.GemCountText = &UIFactory::Label(wrapper.node(), "GemCountText",
                                            UIPlace::At({0, 0.5f}, {130, 0}, {180, 100}), "0", 64,
                                            Color::White(), TextAnchor::MiddleLeft);

    // The way into the skin shop, under the gem counter it spends from.
    Button& skins =
        UIFactory::MakeButton(root, "HoopSkins", UIPlace::At({1, 1}, {-40, -200}, {150, 150}),
                              "roundedRect", UIFactory::Rgba(0xFFFFFFE6));
    Image& skinsFace = *skins.node().GetComponent<Image>();
    skinsFace.SetShapeParam("cornerRadius", 44.f);
    skinsFace.SetShapeParam("lip", 10.f);
    UIFactory::Picture(skins.node(), "Icon", UIPlace::Center({0, 16}, {84, 84}), "crown",
                       UIFactory::Rgba(0xFFB627FF))
        .SetShapeParam("outline", 4.f);
    UIFactory::Label(skins.node(), "Label", UIPlace::Center({0, -46}, {150, 50}), "SKINS", 34,
                     UIFactory::Rgba(0x33385CFF));
    screen.HoopSkins = &skins;
    // Built in every run; Init then shows or hides it. The settings button ends 210 below the top
    // (60 + 150), so starting at 250 leaves 40 between the two.
    Button& debug =
        UIFactory::MakeButton(root, "DebugButton", UIPlace::At({0, 1}, {40, -250}, {220, 120}),
                              "roundedRect", UIFactory::Rgba(0x0000005A));
    if (auto* img = debug.node().GetComponent<Image>()) img->SetShapeParam("cornerRadius", 60.f);
    UIFactory::Label(debug.node(), "Label", UIPlace::Fill(), "DEBUG", 44, Color::White());
    screen.DebugButton = &debug;
    // The settings button in the top-left corner, its panel hanging below.
    Button& settings =
        UIFactory::MakeButton(root, "Settings", UIPlace::At({0, 1}, {50, -60}, {150, 150}),
                              "circle", UIFactory::Rgba(0xFFFFFFF0));
    UIFactory::Picture(settings.node(), "Icon", UIPlace::Center({0, 0}, {92, 92}), "gear",
                       UIFactory::Rgba(0x3A3F58FF));
    screen.Settings = &settings;
    // The type is qualified because inside this class the plain name finds the field.
    screen.SettingManager = &tanglo::SettingManager::Build(root);

    Node& push = UIFactory::Panel(root, "PushItem", UIPlace::At({0, 0.5f}, {30, 260}, {200, 200}));
    // Stays hidden until Show finds a promotion to offer.
    push.SetActive(false);
    screen.PushItem = &push;

    root.SetActive(false);
    return screen;
}

// UIManager::Init calls this before it registers the screens, so the buttons are wired by the time
// ChangeScreen can find this screen.
void StartScreen::Init() {
    if (Button* shop = HoopSkins.Get())
        shop->onClick.AddListener([] {
            // The manager is looked up at each tap rather than captured, so a tap without one does
            // nothing.
            if (UIManager* ui = Ui()) ui->ChangeScreen(UIScreens::Skins);
        });
    if (Button* debug = DebugButton.Get())
        debug->onClick.AddListener([] {
            // Opened directly and not through ChangeScreen, so the start screen stays the current
            // one and is not hidden.
            if (UIManager* ui = Ui(); ui && ui->DebugScreen)
                ui->DebugScreen->node().SetActive(true);
        });
    if (Button* settings = Settings.Get())
        settings->onClick.AddListener([this] {
            if (SettingManager) SettingManager->OnSettingsClicked();
        });
    if (PointerDownArea* area = TapToStart.Get())
        area->onPointerDown.AddListener([this](const PointerEventData&) { OnTapToStart(); });
    // With no OltrixMgr the button is hidden. The flag is read only here, so changing it later
    // does not bring the button up.
    if (DebugButton)
        DebugButton->node().SetActive(OltrixMgr::instance && OltrixMgr::instance->enableDebug);
    if (tanglo::SettingManager* settings = SettingManager.Get()) {
        // Set before the panel's own Init, so the action is in place from the start.
        settings->ShowNoticeUsAction = [] {
            if (UIManager* ui = Ui()) ui->ShowNoticeUs();
        };
        settings->Init();
    }
}

// ChangeScreen also comes here when the start screen is already current, so the steps set a state
// rather than toggle it. With a game manager present, each pass reports LevelStart again.
void StartScreen::Show() {
    // Taken back first, since a screen that borrowed the counter may still be its parent.
    if (GemCountWrapper) GemCountWrapper->SetParent(&node(), false);
    if (SettingManager) SettingManager->ShowSettingContext(false);
    RefreshGem();
    UIManager* ui = Ui();
    int index = Index();
    if (ui && ui->GameScreen) {
        if (Text* levelNo = ui->GameScreen->LevelNoText.Get()) {
            // The index counts from 0 and the label from 1, so index 0 reads "Level 1".
            levelNo->SetText("Level " + std::to_string(index + 1));
            FontMgr::Replace(*levelNo);
            // Borrowed from the game screen until Hide returns it. The new parent must be set
            // before PlaceLevelLabel, whose anchors are relative to the parent's rectangle.
            levelNo->node().SetParent(&node(), false);
            PlaceLevelLabel(*levelNo, index);
        }
    }
    // OnTapToStart switches the counter off by itself, so activating the screen alone would not
    // bring it back.
    if (GemCountWrapper) GemCountWrapper->SetActive(true);
    node().SetActive(true);

    IPublisherSdk& sdk = Sdks::Publisher();
    // Index 3 is "Level 4", so promotion starts at "Level 5" at the earliest; below that the SDK
    // is not asked whether it has one. The result is passed on even when false, which clears an
    // earlier promotion.
    bool promote = index > 3 && sdk.IsCrossPromotionAvailable();
    sdk.ShowCrossPromotion(promote);
    if (PushItem) PushItem->SetActive(promote);

    if (GameManager* gm = GameManager::Instance()) sdk.LevelStart(gm->GetStatsLevel(0));
    // This is the hint node held by UIManager, not this screen's touch area of the same name.
    if (ui && ui->TapToStart) ui->TapToStart->SetActive(true);
}

void StartScreen::Hide() {
    // The same bound as in Show: with the index unchanged, nothing was promoted at 3 or below, so
    // there is nothing to take down.
    if (Index() > 3) {
        Sdks::Publisher().ShowCrossPromotion(false);
        if (PushItem) PushItem->SetActive(false);
    }
    node().SetActive(false);
    if (SettingManager) SettingManager->ShowSettingContext(false);
    UIManager* ui = Ui();
    // Only the parent is given back. The anchors, offsets and font size stay as PlaceLevelLabel
    // left them.
    if (ui && ui->GameScreen)
        if (Text* levelNo = ui->GameScreen->LevelNoText.Get())
            levelNo->node().SetParent(&ui->GameScreen->node(), false);
}

void StartScreen::PlaceLevelLabel(Text& label, int index) {
    // The game screen centres the label on the canvas; here the gem counter
    // takes the right of the top row, and on the narrowest phones a centred
    // label runs into it. It goes in the gap between the settings button and
    // the counter instead, which holds "Level 999" at full size on every
    // phone shape and "Level 1000" a size smaller.
    RectTransform& rt = label.rectTransform();
    // Stretched along the parent's top edge, so the offsets below act as insets: a parent 1080
    // wide leaves the label 1080 - 216 - 386 = 478.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetOffsetMin({LabelGapLeft, -GameScreen::LabelTop - GameScreen::LabelHeight});
    rt.SetOffsetMax({-LabelGapRight, -GameScreen::LabelTop});
    // Counts the digits of the number shown, not of the index: index 998 shows 999 and keeps the
    // full size, while index 999 shows 1000 and drops to 60.
    size_t digits = std::to_string(index + 1).size();
    label.SetFontSize(digits <= 3 ? GameScreen::LabelFontSize : 60);
}

void StartScreen::RefreshGem() {
    if (Text* gems = GemCountText.Get())
        gems->SetText(std::to_string(PlayerManager::CollectedGemCount()));
}

void StartScreen::OnTapToStart() {
    if (GemCountWrapper) GemCountWrapper->SetActive(false);
    if (GameManager* gm = GameManager::Instance()) gm->StartLevel();
}

}  // namespace tanglo
