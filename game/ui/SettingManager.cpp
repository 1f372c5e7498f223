// The switch reads as "mute vibration": the phone icon is always there and
// the red slash across it is the toggle's on-graphic, so the inverted
// meaning of the stored value is what the player sees.
#include "game/ui/SettingManager.h"

#include "game/native/SoundManager.h"
#include "game/native/TapticManager.h"
#include "game/rope/SymbolMode.h"
#include "game/ui/ScreenKit.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tanglo {

namespace {

// One row of the panel: its label on the left and the switch's rounded
// face on the right, `y` below the panel's top.
Image& SwitchRow(Node& pivot, const std::string& name, const char* label, float y) {
    UIFactory::Label(pivot, name + "Label", UIPlace::At({0, 1}, {40, y}, {300, 110}), label, 50,
                     UIFactory::Rgba(ScreenKit::Ink), TextAnchor::MiddleLeft);
    Image& face = UIFactory::Picture(pivot, name, UIPlace::At({1, 1}, {-40, y}, {150, 110}),
                                     "roundedRect", UIFactory::Rgba(ScreenKit::Green), true);
    face.SetShapeParam("cornerRadius", 55.f);
    face.SetShapeParam("lip", 8.f);
    return face;
}

// The red slash across a switch's face.
Image& OffSlash(Image& face) {
    Image& slash = UIFactory::Picture(face.node(), "Off", UIPlace::Center({0, 0}, {96, 96}),
                                      "cross", UIFactory::Rgba(ScreenKit::Coral));
    slash.SetShapeParam("outline", 6.f);
    return slash;
}

// A mute switch: the icon always shows, the slash is the toggle's on-graphic.
Toggle& MuteSwitch(Node& pivot, const std::string& name, const char* label, float y,
                   const char* icon) {
    Image& face = SwitchRow(pivot, name, label, y);
    UIFactory::Picture(face.node(), "Icon", UIPlace::Center({0, 0}, {80, 80}), icon,
                       Color::White());
    Image& slash = OffSlash(face);
    Toggle& toggle = face.node().AddComponent<Toggle>();
    toggle.SetTargetGraphic(&face);
    toggle.SetGraphic(&slash);
    return toggle;
}

}  // namespace

SettingManager& SettingManager::Build(Node& parent) {
    // The panel is the manager's own node, hanging from the settings button
    // in the top-left corner, so its controls read "SettingManager.Vibration".
    Image& panel =
        UIFactory::Picture(parent, "SettingManager", UIPlace::At({0, 1}, {40, -230}, {560, 500}),
                           "roundedRect", Color::White(), true);
    panel.SetShapeParam("cornerRadius", 44.f);
    panel.SetShapeParam("lip", 12.f);
    Node& pivot = panel.node();
    SettingManager& settings = pivot.AddComponent<SettingManager>();
    settings.ContextPivot = &pivot;
    Color ink = UIFactory::Rgba(ScreenKit::Ink);

    // Vibration and sound rows: label and mute switch; the sound one below.
    settings.Vibration = &MuteSwitch(pivot, "Vibration", "#Vibration", -40, "vibrate");
    settings.Sound = &MuteSwitch(pivot, "Sound", "#Sound", -170, "speaker");
    BuildSymbolsRow(settings, pivot);

    // The notice-us row.
    Button& notice =
        UIFactory::MakeButton(pivot, "NoticeUs", UIPlace::At({0.5f, 0}, {0, 50}, {480, 130}),
                              "roundedRect", UIFactory::Rgba(ScreenKit::Mist));
    UIFactory::Label(notice.node(), "Label", UIPlace::Fill(), "#NoticeUs", 48, ink);
    settings.NoticeUs = &notice;

    pivot.SetActive(false);
    return settings;
}

void SettingManager::Init() {
    if (Vibration)
        Vibration->onValueChanged.AddListener([this](bool v) { OnVibrationToggleChanged(v); });
    if (NoticeUs) NoticeUs->onClick.AddListener([this] { ShowNoticeUs(); });
    if (Sound) Sound->onValueChanged.AddListener([this](bool v) { OnSoundToggleChanged(v); });
    SetVibration();
    SetSound();
    if (Symbols) Symbols->onValueChanged.AddListener([this](bool v) { OnSymbolsToggleChanged(v); });
    SetSymbols();
    ShowSettingContext(false);
}

