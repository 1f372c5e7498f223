// The console keeps its own copy of the log rather than reading stderr
// back: the pane must work the same on a phone, where there is no stderr
// to read.
#include "platform/sdk/DebugConsole.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <sstream>

namespace tanglo {

struct DebugConsole::Feed {
    DebugConsole* console = nullptr;
};

namespace {

// A named type, so the console can tell its own sink from another's.
struct ConsoleSink {
    std::weak_ptr<DebugConsole::Feed> feed;
    Debug::Sink previous;

    void operator()(Debug::Level level, const std::string& text) const;
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

void ConsoleSink::operator()(Debug::Level level, const std::string& text) const {
    if (auto f = feed.lock(); f && f->console) f->console->Print(text, level);
    if (previous) {
        previous(level, text);
    } else {
        std::string line = Debug::Format(level, text) + "\n";
        std::fputs(line.c_str(), stderr);
    }
}

DebugConsole::DebugConsole(World& /*world*/) : _feed(std::make_shared<Feed>()) {
    _feed->console = this;
    AddCommand("help", "lists the commands, or tells what one does: help [command]",
               [this](const Words& words, DebugConsole&) { Help(words); });
    AddCommand("clear", "empties the log pane",
               [](const Words&, DebugConsole& console) { console.Clear(); });
}

DebugConsole::~DebugConsole() {
    _feed->console = nullptr;
    if (!_sinkInstalled) return;
    // Put back the sink this console replaced, but only while the console's
    // is still the one in place: whoever replaced it since puts theirs back
    // in their own time, and the console's then only forwards.
    Debug::Sink current = Debug::SetSink(nullptr);
    const ConsoleSink* mine = current.target<ConsoleSink>();
    bool ours = mine && mine->feed.lock() == _feed;
    Debug::SetSink(ours ? mine->previous : std::move(current));
}

void DebugConsole::Start() {
    if (_started) return;
    _started = true;
    Debug::Sink previous = Debug::SetSink(nullptr);
    Debug::SetSink(ConsoleSink{_feed, std::move(previous)});
    _sinkInstalled = true;
}

void DebugConsole::AddCommand(const std::string& name, const std::string& help, Command command) {
    _commands[name] = Entry{help, std::move(command)};
}

DebugConsole::Words DebugConsole::Split(const std::string& line) {
    Words words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(std::move(w));
    return words;
}

void DebugConsole::Execute(const std::string& line) {
    Words words = Split(line);
    if (words.empty()) return;
    std::string typed;
    for (const std::string& w : words) typed += (typed.empty() ? "" : " ") + w;
    AddLine({Debug::Level::Info, "> " + typed, true});
    if (_history.empty() || _history.back() != typed) _history.push_back(typed);
    if (_history.size() > static_cast<size_t>(MaxHistory)) _history.erase(_history.begin());
    _historyPos = -1;

    auto it = _commands.find(words[0]);
    if (it == _commands.end()) {
        PrintError("unknown command \"" + words[0] + "\"; type help for the list");
        return;
    }
    // A console command must never take the frame down with it.
    try {
        it->second.command(words, *this);
    } catch (const std::exception& e) {
        PrintError(words[0] + ": " + e.what());
    } catch (...) {
        PrintError(words[0] + ": failed");
    }
}

void DebugConsole::Help(const Words& words) {
    if (words.size() > 1) {
        auto it = _commands.find(words[1]);
        if (it == _commands.end())
            PrintError("no command \"" + words[1] + "\"");
        else
            Print(words[1] + ": " + it->second.help);
        return;
    }
    Print("Commands:");
    for (const auto& [name, entry] : _commands) Print("  " + name + " - " + entry.help);
}

void DebugConsole::Print(const std::string& text, Debug::Level level) {
    AddLine({level, text, false});
}

void DebugConsole::AddLine(Line line) {
    _lines.Enqueue(std::move(line));
    ++_lineCount;
}

std::vector<DebugConsole::Line> DebugConsole::Lines() const {
    std::vector<Line> out;
    out.reserve(static_cast<size_t>(_lines.Count()));
    for (const Line& l : _lines) out.push_back(l);
    return out;
}

void DebugConsole::Clear() {
    _lines.Clear();
}

bool DebugConsole::Matches(const Line& line) const {
    if (filter.empty()) return true;
    return Lower(line.text).find(Lower(filter)) != std::string::npos;
}

std::string DebugConsole::BrowseHistory(int direction) {
    if (_history.empty()) return "";
    int n = static_cast<int>(_history.size());
    if (direction < 0) {
        _historyPos = _historyPos < 0 ? n - 1 : std::max(0, _historyPos - 1);
    } else if (direction > 0) {
        if (_historyPos < 0) return "";
        ++_historyPos;
        if (_historyPos >= n) {
            _historyPos = -1;
            return "";
        }
    }
    return _historyPos < 0 ? "" : _history[static_cast<size_t>(_historyPos)];
}

}  // namespace tanglo
