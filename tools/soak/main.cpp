// soak: plays the whole game headless with random input for a number of
// frames and checks every answer.
//   soak [--frames N] [--seed S] [--script FILE]
// Exits 0 when the session ran clean, 1 on the first broken rule (named on
// stderr, with the script so far in FILE to replay with `tanglo sim`), 2 on
// bad arguments.
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "game/sim/SimSession.h"
#include "tools/soak/SoakRunner.h"

namespace {

bool ParseNumber(const std::string& text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size() && out >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tanglo;
    SoakOptions options;
    const char* usage = "usage: soak [--frames N] [--seed S] [--script FILE]\n";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::cout << usage;
            return 0;
        }
        if ((a == "--frames" || a == "--seed" || a == "--script") && i + 1 < argc) {
            std::string v = argv[++i];
            long long n = 0;
            if (a == "--script") {
                options.scriptPath = v;
            } else if (!ParseNumber(v, n)) {
                std::cerr << "soak: " << a << " needs a whole number of at least 0, got \"" << v
                          << "\"\n";
                return 2;
            } else if (a == "--frames") {
                options.frames = static_cast<long>(n);
            } else {
                options.seed = static_cast<uint64_t>(n);
            }
            continue;
        }
        std::cerr << "soak: unknown argument \"" << a << "\"\n" << usage;
        return 2;
    }

    std::ofstream script;
    if (!options.scriptPath.empty()) {
        script.open(options.scriptPath, std::ios::binary | std::ios::trunc);
        if (!script) {
            std::cerr << "soak: cannot write " << options.scriptPath << "\n";
            return 2;
        }
    }
    // The seed first, so a run that dies (a sanitizer stops the process)
    // still says how to play it again.
    std::cout << "soak: seed " << options.seed << ", " << options.frames << " frames"
              << (options.scriptPath.empty() ? "" : ", script " + options.scriptPath) << std::endl;
    auto began = std::chrono::steady_clock::now();
    SimSession sim;
    SoakRunner runner(sim, options.seed);
    SoakResult r = runner.Run(options.frames, script.is_open() ? &script : nullptr);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "soak: seed " << options.seed << ": " << r.frames << " frames, " << r.commands
              << " commands (" << r.errors << " refused) in " << seconds << " s\n";
    for (const auto& f : r.failures) std::cerr << "soak: FAILED at " << f << "\n";
    return r.ok() ? 0 : 1;
}
