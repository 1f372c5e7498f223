#include "game/ads/OltrixMgr.h"

#include "game/flow/UIManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

namespace {

// The screens manager lives in the game scene; searched for at the moment
// it is needed, since the back key can come before the scene has loaded.
UIManager* FindUIManager(World* w) {
    return w ? w->FindObjectOfType<UIManager>() : nullptr;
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
    if (UIManager* ui = FindUIManager(World::Current())) ui->ShowInfoText(NotReadyInfo);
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
    if (UIManager* ui = FindUIManager(&world())) ui->ShowExitGame();
}

}  // namespace tanglo
