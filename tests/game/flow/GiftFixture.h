// A game world for the gift tests: the level fixture's managers with twelve
// one-rope boards, a gift manager on the game manager's node, a small skin
// catalogue, the start and gift screens on a 1080 x 1920 canvas under a UI
// manager, the UI event system, and a local publisher SDK whose events the
// tests read.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/GiftManager.h"
#include "game/flow/GiftScreen.h"
#include "game/flow/StartScreen.h"
#include "game/flow/UIManager.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/sdk/SdkEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIEventSystem.h"
#include "support/LevelFixture.h"

namespace tanglo::testing {

class GiftFixture : public LevelFixture {
protected:
    GiftFixture();
    ~GiftFixture() override;

    // Every placement ready except those named.
    void NotReady(std::set<std::string> placements);
    // The level index the win screen has advanced to.
    void AtLevel(int index);
    // Events of one type sent so far ("open", "custom", ...) by one SDK.
    std::vector<nlohmann::json> Sent(const std::string& type,
                                     const std::string& from = "publisher");
    std::vector<std::string> OpenedPlacements();
    bool Shown(const Ref<Node>& node) const { return node && node->activeInHierarchy(); }
    template <class T>
    bool Shown(const Ref<T>& c) const {
        return c && c->node().activeInHierarchy();
    }
    std::string GemText() const;
    // Identifies the board on show: CreateLevel replaces it.
    Level* Board() const { return levels->CurrentLevel.Get(); }

    std::shared_ptr<SdkEvents> events = std::make_shared<SdkEvents>();
    std::shared_ptr<LocalPublisherSdk> sdk;
    UIEventSystem* input = nullptr;
    UIManager* ui = nullptr;
    StartScreen* start = nullptr;
    GiftScreen* gift = nullptr;
    GiftManager* gifts = nullptr;
    SkinPtr ruby, jade, gold;
    std::vector<nlohmann::json> seen;
};

}  // namespace tanglo::testing
