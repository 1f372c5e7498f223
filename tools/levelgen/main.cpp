// levelgen: makes candidate boards, or re-solves a board tuned by hand.
//   levelgen [--ropes N] [--pins N] [--pins-of 2,1,0] [--decoys N]
//            [--obstacles N] [--decoy-sockets N] [--ordered N] [--detour F]
//            [--pins-under-hint]
//            [--layout rows|cross|free|sides] [--seed S]
//            [--pieces FILE] [--tries N] [--name TEXT] --out FILE
//   levelgen --reroute FILE [--out FILE] [--draft FILE]
//   levelgen --explain FILE
// --draft writes the routed board that the game did not win, to look at;
// --explain says how many routes each rope of a board has and which ropes
// must be played before which.
// Every board written has its stored solution and has been proven by the
// level checker, upright and turned by 180°. Exits 1 when no board could be
// made or proven, 2 on bad arguments.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/level/LevelLoader.h"
#include "game/sim/SimSession.h"
#include "platform/core/Assets.h"
#include "platform/core/Assets/AssetError.h"
#include "platform/core/NumberText.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelcheck/LevelWriter.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

using namespace tanglo;

constexpr const char* kUsage =
    "usage: levelgen [--ropes N] [--pins N] [--pins-of 2,1,0] [--decoys N] [--obstacles N]\n"
    "                [--decoy-sockets N] [--ordered N] [--detour F] [--pins-under-hint]\n"
    "                [--layout rows|cross|free|sides] [--pieces FILE] [--seed S] [--tries N]\n"
    "                [--name TEXT] --out FILE\n"
    "       levelgen --reroute FILE [--out FILE] [--draft FILE]\n"
    "       levelgen --explain FILE\n";

bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= lo && out <= hi;
}

// Writes next to the target first, so a failed write never leaves half a
// board in its place.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << text;
        f.flush();
        if (!f) {
            error = "cannot write " + tmp.generic_string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot replace " + path.generic_string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::string CommandLine(int argc, char** argv) {
    std::string s = "levelgen";
    for (int i = 1; i < argc; ++i) s += std::string(" ") + argv[i];
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    LevelGenerator::Options o;
    std::string out, reroute, draft, explain;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--pins-under-hint") {
            o.pinsUnderHint = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "levelgen: " << a << " needs a value\n" << kUsage;
            return 2;
        }
        std::string v = argv[++i];
        long long n = 0;
        bool ok = true;
        if (a == "--ropes") {
            ok = ParseInt(v, 1, 8, n);
            o.ropes = static_cast<int>(n);
        } else if (a == "--pins") {
            ok = ParseInt(v, 0, 4, n);
            o.pins = static_cast<int>(n);
        } else if (a == "--pins-of") {
            o.pinsOf.clear();
            size_t start = 0;
            while (ok && start <= v.size()) {
                size_t comma = v.find(',', start);
                std::string part =
                    v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                ok = ParseInt(part, 0, 4, n);
                o.pinsOf.push_back(static_cast<int>(n));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--decoys") {
            ok = ParseInt(v, 0, 8, n);
            o.decoys = static_cast<int>(n);
        } else if (a == "--obstacles") {
            ok = ParseInt(v, 0, 6, n);
            o.obstacles = static_cast<int>(n);
        } else if (a == "--decoy-sockets") {
            ok = ParseInt(v, 0, 4, n);
            o.decoySockets = static_cast<int>(n);
        } else if (a == "--ordered") {
            ok = ParseInt(v, 0, 28, n);
            o.ordered = static_cast<int>(n);
        } else if (a == "--detour") {
            float f = 0;
            ok = NumberText::Parse(v, f) && f >= 0 && f <= 10;
            o.detour = f;
        } else if (a == "--layout") {
            auto layout = LevelGenerator::ParseLayout(v);
            ok = layout.has_value();
            if (layout) o.layout = *layout;
        } else if (a == "--seed") {
            ok = ParseInt(v, 0, (1LL << 62), n);
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--tries") {
            ok = ParseInt(v, 1, 100000, n);
            o.tries = static_cast<int>(n);
        } else if (a == "--name") {
            o.name = v;
        } else if (a == "--out") {
            out = v;
        } else if (a == "--reroute") {
            reroute = v;
        } else if (a == "--explain") {
            explain = v;
        } else if (a == "--draft") {
            draft = v;
        } else if (a == "--pieces") {
            try {
                o.pieces = LoadLevelFile(v);
            } catch (const AssetError& e) {
                std::cerr << "levelgen: " << e.what() << "\n";
                return 1;
            }
        } else {
            std::cerr << "levelgen: unknown option " << a << "\n" << kUsage;
            return 2;
        }
        if (!ok) {
            std::cerr << "levelgen: bad value for " << a << ": " << v << "\n" << kUsage;
            return 2;
        }
    }
    if (!explain.empty()) {
        // What an author needs to see of a board's routing: how many
        // routes each rope has and which ropes must wait for which.
        try {
            std::cout << LevelGenerator::Explain(LoadLevelFile(explain));
        } catch (const AssetError& e) {
            std::cerr << "levelgen: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (out.empty()) out = reroute;
    if (out.empty()) {
        std::cerr << "levelgen: say where to write the board (--out)\n" << kUsage;
        return 2;
    }

    SimSession sim;
    LevelGenerator generator(sim);
    std::optional<LevelGenerator::Result> result;
    std::string comment;
    if (!reroute.empty()) {
        LevelData board;
        try {
            board = LoadLevelFile(reroute);
            nlohmann::json raw = Assets::ReadJson(reroute);
            if (raw.contains("comment") && raw["comment"].is_string()) comment = raw["comment"];
        } catch (const AssetError& e) {
            std::cerr << "levelgen: " << e.what() << "\n";
            return 1;
        }
        result = generator.Reroute(board);
        if (!result) {
            std::cerr << "levelgen: found no routing of " << reroute << " that the game wins\n";
            if (!generator.LastStats().empty()) std::cerr << generator.LastStats() << "\n";
            std::cerr << LevelGenerator::Explain(board);
            if (!draft.empty() && !generator.LastAttempt().solution.empty()) {
                std::string error;
                if (WriteFile(draft, FormatLevelJson(LevelToJson(generator.LastAttempt(), comment)),
                              error))
                    std::cerr << "levelgen: the unproven try is in " << draft << "\n";
                else
                    std::cerr << "levelgen: " << error << "\n";
            }
            return 1;
        }
    } else {
        if (o.name.empty()) o.name = o.pieces ? o.pieces->name : "Board " + std::to_string(o.seed);
        o.file = out;
        result = generator.Generate(o);
        std::cerr << "levelgen: " << generator.LastStats() << "\n";
        if (!result) {
            std::cerr << "levelgen: no board proven for these options; try another seed or more "
                         "--tries\n";
            return 1;
        }
        comment = "Made by " + CommandLine(argc, argv) + "; " + result->summary + ".";
    }

    std::string error;
    if (!WriteFile(out, FormatLevelJson(LevelToJson(result->board, comment)), error)) {
        std::cerr << "levelgen: " << error << "\n";
        return 1;
    }
    // The proof is of the file as written.
    LevelChecker checker(sim);
    BoardReport report = checker.CheckFile(out, true);
    std::cout << result->summary << "\n" << FormatReportLine(report) << std::endl;
    return report.ok() ? 0 : 1;
}
