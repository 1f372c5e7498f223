// The switch reads as "mute vibration": the phone icon is always there and
// the red slash across it is the toggle's on-graphic, so the inverted
// meaning of the stored value is what the player sees.
#include "game/ui/SettingManager.h"

#include "game/native/SoundManager.h"
#include "game/native/TapticManager.h"
#include "game/ui/ScreenKit.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tanglo {

namespace {

// The sound row below the vibration one: the same mute switch with a
// speaker on it.
Toggle& BuildSoundRow(Node& pivot, Color ink) {
    UIFactory::Label(pivot, "SoundLabel", UIPlace::At({0, 1}, {40, -170}, {300, 110}), "#Sound", 50,
                     ink, TextAnchor::MiddleLeft);
    Image& face = UIFactory::Picture(pivot, "Sound", UIPlace::At({1, 1}, {-40, -170}, {150, 110}),
                                     "roundedRect", UIFactory::Rgba(ScreenKit::Green), true);
    face.SetShapeParam("cornerRadius", 55.f);
    face.SetShapeParam("lip", 8.f);
    UIFactory::Picture(face.node(), "Icon", UIPlace::Center({0, 0}, {80, 80}), "speaker",
                       Color::White());
    Image& slash = UIFactory::Picture(face.node(), "Off", UIPlace::Center({0, 0}, {96, 96}),
                                      "cross", UIFactory::Rgba(ScreenKit::Coral));
    slash.SetShapeParam("outline", 6.f);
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

    // Vibration row: icon, label, and the mute switch.
    UIFactory::Label(pivot, "VibrationLabel", UIPlace::At({0, 1}, {40, -40}, {300, 110}),
                     "#Vibration", 50, ink, TextAnchor::MiddleLeft);
    Image& face =
        UIFactory::Picture(pivot, "Vibration", UIPlace::At({1, 1}, {-40, -40}, {150, 110}),
                           "roundedRect", UIFactory::Rgba(ScreenKit::Green), true);
    face.SetShapeParam("cornerRadius", 55.f);
    face.SetShapeParam("lip", 8.f);
    UIFactory::Picture(face.node(), "Icon", UIPlace::Center({0, 0}, {80, 80}), "vibrate",
                       Color::White());
    Image& slash = UIFactory::Picture(face.node(), "Off", UIPlace::Center({0, 0}, {96, 96}),
                                      "cross", UIFactory::Rgba(ScreenKit::Coral));
    slash.SetShapeParam("outline", 6.f);
    Toggle& toggle = face.node().AddComponent<Toggle>();
    toggle.SetTargetGraphic(&face);
    toggle.SetGraphic(&slash);
    settings.Vibration = &toggle;
    settings.Sound = &BuildSoundRow(pivot, ink);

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
