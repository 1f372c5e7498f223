// The promised skin lives only in the preference store, so it survives a
// restart and a name left behind by an older catalogue is noticed here and
// replaced rather than promised for ever.
#include "game/flow/GiftManager.h"

#include "game/analytics/Analytics.h"
#include "game/flow/GameManager.h"
#include "game/flow/GiftScreen.h"
#include "game/flow/PlayerManager.h"
#include "game/flow/UIManager.h"
#include "game/rewards/SkinManager.h"
#include "game/rewards/SkinScreen.h"
#include "platform/core/CollectionExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Random.h"

namespace tanglo {

namespace {

// Gem types also land in the default and come back as Common, so a caller must sort the gem prizes
// out first, as ClaimRandomGift does.
SkinRarity RarityOf(RandomGiftTypes type) {
    switch (type) {
        case RandomGiftTypes::SkinRare:
            return SkinRarity::Rare;
        case RandomGiftTypes::SkinLegendary:
            return SkinRarity::Legendary;
        default:
            return SkinRarity::Common;
    }
}

}  // namespace

std::string GiftManager::CurrentSelectedSkinGiftName() const {
    return PlayerPrefs::GetString(CurrentSelectedSkinGiftNameKey, "");
}

void GiftManager::SetCurrentSelectedSkinGiftName(const std::string& skinName) {
    PlayerPrefs::SetString(CurrentSelectedSkinGiftNameKey, skinName);
}

// Looked up afresh on each call and null while there is no game manager or skin manager, so
// callers test the result before using it.
SkinManager* GiftManager::Skins() const {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->SkinManager.Get() : nullptr;
}

GiftScreen* GiftManager::Screen() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->UIManager ? gm->UIManager->GiftScreen.Get() : nullptr;
}

void GiftManager::Init() {
    CurrentGiftType = GiftType::Skin;
    SkinManager* skins = Skins();
    std::string promised = CurrentSelectedSkinGiftName();
    if (!promised.empty()) {
        // Without a skin manager the stored name can't be checked, so it is kept rather than
        // thrown away.
        if (!skins || skins->GetSkinWithName(promised)) return;
        Debug::LogWarning("[GiftManager] The promised skin \"" + promised +
                          "\" is not in the catalogue; promising another one");
        // Cleared before the draw below, so the stale name is gone even when no locked skin is
        // left to take its place.
        SetCurrentSelectedSkinGiftName("");
    }
    if (!skins) return;
    if (SkinPtr next = CollectionExtensions::PickRandom(skins->GetAllLockedSkinsOf()))
        SetCurrentSelectedSkinGiftName(next->SkinName);
}

// A promised skin found in the catalogue is paid and ends the call; a gift of another type, or a
// promise that can't be resolved, falls through to ClaimRandomGift.
void GiftManager::ClaimGift() {
    SkinManager* skins = Skins();
    if (CurrentGiftType == GiftType::Skin) {
        std::string name = CurrentSelectedSkinGiftName();
        if (skins && skins->GetSkinWithName(name)) {
            UnlockSkin(name);
            if (GiftScreen* screen = Screen()) screen->OnSkinGiftClaimed(name);
            Analytics::OnWinRewardClaim("Skin", name);
            Analytics::OnSkinUnlock("WinRewardSkin", name);
            // Init returns early while a known name is stored, so without this the skin just paid
            // out would stay promised.
            SetCurrentSelectedSkinGiftName("");
            Init();
            return;
        }
        // Every skin is already unlocked, so nothing could be promised: the
        // player still gets a gift, drawn (then from the gem prizes alone).
        Debug::LogWarning("[GiftManager] No skin is promised; a drawn gift is paid instead");
    }
    ClaimRandomGift();
}

// Repeated entries act as weights. With all three rarities open the list has 4+2+1+2+1 = 10
// entries, so a common skin has 4 chances in 10; with none open only three gem entries remain, and
// Gem500 has 2 in 3.
std::vector<RandomGiftTypes> GiftManager::RandomGiftDrawList() const {
    std::vector<RandomGiftTypes> list;
    SkinManager* skins = Skins();
    auto add = [&list](RandomGiftTypes type, int times) { list.insert(list.end(), times, type); };
    if (skins && skins->GetLockedSkinCountOf(SkinRarity::Common) > 0)
        add(RandomGiftTypes::SkinCommon, 4);
    if (skins && skins->GetLockedSkinCountOf(SkinRarity::Rare) > 0)
        add(RandomGiftTypes::SkinRare, 2);
    if (skins && skins->GetLockedSkinCountOf(SkinRarity::Legendary) > 0)
        add(RandomGiftTypes::SkinLegendary, 1);
    // Added unconditionally, so the list is never empty and ClaimRandomGift can index it.
    add(RandomGiftTypes::Gem500, 2);
    add(RandomGiftTypes::Gem1000, 1);
    return list;
}

void GiftManager::ClaimRandomGift() {
    std::vector<RandomGiftTypes> list = RandomGiftDrawList();
    // Relies on the upper bound of Range being exclusive; an index equal to the size would run
    // past the end.
    RandomGiftTypes drawn = list[Random::Shared().Range(0, static_cast<int>(list.size()))];
    SkinManager* skins = Skins();
    if (drawn == RandomGiftTypes::Gem500 || drawn == RandomGiftTypes::Gem1000) {
        int amount = drawn == RandomGiftTypes::Gem500 ? Gem500Amount : Gem1000Amount;
        // The balance is stored before the screen is told, because CountGemsUp counts from balance
        // minus amount. With 200 gems and a prize of 500, 700 is stored and the counter runs from
        // 200 to 700.
        PlayerManager::SetCollectedGemCount(PlayerManager::CollectedGemCount() + amount);
        if (GiftScreen* screen = Screen()) screen->OnGemGiftClaimed(amount);
        Analytics::OnWinRewardClaim("Gift", RandomGiftTypesName(drawn));
    } else if (skins) {
        // Skin entries are only listed while their rarity has a locked skin.
        std::vector<SkinPtr> locked = skins->GetAllLockedSkinsOf(RarityOf(drawn));
        std::string name =
            locked[Random::Shared().Range(0, static_cast<int>(locked.size()))]->SkinName;
        UnlockSkin(name);
        if (GiftScreen* screen = Screen()) screen->OnSkinGiftClaimed(name);
        Analytics::OnWinRewardClaim("Gift", name);
        Analytics::OnSkinUnlock("WinRewardGift", name);
    }
    // Also puts the gift type back to Skin, so a Random gift lasts for one claim.
    Init();
}

void GiftManager::LoseGift() {
    // A lost Random gift leaves the promised skin standing. A lost skin stays locked, so Init may
    // draw the same one again.
    if (CurrentGiftType != GiftType::Random) SetCurrentSelectedSkinGiftName("");
    Init();
}

void GiftManager::UnlockSkin(const std::string& skinName) {
    SkinManager* skins = Skins();
    SkinPtr skin = skins ? skins->GetSkinWithName(skinName) : nullptr;
    // Covers a missing skin manager too, so past this point skins is known to be non-null.
    if (!skin) {
        Debug::LogError("[GiftManager] Can't unlock the unknown skin \"" + skinName + "\"");
        return;
    }
    skins->UnlockSkin(*skin);
    if (skins->SkinScreen) skins->SkinScreen->UpdateAllPages();
}

}  // namespace tanglo
