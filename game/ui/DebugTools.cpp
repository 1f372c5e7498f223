// The preference helpers parse strictly: "12abc" is not 12, and a number
// too large for an int is an error, not a wrapped value. They fail with a
// parse error on such text; the console catches it and prints it, so a
// typo never takes the frame down and never stores a half value.
#include "game/ui/DebugTools.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/sdk/InstallMode.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

namespace {

// Prints how a command is used when words are missing; the helper itself
// does nothing then.
void NeedWords(const DebugTools::Words& words, size_t count, const char* usage,
               DebugConsole& console) {
    // Printing does not stop the caller: each command must still test the word count before it
    // reads a word or reports a result.
    if (words.size() < count) console.Print(std::string("usage: ") + usage);
}

}  // namespace

int DebugTools::ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a minus sign but no plus, so one leading '+' is stepped over: "+5" is
    // read from the '5'. Empty text has no first character to look at, hence the test before
    // text[0].
    auto [ptr, ec] = std::from_chars(text.data() + (!text.empty() && text[0] == '+'), end, value);
    // Tested before the general failure so that "99999999999" is reported as too large and not as
    // something other than a number.
    if (ec == std::errc::result_out_of_range)
        throw ParseError("\"" + text + "\" is out of the range of a whole number");
    // from_chars stops at the first character it cannot use and still reports success. For "7.5"
    // it yields 7 with ptr at the '.', so only ptr == end proves that the whole text was the
    // number.
    if (text.empty() || ec != std::errc() || ptr != end)
        throw ParseError("\"" + text + "\" is not a whole number");
    return value;
}

// NumberText::Parse alone decides which texts are accepted. Everything after it only chooses which
// of the two error messages fits, so no value from strtod is ever returned.
float DebugTools::ParseFloat(const std::string& text) {
    std::string_view body(text);
    if (!body.empty() && body[0] == '+') body.remove_prefix(1);
    float value = 0;
    if (NumberText::Parse(body, value)) return value;
    // A well-formed number beyond a float ("1e999", "1e-999") is a range
    // error, not a typing one; "inf" and "nan" are not numbers here.
    if (!body.empty() &&
        (std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '-' || body[0] == '.')) {
        // strtod needs a terminated string, which a string_view does not promise.
        std::string s(body);
        char* endp = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so a value left by
        // an earlier call would be mistaken for one.
        errno = 0;
        double d = std::strtod(s.c_str(), &endp);
        bool whole = endp == s.c_str() + s.size();
        // Three ways to be out of range: strtod itself reports it ("1e999"), the double is finite
        // but too large for a float ("1e39"), or it is not zero but becomes zero as a float
        // ("1e-60"). "-inf" meets none of them, because the double must be finite in the second
        // case, and so ends as "is not a number". Trailing text, as in "1e999x", makes whole false
        // and ends there too.
        if (whole &&
            (errno == ERANGE || (std::isfinite(d) && !std::isfinite(static_cast<float>(d))) ||
             (d != 0 && static_cast<float>(d) == 0)))
            throw ParseError("\"" + text + "\" is out of the range of a number");
    }
    throw ParseError("\"" + text + "\" is not a number");
}

void DebugTools::RemovePref(const Words& args) {
    if (args.size() < 2) return;
    PlayerPrefs::DeleteKey(args[1]);
}

void DebugTools::PrefChangeInt(const Words& args) {
    if (args.size() < 3) return;
    // The argument is evaluated before SetInt is entered, so a ParseError leaves the stored value
    // as it was. PrefChangeFloat relies on the same order.
    PlayerPrefs::SetInt(args[1], ParseInt(args[2]));
}

void DebugTools::PrefChangeString(const Words& args) {
    if (args.size() < 3) return;
    PlayerPrefs::SetString(args[1], args[2]);
}

void DebugTools::PrefChangeFloat(const Words& args) {
    if (args.size() < 3) return;
    PlayerPrefs::SetFloat(args[1], ParseFloat(args[2]));
}

std::vector<std::string> DebugTools::SendLogs() {
    return {"[ ---- ]", "[ AppVersion: " + Application::version() + " ]",
            "[ Platform: " + Application::platform() + " ]", "[ ---- ]"};
}

// A developer build gets its tools before Awake returns. Otherwise the decision waits for the
// advertising id, and IsDebug stays false unless OnAdvertisingId finds a match.
void DebugTools::Awake() {
    if (world().Service<InstallMode>().IsDeveloperBuild()) {
        AddDeviceConsole();
        Log::D(Tag, "This is developer build. Adding debug tools.");
        return;
    }
    // The callback holds a Ref and tests it before use, since the answer may arrive when the
    // component is already gone.
    Ref<DebugTools> self = this;
    Sdks::Publisher().RequestAdvertisingId(
        [self](const std::string& id, bool /*trackingEnabled*/, const std::string& error) {
            if (self) self->OnAdvertisingId(id, error);
        });
}

