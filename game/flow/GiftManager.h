// The gift after won levels: which still-locked skin is promised as the next
// gift (kept in the preference store across runs), paying a gift out when it
// is claimed, and promising anew when a gift is lost.
#pragma once

#include <string>
#include <vector>

#include "game/rewards/GiftType.h"
#include "game/rewards/RandomGiftTypes.h"
#include "platform/core/Component.h"

namespace tanglo {

class GiftScreen;
class SkinManager;

class GiftManager : public Component {
public:
    static constexpr const char* CurrentSelectedSkinGiftNameKey = "CurrentSelectedSkinGiftName";
    static constexpr int Gem500Amount = 500;
    static constexpr int Gem1000Amount = 1000;

    // Progress points one AddMoreProgressForGift adds on the gift screen.
    int ProgressAmountForGift = 25;
    GiftType CurrentGiftType = GiftType::Skin;

    // The SkinName of the promised skin; "" when none is promised.
    std::string CurrentSelectedSkinGiftName() const;
    void SetCurrentSelectedSkinGiftName(const std::string& skinName);

    // Promises a locked skin, drawn from every rarity, unless one is already
    // promised. Sets the gift type back to Skin.
    void Init();
    void UpdateGift() { Init(); }
    // Pays the current gift out and shows it on the gift screen.
    void ClaimGift();
    // Drops the current gift; a new skin is promised.
    void LoseGift();
    // Unlocks the catalogue's skin of that name (nothing for an unknown one).
    void UnlockSkin(const std::string& skinName);

    // What a drawn gift picks from, one entry per chance: SkinCommon four
    // times, SkinRare twice, SkinLegendary once (each only while that
    // rarity has a locked skin), Gem500 twice and Gem1000 once.
    std::vector<RandomGiftTypes> RandomGiftDrawList() const;

private:
    void ClaimRandomGift();
    SkinManager* Skins() const;
    GiftScreen* Screen() const;
};

}  // namespace tanglo
