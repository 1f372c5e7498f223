#include "game/ads/OltrixMgr.h"

#include "game/ads/AdHooks.h"

#include "platform/core/Debug.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

namespace {

// The screens are asked at the moment they are needed, since the back key
// can come before the game scene (and its screens manager) has loaded.
IAdScreens* Screens(World* w) {
    return w ? FindAdScreens(*w) : nullptr;
}

}  // namespace

void OltrixMgr::Awake() {
    instance = this;
}

void OltrixMgr::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void OltrixMgr::WatchVideo(const std::string& name, VideoCallback callback) {
    IPublisherSdk& sdk = Sdks::Publisher();
    if (sdk.IsPlacementReady(name)) {
        sdk.OpenPlacement(name, std::move(callback));
        return;
    }
    Debug::Log("没有视频 " + name);
    if (IAdScreens* ui = Screens(World::Current())) ui->ShowInfoText(NotReadyInfo);
    if (callback) callback(false);
}

bool OltrixMgr::HasCached(const std::string& key, int value) {
    return PlayerPrefs::GetInt(key, -1) == value;
}

void OltrixMgr::Cache(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
}

void OltrixMgr::Update() {
    if (!Input::GetBackKeyDown()) return;
    IPublisherSdk& sdk = Sdks::Publisher();
    if (sdk.SupportsExitDialog()) {
        sdk.OpenExitDialog();
        return;
    }
    if (IAdScreens* ui = Screens(&world())) ui->ShowExitGame();
}

}  // namespace tanglo