void DebugTools::OnAdvertisingId(const std::string& id, const std::string& error) {
    // An empty id counts as a failure even without an error text, so it can never match an empty
    // entry in AllowedIds.
    if (!error.empty() || id.empty()) {
        Log::D(Tag, "Error getting adId: " + error);
        return;
    }
    for (const std::string& allowed : AllowedIds) {
        if (allowed == id) {
            AddDeviceConsole();
            Log::D(Tag, "Recognized adId, adding debug tools. " + id);
            // Stops at the first match, so an id listed twice does not add the tools twice.
            return;
        }
    }
}

void DebugTools::AddDeviceConsole() {
    IsDebug = true;
    Log::IsDebug = true;
    DebugConsole& console = world().Service<DebugConsole>();
    // Must be read before Start, which would hide whether the console was already running. Only a
    // call that finds it not started adds the commands, so a repeated call does not register them
    // again.
    bool fresh = !console.started();
    console.Start();
    if (fresh) AddCommands(console);
    Debug::Log("Added Device Console");
}

void DebugTools::AddCommands(DebugConsole& console) {
    console.AddCommand("RemovePref", "deletes a preference: RemovePref KEY",
                       [](const Words& w, DebugConsole& c) {
                           NeedWords(w, 2, "RemovePref KEY", c);
                           RemovePref(w);
                           if (w.size() >= 2) c.Print("removed " + w[1]);
                       });
    console.AddCommand("PrefChangeInt", "stores a whole number: PrefChangeInt KEY VALUE",
                       [](const Words& w, DebugConsole& c) {
                           NeedWords(w, 3, "PrefChangeInt KEY VALUE", c);
                           PrefChangeInt(w);
                           // The reply reads the preference back, so it shows what is stored and
                           // not what was typed.
                           if (w.size() >= 3)
                               c.Print(w[1] + " = " + std::to_string(PlayerPrefs::GetInt(w[1])));
                       });
    console.AddCommand("PrefChangeString", "stores a word: PrefChangeString KEY VALUE",
                       [](const Words& w, DebugConsole& c) {
                           NeedWords(w, 3, "PrefChangeString KEY VALUE", c);
                           PrefChangeString(w);
                           if (w.size() >= 3)
                               c.Print(w[1] + " = \"" + PlayerPrefs::GetString(w[1]) + "\"");
                       });
    console.AddCommand("PrefChangeFloat", "stores a number: PrefChangeFloat KEY VALUE",
                       [](const Words& w, DebugConsole& c) {
                           NeedWords(w, 3, "PrefChangeFloat KEY VALUE", c);
                           PrefChangeFloat(w);
                           if (w.size() >= 3)
                               c.Print(w[1] + " = " + std::to_string(PlayerPrefs::GetFloat(w[1])));
                       });
    console.AddCommand("SendLogs", "prints the log header (there is nowhere to send it)",
                       [](const Words&, DebugConsole& c) {
                           for (const std::string& line : SendLogs()) c.Print(line);
                       });
    console.AddCommand("prefs", "lists every stored preference", [](const Words&, DebugConsole& c) {
        nlohmann::json all = PlayerPrefs::ToJson();
        if (all.empty()) c.Print("no preferences stored");
        // dump() writes JSON, so a string value appears in quotes and a number without them.
        for (auto& [key, value] : all.items()) c.Print(key + " = " + value.dump());
    });
    Ref<DebugTools> self = this;
    // Shared by the level and gem commands. It looks the game up at each use, because the game may
    // come up or go away after the commands are registered. On null the error is already printed,
    // and the caller just returns.
    auto game = [self](DebugConsole& c) -> IDebugGame* {
        IDebugGame* g = self ? self->Game.Get() : nullptr;
        if (!g || !g->IsGameReady()) {
            c.PrintError("the game is not up yet");
            return nullptr;
        }
        return g;
    };
    console.AddCommand("level", "builds level N (1-based, as the player counts): level N",
                       [game](const Words& w, DebugConsole& c) {
                           if (w.size() < 2) return c.Print("usage: level N");
                           // The number is parsed and checked before the game is looked up, so a
                           // typo is reported as such even while no game is up, and nothing has
                           // changed when the error is thrown.
                           int number = ParseInt(w[1]);
                           if (number < 1) throw ParseError("level numbers start at 1");
                           IDebugGame* g = game(c);
                           if (!g) return;
                           // The player's number becomes a 0-based index: "level 5" sets index 4.
                           // The index must be set before CreateLevel is called. The reply asks
                           // the game for its index and adds 1 again.
                           g->SetCurrentLevel(number - 1);
                           g->CreateLevel();
                           c.Print("Level " + std::to_string(g->GetCurrentLevel() + 1));
                       });
    console.AddCommand("gems", "sets the gem balance: gems N",
                       [game](const Words& w, DebugConsole& c) {
                           if (w.size() < 2) return c.Print("usage: gems N");
                           int gems = ParseInt(w[1]);
                           // Zero is accepted and empties the balance; only values below it are
                           // refused.
                           if (gems < 0) throw ParseError("a gem balance cannot be negative");
                           IDebugGame* g = game(c);
                           if (!g) return;
                           g->SetGemBalance(gems);
                           c.Print("gems = " + std::to_string(gems));
                       });
}

}  // namespace tanglo
