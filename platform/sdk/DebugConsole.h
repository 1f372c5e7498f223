// The in-game debug console as the game talks to it: named commands typed
// at a prompt, the engine log and debug log lines it has seen since it
// started, a filter over them and the prompt's history. Kept by the world,
// so each launch has its own. It draws nothing itself: a front end
// (IDebugOverlay) shows it where the build has one; without one the
// commands still run, from the sim's "console" for instance.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CircularBuffer.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace tanglo {

class DebugConsole : public WorldService {
public:
    // Log lines kept for the pane; older ones drop out.
    static constexpr int MaxLines = 2000;
    static constexpr int MaxHistory = 100;

    using Words = std::vector<std::string>;
    // Word 0 is the command's own name.
    using Command = std::function<void(const Words& words, DebugConsole& console)>;

    // What the log sink reaches the console through; it may outlive it.
    struct Feed;

    struct Line {
        Debug::Level level = Debug::Level::Info;
        std::string text;
        // Whether the line is the echo of a typed command.
        bool echo = false;
    };

    explicit DebugConsole(World& world);
    ~DebugConsole() override;

    // Starts taking log lines and makes the console available. Once is
    // enough; later calls do nothing.
    void Start();
    bool started() const { return _started; }

    // Shown over the game; only a started console can be.
    bool visible() const { return _started && _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    void Toggle() { SetVisible(!_visible); }

    // Replaces a command of the same name. Names are single words.
    void AddCommand(const std::string& name, const std::string& help, Command command);
    bool HasCommand(const std::string& name) const { return _commands.count(name) > 0; }

    // Runs one line as typed at the prompt: echoed, kept in the history,
    // split into words and handed to its command. An unknown command, or
    // one that fails, prints an error line instead; nothing is thrown.
    // Blank lines do nothing. Works whether started or not.
    void Execute(const std::string& line);

    // A line in the pane; also what commands answer with.
    void Print(const std::string& text, Debug::Level level = Debug::Level::Info);
    void PrintError(const std::string& text) { Print(text, Debug::Level::Error); }
    std::vector<Line> Lines() const;
    // How many lines have ever been added: a front end scrolls down when it
    // grows.
    uint64_t lineCount() const { return _lineCount; }
    void Clear();

    // Case-insensitive text the pane shows lines containing; empty shows all.
    std::string filter;
    bool Matches(const Line& line) const;

    // The prompt's history, oldest first, without repeats in a row.
    const std::vector<std::string>& history() const { return _history; }
    // Walks the history from the newest (-1) or towards it (+1); returns
    // the entry to put at the prompt, "" past the newest.
    std::string BrowseHistory(int direction);

    // Whitespace-separated words.
    static Words Split(const std::string& line);

private:
    struct Entry {
        std::string help;
        Command command;
    };
    void AddLine(Line line);
    void Help(const Words& words);

    bool _started = false;
    bool _visible = false;
    std::map<std::string, Entry> _commands;
    CircularBuffer<Line> _lines{MaxLines};
    uint64_t _lineCount = 0;
    std::vector<std::string> _history;
    int _historyPos = -1;
    // Shared with the log sink, which may outlive the console when sinks
    // are not put back in order.
    std::shared_ptr<Feed> _feed;
    bool _sinkInstalled = false;
};

}  // namespace tanglo
