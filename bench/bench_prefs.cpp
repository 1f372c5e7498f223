// What keeping progress safe costs: the end-of-frame save of a frame that
// changed a preference (serialise, write, sync, rename, sync the folder),
// against the 16.7 ms frame budget; the check on a frame that changed
// nothing; and the serialising alone. The folder is $TANGLO_BENCH_DIR, else
// the working directory, so the sync hits a real disk as the game's data
// folder would (a tmpfs makes it look free).
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameBudget.h"
#include "platform/core/Prefs/FilePrefs.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Prefs/PrefsAutoSave.h"
#include "platform/core/World.h"

namespace {

using namespace tanglo;
namespace fs = std::filesystem;

using tanglo::bench::ReportFrameBudget;

class BenchFolder {
public:
    BenchFolder() {
        const char* env = std::getenv("TANGLO_BENCH_DIR");
        fs::path base = env && *env ? fs::path(env) : fs::current_path();
        std::string pattern = (base / ".bench-prefs-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) _path = name.data();
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// A player some weeks in: every counter set and a dozen skins unlocked.
void FillLikeAPlayer(PrefsStore& prefs) {
    for (const char* key : {"LevelKey", "GemKey", "GiftProgress", "RatedOnce",
                            "FirstLaunchInterstitial", "LevelStartCount", "RewardedCount",
                            "InterstitialCount", "RetentionD", "RetentionDDiff", "Taptic", "SKiP"})
        prefs.SetInt(key, 1234);
    prefs.SetString("ActiveSkin_Hoop", "Candy");
    prefs.SetString("CurrentSelectedSkinGiftName", "Crown");
    for (int i = 0; i < 12; ++i) prefs.SetInt("SkinUnlock_Hoop_Skin" + std::to_string(i), 1);
}

struct SaveFixture {
    BenchFolder folder;
    std::shared_ptr<FilePrefs> prefs;
    World world;
    PrefsAutoSave* autoSave = nullptr;
    SaveFixture() {
        prefs = std::make_shared<FilePrefs>(folder.path());
        PlayerPrefs::SetStore(prefs);
        FillLikeAPlayer(*prefs);
        autoSave = &world.Service<PrefsAutoSave>();
        autoSave->OnEndOfFrame();
    }
    ~SaveFixture() { PlayerPrefs::SetStore(nullptr); }
};

void BM_EndOfFrameAfterAWin(benchmark::State& state) {
    SaveFixture f;
    if (f.folder.path().empty()) {
        state.SkipWithError("no folder for the bench");
        return;
    }
    int level = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("LevelKey", ++level);
        f.autoSave->OnEndOfFrame();
    }
    if (f.prefs->HasUnsavedChanges()) state.SkipWithError("a save failed");
    ReportFrameBudget(state);
}
BENCHMARK(BM_EndOfFrameAfterAWin)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EndOfFrameNothingChanged(benchmark::State& state) {
    SaveFixture f;
    for (auto _ : state) f.autoSave->OnEndOfFrame();
    ReportFrameBudget(state);
}
BENCHMARK(BM_EndOfFrameNothingChanged);

void BM_SerialiseOnly(benchmark::State& state) {
    SaveFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(f.prefs->ToJson().dump(2));
    ReportFrameBudget(state);
}
BENCHMARK(BM_SerialiseOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
