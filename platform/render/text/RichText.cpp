/*
 * Turns marked-up UTF-8 into styled runs in one pass. Text gathers as raw bytes until an accepted
 * tag changes the style; then it is decoded and emitted with the style on top of the stack. An
 * opening tag pushes a full copy of the current style with one change, so closing it is a plain
 * pop. Searching bytes for '<' and '>' works because UTF-8 never uses ASCII values inside a longer
 * sequence.
 */
#include "platform/render/text/RichText.h"

#include <cctype>
#include <string>

#include "platform/core/NumberText.h"
#include "platform/render/text/Utf8.h"

namespace tanglo {

namespace {

struct Style {
    std::optional<Color> color;
    std::optional<float> size;
    bool bold = false, italic = false;
};

// Returns -1 for anything but a hex digit. The cast matters because tolower is undefined for
// negative char values.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    // The size test keeps a lone quote from counting as both ends.
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2)
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string_view h = v.substr(1);
        // Every digit is checked before any is used, since the -1 from Hex would otherwise be
        // mixed into a channel.
        for (char c : h)
            if (Hex(c) < 0) return std::nullopt;
        auto byte = [&](size_t i) { return (Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.f; };
        // Dividing one digit by 15 equals doubling it: 8 gives 8/15, the same as 0x88/255.
        if (h.size() == 3) return Color{Hex(h[0]) / 15.f, Hex(h[1]) / 15.f, Hex(h[2]) / 15.f, 1.f};
        if (h.size() == 6) return Color{byte(0), byte(2), byte(4), 1.f};
        if (h.size() == 8) return Color{byte(0), byte(2), byte(4), byte(6)};
        return std::nullopt;
    }
    struct Named {
        const char* name;
        Color c;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"purple", {0.5f, 0, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    };
    for (const auto& n : kNames)
        if (v == n.name) return n.c;
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view s, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        runs.push_back({Utf8::Decode(s), {}, {}, false, false});
        return runs;
    }
    // The bottom style is plain and is never popped: opened always holds one entry fewer than
    // stack, and a pop needs an entry in opened.
    std::vector<Style> stack{Style{}};
    // Which tag opened each pushed style, so </b> only closes a <b>.
    std::vector<std::string> opened;
    std::string pending;
    // Reads the top style, so it must run before each push or pop, or the gathered text would take
    // the wrong style.
    auto flush = [&] {
        if (pending.empty()) return;
        const Style& st = stack.back();
        runs.push_back({Utf8::Decode(pending), st.color, st.size, st.bold, st.italic});
        pending.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            pending.push_back(s[i++]);
            continue;
        }
        size_t close = s.find('>', i);
        if (close == std::string_view::npos) {
            pending.append(s.substr(i));
            break;
        }
        std::string_view tag = s.substr(i + 1, close - i - 1);
        bool handled = false;
        if (!tag.empty() && tag[0] == '/') {
            std::string_view name = tag.substr(1);
            // Only the innermost tag can be closed: in <b><i>x</b> the </b> is kept as text.
            if (!opened.empty() && opened.back() == name) {
                flush();
                stack.pop_back();
                opened.pop_back();
                handled = true;
            }
        } else {
            size_t eq = tag.find('=');
            std::string name(tag.substr(0, eq));
            std::string_view value = eq == std::string_view::npos ? "" : tag.substr(eq + 1);
            Style next = stack.back();
            bool ok = false;
            if (name == "b" && eq == std::string_view::npos)
                next.bold = ok = true;
            else if (name == "i" && eq == std::string_view::npos)
                next.italic = ok = true;
            else if (name == "color") {
                if (auto c = ParseColor(value)) next.color = c, ok = true;
            } else if (name == "size") {
                float v = 0;
                // A size that does not parse or is out of range leaves ok false, so the tag is
                // shown as written.
                if (NumberText::Parse(value, v) && v > 0 && v < 10000) next.size = v, ok = true;
            }
            if (ok) {
                flush();
                stack.push_back(next);
                opened.push_back(name);
                handled = true;
            }
        }
        if (handled) {
            i = close + 1;
        } else {
            // Only the '<' is consumed, so scanning resumes inside the refused tag. In "a < b
            // <b>c</b>" the first '<' pairs with the '>' of <b> and is refused, yet the real <b>
            // is still found.
            pending.push_back('<');
            ++i;
        }
    }
    flush();
    return runs;
}

}  // namespace tanglo
