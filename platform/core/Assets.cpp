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
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts bytes from 1; messages give the 0-based offset
        // of the offending byte and a 1-based line and column.
        size_t byte = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
        size_t line = 1 + std::count(text.begin(), text.begin() + byte, '\n');
        size_t lastNewline = byte == 0 ? std::string_view::npos : text.rfind('\n', byte - 1);
        size_t column = lastNewline == std::string_view::npos ? byte + 1 : byte - lastNewline;
        std::string what = e.what();
        // Keep only the library's description, not its own position prefix.
        size_t at = what.find("column ");
        if (at != std::string::npos) at = what.find(": ", at);
        std::string detail = at == std::string::npos ? what : what.substr(at + 2);
        throw AssetError(name, "",
                         "line " + std::to_string(line) + ", column " + std::to_string(column) +
                             " (byte " + std::to_string(byte) + "): " + detail);
    }
}

nlohmann::json Assets::ReadJson(const fs::path& file) {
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
