// Decides once per launch whether this device gets the debug console and
// debug logging: at once on a developer build, on a release build only for
// an advertising id on the build's allowed list. Also the console's
// commands: preference edits, the log header, level and gem shortcuts.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "game/ui/IDebugGame.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"

namespace tanglo {

class DebugConsole;

class DebugTools : public Component {
public:
    static constexpr const char* Tag = "DebugTools";

    // A value at the prompt that is not the number a command wants.
    class ParseError : public std::invalid_argument {
    public:
        using std::invalid_argument::invalid_argument;
    };

    using Words = std::vector<std::string>;

    // Advertising ids of the devices that get the tools in a release build
    // (exact matches). Authored from the build settings.
    std::vector<std::string> AllowedIds;
    // Set once the tools were added.
    bool IsDebug = false;
    // For the level and gem commands; they say so when it is missing.
    InterfaceRef<IDebugGame> Game;

    // Debug logging on, the console started, "Added Device Console" logged.
    void AddDeviceConsole();

    // Word 0 is the command. Too few words do nothing. A value that is not
    // a number throws ParseError and stores nothing.
    static void RemovePref(const Words& args);
    static void PrefChangeInt(const Words& args);
    static void PrefChangeString(const Words& args);
    static void PrefChangeFloat(const Words& args);

    // The four lines of the log header. Not sent anywhere: there is no
    // upload service, so the console shows them.
    static std::vector<std::string> SendLogs();

    // The whole text as a number, or ParseError naming it.
    static int ParseInt(const std::string& text);
    static float ParseFloat(const std::string& text);

protected:
    // The decision, when the component is created.
    void Awake() override;

private:
    void OnAdvertisingId(const std::string& id, const std::string& error);
    void AddCommands(DebugConsole& console);
};

}  // namespace tanglo
