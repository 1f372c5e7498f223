// Any bytes as the saved preferences file. Loading never throws, whatever
// is unusable is set aside (never lost), and what was kept saves and loads
// back exactly.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/GamePrefsKeys.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefs/FilePrefs.h"

using namespace tanglo;
namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = [] {
        // In memory where there is a tmpfs: every run saves, and a disk's
        // sync would set the pace.
        std::error_code shm;
        fs::path base =
            fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "tanglo-fuzz-prefs-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) std::abort();
        fs::path p = name.data();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        });
        return p;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Debug::SetSink([](Debug::Level, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const fs::path& dir = Folder();
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    {
        std::ofstream out(dir / FilePrefs::FileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FilePrefs prefs(dir, GamePrefsKeys::Types());
    if (prefs.setAside() && !fs::exists(*prefs.setAside())) std::abort();
    nlohmann::json kept = prefs.ToJson();
    prefs.SetInt("LevelKey", 1);  // something to save
    if (!prefs.Save()) std::abort();
    FilePrefs again(dir, GamePrefsKeys::Types());
    kept["LevelKey"] = 1;
    if (again.ToJson() != kept || again.setAside()) std::abort();
    return 0;
}
