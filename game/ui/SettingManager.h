// The start screen's settings panel: a vibration switch (on means the
// phone stays still) kept in "Taptic", a sound switch kept in "Sound", and
// the notice-us button.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace tanglo {

class Button;
class Toggle;

class SettingManager : public Component {
public:
    static constexpr const char* TapticKey = "Taptic";
    // 1: the board shows colour symbols and rope bands.
    static constexpr const char* SymbolsKey = "Symbols";

    // The settings panel (the manager's own node when built by Build).
    Ref<Node> ContextPivot;
    // Authored beside the panel; the start screen binds its own button.
    Ref<Button> Settings;
    Ref<Button> NoticeUs;
    // On means vibration off.
    Ref<Toggle> Vibration;
    // Sound, kept in "Sound" (1 on, the default); the switch reads as
    // "mute" like the vibration one: on means silent.
    static constexpr const char* SoundKey = "Sound";
    Ref<Toggle> Sound;
    // On means the board shows its colour symbols.
    Ref<Toggle> Symbols;
    // What the notice-us button opens (the screen manager's notice view).
    std::function<void()> ShowNoticeUsAction;

    // The panel under `parent`, closed; the node is named "SettingManager".
    static SettingManager& Build(Node& parent);

    void Init();
    void SetVibration();
    void ShowSettingContext(bool status);
    void OnSettingsClicked();
    void ShowNoticeUs();
    void OnVibrationToggleChanged(bool value);
    void SetSound();
    void OnSoundToggleChanged(bool value);
    void SetSymbols();
    void OnSymbolsToggleChanged(bool value);

    bool IsOpen() const;

private:
    void ShowSwitch();
    static void BuildSymbolsRow(SettingManager& settings, Node& pivot);
    void ShowSymbolsSwitch();
};

}  // namespace tanglo
