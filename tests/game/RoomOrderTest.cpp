// Keeps the doors one-way: a game/ room includes only rooms below it, and
// platform/ never includes game/. Scans the sources as text, so a wrong
// include fails here with its file and line before anyone has to untangle it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Top to bottom; docs/ARCHITECTURE.md draws the same order.
const std::vector<std::string> kRooms = {"sim", "flow",      "rewards", "ui",    "native",
                                         "ads", "analytics", "decor",   "level", "rope"};

// Includes that still run up the order: each needs a class moved or an
// event or interface put in its place first. An entry that no longer
// occurs fails the test too, so the list only shrinks.
const std::set<std::string> kKnownUpward = {
};

struct Include {
    std::string file;  // relative to the source root
    int line;
    std::string target;
};

// Everything after "platform/" or "game/<room>/" that names a room.
std::string RoomOf(const std::string& path) {
    if (path.rfind("platform/", 0) == 0) return "platform";
    if (path.rfind("game/", 0) != 0) return "";
    auto slash = path.find('/', 5);
    return slash == std::string::npos ? "game" : path.substr(5, slash - 5);
}

std::vector<Include> ProjectIncludes(const fs::path& root) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"((game|platform)/[^"]+)\")");
    std::vector<Include> out;
    for (const char* top : {"game", "platform"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(e.path());
            std::string text;
            int n = 0;
            std::smatch m;
            while (std::getline(in, text)) {
                ++n;
                if (std::regex_search(text, m, kInclude))
                    out.push_back({fs::relative(e.path(), root).generic_string(), n, m[1].str()});
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

struct Finding {
    std::string key;      // "from -> to", as in kKnownUpward
    std::string message;  // with the line and why it is wrong
};

std::vector<Finding> WrongWayIncludes(const fs::path& root) {
    std::vector<Finding> out;
    for (const Include& inc : ProjectIncludes(root)) {
        std::string from = RoomOf(inc.file);
        std::string to = RoomOf(inc.target);
        std::string where = inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target;
        std::string key = inc.file + " -> " + inc.target;
        if (from == "platform") {
            if (to != "platform") out.push_back({key, where + ": platform/ never includes game/"});
            continue;
        }
        if (to == "platform" || from == to) continue;
        auto fromAt = std::find(kRooms.begin(), kRooms.end(), from);
        auto toAt = std::find(kRooms.begin(), kRooms.end(), to);
        if (fromAt == kRooms.end()) {
            out.push_back({key, where + ": game/" + from + " has no place in the room order"});
        } else if (toAt == kRooms.end()) {
            out.push_back({key, where + ": game/" + to + " has no place in the room order"});
        } else if (toAt < fromAt) {
            out.push_back({key, where + ": game/" + from + " sits below game/" + to});
        }
    }
    return out;
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

}  // namespace

TEST(RoomOrder, FlagsEveryWrongWayIncludeInASmallTree) {
    fs::path root = fs::temp_directory_path() / ("tanglo_rooms_" + std::to_string(::getpid()));
    fs::remove_all(root);
    Write(root / "game/flow/Ok.cpp",
          "#include \"game/rope/Rope3D.h\"\n#include \"platform/core/Node.h\"\n");
    Write(root / "game/rope/Up.h", "// note\n  #  include \"game/level/Level.h\"\n");
    Write(root / "game/level/Same.cpp", "#include \"game/level/Level.h\"\n");
    Write(root / "platform/core/Leak.cpp", "#include <vector>\n#include \"game/flow/State.h\"\n");
    Write(root / "game/attic/Lost.cpp", "#include \"game/rope/Rope3D.h\"\n");
    Write(root / "game/rope/Ignored.txt", "#include \"game/sim/SimSession.h\"\n");

    std::vector<std::string> messages;
    for (const Finding& f : WrongWayIncludes(root)) messages.push_back(f.message);
    fs::remove_all(root);

    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "game/attic/Lost.cpp:1 includes game/rope/Rope3D.h: game/attic has no place in "
                  "the room order",
                  "game/rope/Up.h:2 includes game/level/Level.h: game/rope sits below game/level",
                  "platform/core/Leak.cpp:2 includes game/flow/State.h: platform/ never includes "
                  "game/",
              }));
}

TEST(RoomOrder, SourceTreeIncludesOnlyDownward) {
    std::set<std::string> seen;
    for (const Finding& f : WrongWayIncludes(TANGLO_SOURCE_DIR)) {
        seen.insert(f.key);
        EXPECT_TRUE(kKnownUpward.count(f.key)) << f.message;
    }
    for (const std::string& known : kKnownUpward)
        EXPECT_TRUE(seen.count(known)) << known << " is gone: strike it from the known list";
}
