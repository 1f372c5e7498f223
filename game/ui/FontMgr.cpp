// Lines that cannot be entries are skipped with a log line instead of
// failing the whole table: an empty key would match every text, and a
// repeated key keeps its first value so the file's order stays the rule.
#include "game/ui/FontMgr.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/ui/Text.h"

namespace tanglo {

void FontMgr::Awake() {
    _instance = this;
    ReadInfo();
    Debug::Log("FontMgr: " + std::to_string(_objectInfoDict.size()) + " text replacements");
}

void FontMgr::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

void FontMgr::ReadInfo() {
    _objectInfoDict.clear();
    const std::string& all = objectsInfoListText;
    int lineNo = 0;
    for (size_t start = 0; start < all.size();) {
        size_t nl = all.find('\n', start);
        std::string line = all.substr(start, nl == std::string::npos ? nl : nl - start);
        start = nl == std::string::npos ? all.size() : nl + 1;
        ++lineNo;
        std::erase(line, '\r');
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) {
            Debug::LogWarning("FontMgr: line " + std::to_string(lineNo) +
                              (eq == 0 ? " has an empty key" : " has no '=': " + line));
            continue;
        }
        std::string key = line.substr(0, eq);
        // Only the text up to a second '=' is the value.
        size_t end = line.find('=', eq + 1);
        std::string value = line.substr(eq + 1, end == std::string::npos ? end : end - eq - 1);
        bool seen = false;
        for (const auto& entry : _objectInfoDict) seen = seen || entry.first == key;
        if (seen) {
            Debug::LogWarning("FontMgr: line " + std::to_string(lineNo) + " repeats the key \"" +
                              key + "\"; the first one stays");
            continue;
        }
        _objectInfoDict.emplace_back(std::move(key), std::move(value));
    }
}

std::string FontMgr::GetObjectInfoByID(std::string text) const {
    for (const auto& [key, value] : _objectInfoDict) {
        if (value.empty() || text.find(key) == std::string::npos) continue;
        // Chained lines can double a text with every line (A=BB, B=CC, ...);
        // a line that would pass the bound is left out for that text.
        size_t count = 0;
        for (size_t at = text.find(key); at != std::string::npos;
             at = text.find(key, at + key.size()))
            ++count;
        if (value.size() > key.size() &&
            (value.size() - key.size()) >
                (MaxTextLength - std::min(text.size(), MaxTextLength)) / count) {
            if (!_warnedTooLong) {
                _warnedTooLong = true;
                Debug::LogWarning("FontMgr: replacing \"" + key +
                                  "\" would make a text longer than " +
                                  std::to_string(MaxTextLength) + " bytes; left out there");
            }
            continue;
        }
        std::string out;
        size_t from = 0;
        for (size_t at; (at = text.find(key, from)) != std::string::npos; from = at + key.size())
            out.append(text, from, at - from).append(value);
        out.append(text, from);
        text = std::move(out);
    }
    return text;
}

void FontMgr::Replace(Text& label) {
    if (FontMgr* mgr = Instance()) label.SetText(mgr->GetObjectInfoByID(label.text()));
}

std::string FontMgr::LoadTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("FontMgr: cannot read the text table " + file.generic_string());
        return {};
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace tanglo