void SettingManager::SetVibration() {
    int value = PlayerPrefs::GetInt(TapticKey, 1);
    if (Vibration) Vibration->SetIsOn(value != 1);
    TapticManager::TapticEnabled = value == 1;
    ShowSwitch();
}

void SettingManager::OnVibrationToggleChanged(bool value) {
    PlayerPrefs::SetInt(TapticKey, value ? 0 : 1);
    TapticManager::TapticEnabled = !value;
    ShowSwitch();
}

void SettingManager::ShowSwitch() {
    // Green while the phone vibrates (or sound plays), grey with the red
    // slash while muted.
    for (Toggle* toggle : {Vibration.Get(), Sound.Get()})
        if (toggle)
            if (Image* face = toggle->GetComponent<Image>())
                face->SetColor(UIFactory::Rgba(toggle->isOn() ? 0xB8C4D6FFu : ScreenKit::Green));
}

void SettingManager::SetSound() {
    int value = PlayerPrefs::GetInt(SoundKey, 1);
    if (Sound) Sound->SetIsOn(value != 1);
    SoundManager::SetEnabled(value == 1);
    ShowSwitch();
}

void SettingManager::OnSoundToggleChanged(bool value) {
    PlayerPrefs::SetInt(SoundKey, value ? 0 : 1);
    SoundManager::SetEnabled(!value);
    ShowSwitch();
}

// The symbols row sits under the vibration and sound rows; the panel grows
// by one row so the notice-us button keeps its place at the bottom.
void SettingManager::BuildSymbolsRow(SettingManager& settings, Node& pivot) {
    constexpr float kRow = 130.f;
    RectTransform& panel = RectTransform::Ensure(pivot);
    panel.SetSizeDelta(panel.sizeDelta() + Vector2(0.f, kRow));
    Image& face = SwitchRow(pivot, "Symbols", "#Symbols", -300);
    // Three of the board's symbols, as they lie on the pieces.
    const struct {
        const char* shape;
        float x;
        Vector2 size;
    } marks[] = {{"circle", -38, {34, 34}}, {"triangle", 0, {36, 32}}, {"rect", 38, {30, 30}}};
    for (const auto& m : marks)
        UIFactory::Picture(face.node(), std::string("Icon ") + m.shape,
                           UIPlace::Center({m.x, 0}, m.size), m.shape, Color::White());
    OffSlash(face);
    Toggle& toggle = face.node().AddComponent<Toggle>();
    toggle.SetTargetGraphic(&face);
    settings.Symbols = &toggle;
}

void SettingManager::SetSymbols() {
    bool shown = PlayerPrefs::GetInt(SymbolsKey, 0) == 1;
    world().Service<SymbolMode>().Shown = shown;
    if (Symbols) Symbols->SetIsOnWithoutNotify(shown);
    ShowSymbolsSwitch();
}

void SettingManager::OnSymbolsToggleChanged(bool value) {
    PlayerPrefs::SetInt(SymbolsKey, value ? 1 : 0);
    world().Service<SymbolMode>().Shown = value;
    ShowSymbolsSwitch();
}

void SettingManager::ShowSymbolsSwitch() {
    // Green while the board shows symbols, grey with the red slash while not.
    if (!Symbols) return;
    bool on = Symbols->isOn();
    if (Image* face = Symbols->GetComponent<Image>())
        face->SetColor(UIFactory::Rgba(on ? ScreenKit::Green : 0xB8C4D6FFu));
    if (Node* off = Symbols->node().Find("Off")) off->SetActive(!on);
}

void SettingManager::ShowSettingContext(bool status) {
    if (ContextPivot) ContextPivot->SetActive(status);
}

void SettingManager::OnSettingsClicked() {
    if (ContextPivot) ContextPivot->SetActive(!ContextPivot->activeSelf());
}

void SettingManager::ShowNoticeUs() {
    if (ShowNoticeUsAction) ShowNoticeUsAction();
}

bool SettingManager::IsOpen() const {
    return ContextPivot && ContextPivot->activeInHierarchy();
}

}  // namespace tanglo
