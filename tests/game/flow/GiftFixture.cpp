/*
 * Sets up a won-level world for gift tests: boards, four skins, a gift manager, the start and gift
 * screens, and a local publisher. Publisher, analytics and haptics write into one event list,
 * which the helpers read back by type and sender. The constructor connects everything first and
 * runs the Init calls last. A test then chooses a level and which ads are ready before it acts.
 */
#include "GiftFixture.h"

#include "game/native/TapticManager.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Screen.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tanglo::testing {

namespace {

// The material carries the skin's name, so a test can tell which skin a knob is wearing.
SkinPtr Skin(const std::string& name, SkinRarity rarity, Vector3 angle, Vector3 preview) {
    auto s = std::make_shared<PinSkinData>();
    s->SkinName = name;
    s->Rarity = rarity;
    s->Material = std::make_shared<Material>("Knob " + name);
    s->Angle = angle;
    s->PreviewAngle = preview;
    return s;
}

// Builds a new copy on each call, so a change made for one test step does not build up over the
// next.
PublisherSettings Settings() {
    PublisherSettings s;
    s.placements = {{"banner", AdKind::Banner},
                    {"game_win", AdKind::Interstitial},
                    {"level_win", AdKind::Interstitial},
                    {"double_mfzs", AdKind::Rewarded},
                    {"load_msg", AdKind::Native}};
    return s;
}

}  // namespace

GiftFixture::GiftFixture() {
    Screen::SetResolution(1080, 1920);
    // Analytics and haptics report into the same list as the publisher.
    Sdks::Reset();
    // Follows the reset, which would otherwise take the list away again.
    Sdks::SetEvents(events);
    input = &world.Service<UIEventSystem>();
    LocalPublisherSdk::Options o;
    o.settings = Settings();
    o.world = &world;
    o.events = events;
    sdk = std::make_shared<LocalPublisherSdk>(std::move(o));
    Sdks::SetPublisher(sdk);

    std::vector<LevelTemplate> boards;
    for (int i = 0; i < 12; ++i)
        boards.push_back(BoardTemplate("Board" + std::to_string(i), [this](Node& root) {
            AddHole(root, RopeColor::Red, {-1, -3, 0});
            AddSocket(root, RopeColor::Red, {1, 3, 0});
        }));
    levels->SetLevels(std::move(boards));

    ruby = Skin("ruby", SkinRarity::Rare, {-90, 0, 0}, {-65, 0, 20});
    jade = Skin("jade", SkinRarity::Common, {35, 45, 0}, {0, 0, 0});
    gold = Skin("gold", SkinRarity::Legendary, {0, 0, 0}, {0, -30, 0});
    // The default skin is both in the list and named as the default, and the list must be set
    // before Init.
    skins->SetSkins({defaultSkin, ruby, jade, gold}, defaultSkin);
    skins->Init(false);
    gifts = &gm->node().AddComponent<GiftManager>();
    gm->GiftManager = gifts;

    Node& canvas = world.CreateNode("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    RectTransform::Ensure(canvas);
    ui = &world.CreateNode("UI").AddComponent<UIManager>();
    start = &StartScreen::Build(canvas);
    gift = &GiftScreen::Build(canvas);
    ui->StartScreen = start;
    ui->GiftScreen = gift;
    // Screens and gift manager are reachable through the game manager from here on, so the Init
    // calls below can find each other's parts.
    gm->UIManager = ui;
    start->Init();
    gift->Init();
    gifts->Init();
}

GiftFixture::~GiftFixture() {
    // Haptics and SDKs are shared by the whole process, so they are reset for the next test.
    TapticManager::Reset();
    Sdks::Reset();
}

// Turns the general ready flag off and lists the rest as ready. With double_mfzs given, the other
// four stay ready; an empty set makes all five ready. Each call replaces the last one.
void GiftFixture::NotReady(std::set<std::string> placements) {
    PublisherSettings s = Settings();
    s.allReady = false;
    for (auto& [name, kind] : s.placements)
        if (!placements.count(name)) s.readyPlacements.insert(name);
    sdk->SetSettings(s);
}

void GiftFixture::AtLevel(int index) {
    players->SetCurrentLevel(index);
    gm->CreateLevel();
    // Set last, because CreateLevel leaves the state at playing or waiting.
    GameManager::GameState = State::Won;
}

// Moves new events into a list that is kept, then filters all of it. Repeated calls therefore
// return earlier matches too, and asking for one type does not lose the others.
std::vector<nlohmann::json> GiftFixture::Sent(const std::string& type, const std::string& from) {
    for (auto& e : events->Drain()) seen.push_back(std::move(e));
    std::vector<nlohmann::json> out;
    for (auto& e : seen)
        if (e.value("type", "") == type && e.value("sdk", "") == from) out.push_back(e);
    return out;
}

std::vector<std::string> GiftFixture::OpenedPlacements() {
    std::vector<std::string> out;
    // An open that was asked for but not shown is left out.
    for (auto& e : Sent("open"))
        if (e.value("shown", false)) out.push_back(e.value("placement", ""));
    return out;
}

std::string GiftFixture::GemText() const {
    // Without a counter the text shows up in the failed comparison, where reading through the null
    // would crash the test.
    return start->GemCountText ? start->GemCountText->text() : "<no gem text>";
}

}  // namespace tanglo::testing
