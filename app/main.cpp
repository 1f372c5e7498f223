// The game's command line: `tanglo` plays in a window, `tanglo sim` speaks
// JSON lines on stdin/stdout, `tanglo demo` plays every shipped board
// headless, `tanglo --screenshot` renders a script's last frame offscreen.
#include <iostream>
#include <string>
#include <vector>

#include "app/DesktopApp.h"
#include "app/DesktopLevelSheet.h"
#include "app/DesktopOptions.h"
#include "app/DesktopScreenshot.h"
#include "app/HeadlessModes.h"

int main(int argc, char** argv) {
    using tanglo::DesktopOptions;
    std::string error;
    auto parsed = DesktopOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::cerr << "tanglo: " << error << '\n' << DesktopOptions::Usage();
        return 2;
    }
    const DesktopOptions& o = *parsed;
    switch (o.mode) {
        case DesktopOptions::Mode::Help:
            std::cout << DesktopOptions::Usage();
            return 0;
        case DesktopOptions::Mode::Sim:
            return tanglo::HeadlessModes::RunSim(std::cin, std::cout, std::cerr, o.dataDir);
        case DesktopOptions::Mode::Demo:
            return tanglo::HeadlessModes::RunDemo(std::cout, std::cerr);
        case DesktopOptions::Mode::LevelSheet:
            return tanglo::DesktopLevelSheet::Run(o.levelSheet, o.levels, std::cout, std::cerr);
        case DesktopOptions::Mode::Screenshot:
            return tanglo::DesktopScreenshot::Run(o.screenshot, o.script, std::cout, std::cerr);
        case DesktopOptions::Mode::Play:
            return tanglo::DesktopApp::Run(o, std::cerr);
    }
    return 2;
}
