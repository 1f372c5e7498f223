#include "platform/core/Assets.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tanglo {

namespace fs = std::filesystem;

namespace {

// Where the files are is one answer for the whole process, but games on
// several threads ask (and sessions set the build root) at once.
std::mutex& RootMutex() {
    static std::mutex m;
    return m;
}

fs::path& ExplicitRoot() {
    static fs::path p;
    return p;
}

fs::path& BuildRoot() {
    static fs::path p;
    return p;
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool Hidden(const fs::path& p) {
    auto name = p.filename().string();
    return !name.empty() && name[0] == '.';
}

// "line L, column C (byte B)" for a 0-based byte offset.
std::string Where(std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    size_t line = 1 + std::count(text.begin(), text.begin() + byte, '\n');
    size_t lastNewline = byte == 0 ? std::string_view::npos : text.rfind('\n', byte - 1);
    size_t column = lastNewline == std::string_view::npos ? byte + 1 : byte - lastNewline;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
           std::to_string(byte) + ")";
}

// The library's description without its "[json.exception...]" tag and its
// own position prefix.
std::string Description(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (what.rfind("[json.exception.", 0) == 0)
        if (size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
    if (what.rfind("syntax error", 0) == 0 || what.rfind("parse error", 0) == 0) {
        size_t at = what.find("column ");
        if (at != std::string::npos) at = what.find(": ", at);
        if (at != std::string::npos) what.erase(0, at + 2);
    }
    return what;
}

// Copying, comparing and printing a document recurse once per level, so a
// line of a million '[' would overflow the stack long after parsing. The
// offset of the first bracket past the limit, or npos.
size_t TooDeepAt(std::string_view text) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > Assets::MaxJsonDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Reads a document only to learn where its first error starts.
struct ErrorLocator : nlohmann::json_sax<nlohmann::json> {
    bool found = false;
    size_t start = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception&) override {
        // `position` is just past the token the reader stopped at.
        found = true;
        start = position >= lastToken.size() ? position - lastToken.size() : 0;
        return false;
    }
};

}  // namespace

void Assets::SetRoot(fs::path root) {
    std::lock_guard lock(RootMutex());
    ExplicitRoot() = std::move(root);
}
void Assets::SetBuildRoot(fs::path root) {
    std::lock_guard lock(RootMutex());
    BuildRoot() = std::move(root);
}

fs::path Assets::Root() {
    fs::path explicitRoot, buildRoot;
    {
        std::lock_guard lock(RootMutex());
        explicitRoot = ExplicitRoot();
        buildRoot = BuildRoot();
    }
    if (!explicitRoot.empty()) return explicitRoot;
    if (const char* env = std::getenv("TANGLO_ASSETS"); env && *env) return fs::path(env);
    if (!buildRoot.empty() && IsDir(buildRoot)) return buildRoot;
    if (IsDir("assets")) return fs::path("assets");
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && IsDir(exe.parent_path() / "assets")) return exe.parent_path() / "assets";
    return fs::path("assets");
}

std::vector<fs::path> Assets::ListJson(const fs::path& dir) {
    std::error_code ec;
    auto st = fs::status(dir, ec);
    if (st.type() == fs::file_type::not_found)
        throw AssetError(dir.string(), "", "asset folder not found");
    if (ec) throw AssetError(dir.string(), "", "cannot open the asset folder: " + ec.message());
    if (st.type() != fs::file_type::directory) throw AssetError(dir.string(), "", "not a folder");

    std::vector<std::pair<std::string, fs::path>> found;
    fs::recursive_directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (Hidden(p)) {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (p.extension() != ".json" || !it->is_regular_file(ec)) continue;
        found.emplace_back(fs::relative(p, dir, ec).generic_string(), p);
    }
    if (ec) throw AssetError(dir.string(), "", "cannot list the asset folder: " + ec.message());
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<fs::path> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

nlohmann::json Assets::ParseJson(std::string_view text, const std::string& name) {
    if (size_t deep = TooDeepAt(text); deep != std::string_view::npos)
        throw AssetError(
            name, "",
            Where(text, deep) + ": nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts bytes from 1; messages give the 0-based offset
        // of the offending byte and a 1-based line and column.
        size_t byte = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
        throw AssetError(name, "", Where(text, byte) + ": " + Description(e));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double comes out as out_of_range without a
        // place; a second read that stops at the error finds it.
        ErrorLocator locator;
        nlohmann::json::sax_parse(text.begin(), text.end(), &locator);
        size_t byte = locator.found ? std::min(locator.start, text.size()) : text.size();
        throw AssetError(name, "", Where(text, byte) + ": " + Description(e));
    }
}

nlohmann::json Assets::ReadJson(const fs::path& file) {
    // Opening a pipe would wait for a writer forever; a folder reads as empty.
    std::error_code ec;
    auto kind = fs::status(file, ec).type();
    if (kind == fs::file_type::directory)
        throw AssetError(file.string(), "", "a folder, not a file");
    if (kind != fs::file_type::regular && kind != fs::file_type::not_found && !ec)
        throw AssetError(file.string(), "", "not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetError(file.string(), "", std::string("cannot open: ") + std::strerror(errno));
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw AssetError(file.string(), "", "cannot read");
    return ParseJson(ss.str(), file.string());
}

void Assets::ParseTextWith(std::string_view text, const std::string& name,
                           const std::function<void(const AssetValue&)>& parse) {
    nlohmann::json doc = ParseJson(text, name);
    ParseRecord(doc, name, parse);
}

void Assets::LoadFileWith(const fs::path& file,
                          const std::function<void(const AssetValue&)>& parse) {
    nlohmann::json doc = ReadJson(file);
    ParseRecord(doc, file.string(), parse);
}

}  // namespace tanglo
