// Proves boards through the real game: loads each one, plays its stored
// solution with touches in the sim, and makes sure it is won, that no rope
// gets pinned without its own move, that a hand a little off the stored
// line still wins, that it fits the screen and, for boards
// that are replayed, that all of this holds turned by 180°.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "platform/core/Math.h"
#include "tools/levelcheck/BoardFit.h"
#include "tools/levelcheck/BoardReport.h"

namespace tanglo {

class SimSession;

class LevelChecker {
public:
    // Boards from this index on are replayed by the game, alternately
    // turned by 180°.
    static constexpr int FirstReplayedIndex = 10;
    // From this stored level on a board waits under the start screen and
    // its tap-to-start hint; before it the game starts the board at once.
    static constexpr int FirstIndexWithStartScreen = 2;
    // The cover ShownOn gives the tutorial's guide line on the boards that
    // teach with it.
    static constexpr const char* GuideCover = "the tutorial's guide text";
    // Whether the board is first seen under the start screen: from
    // FirstIndexWithStartScreen on, and on every replay (turned or not).
    static bool ShowsStartScreen(const LevelData& board, bool turned);

    // A finger never retraces a path exactly: the solution must still win
    // with its way points (not the socket it ends on) moved this far up,
    // down, left and right. A board that only wins on the stored line is one
    // a player cannot repeat.
    static constexpr float HandSlack = 0.03f;

    // What one play of a board's stored solution left behind.
    struct Play {
        std::string error;  // the sim refused the board or the solution
        bool won = false;
        int frames = 0;
        std::vector<bool> pinned;                  // per hole
        std::vector<std::vector<Vector3>> points;  // per hole, the rope's path
        // Per hole, why the game keeps its rope free ("crosses the Red rope
        // (hole 0)"); empty for a pinned rope.
        std::vector<std::string> freeReason;
        // Why the board is not won: each unpinned rope and each wall pin
        // that is not correct, with the reason the game gives.
        std::vector<std::string> why;
    };

    // The checker drives the one session of the process; it must outlive
    // the checker.
    explicit LevelChecker(SimSession& sim);

    // `turned`: also fit and play the board turned by 180°.
    BoardReport CheckFile(const std::filesystem::path& file, bool turned);
    // The same for a record already loaded; `board.file` names it.
    BoardReport CheckBoard(const LevelData& board, bool turned);

    // Builds the board in the sim and plays its stored solution (none:
    // nothing is touched); `turned`: as the game shows a replay turned by
    // 180°, holder turned and camera lifted by its RotatedOffsetY.
    Play PlayBoard(const LevelData& board, bool turned = false);

    // About how many frames the sim's solve takes when every knob follows
    // the finger: the knobs' path at the solve speed, plus the hold and the
    // settling after each rope.
    static int ExpectedFrames(const LevelData& board);

    // The index a file name gives ("012.json" is 12), or -1.
    static int BoardIndex(const std::filesystem::path& file);
    // The camera's view and the game screen's controls and banner as they
    // lie over this board on this screen, in world units; the sim is left
    // on the reference screen.
    BoardFit::Shown ShownOn(const LevelData& board, bool turned,
                            const BoardFit::ScreenShape& screen);
    // Files to check from the command line: a folder gives its *.json in
    // name order, a file itself. Throws AssetError for a missing path.
    static std::vector<std::filesystem::path> BoardFiles(const std::vector<std::string>& args);

private:
    // The first move of the solution after which its rope is still free,
    // with the reason; used to explain a solution that does not win.
    std::string FirstFailingMove(const LevelData& board, bool turned);
    // A fresh game stored at the board's level (by its file name; 0 when it
    // has none), with the banner and the skip video ready.
    void StartAtIndexOf(const LevelData& board);
    void CheckFit(const LevelData& board, BoardReport& report, bool turned);
    void CheckSolution(const LevelData& board, BoardReport& report, bool turned);
    void CheckLeftOut(const LevelData& board, BoardReport& report);
    void CheckHandSlack(const LevelData& board, BoardReport& report);

    SimSession& _sim;
};

}  // namespace tanglo
