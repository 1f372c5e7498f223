// The pin skin catalogue: loads the skin records with the default first,
// remembers which skins are unlocked and which one is active, and answers
// the shop, the gifts and the ropes (knobs take their rope's colour only
// while the default is worn).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/rope/KnobMesh.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace tanglo {

enum class SkinRarity : int { Common = 1, Rare = 2, Legendary = 4, All = 7 };
enum class SkinType : int { Pin = 0 };

struct SkinData {
    std::string SkinName;
    std::string Thumbnail;
    SkinRarity Rarity = SkinRarity::Common;
    SkinType Type = SkinType::Pin;
    bool IsUnlocked = false;
    bool IsActive = false;
};

struct PinSkinData : SkinData {
    MaterialPtr Material;
    Vector3 Angle{0.f};
    Vector3 PreviewAngle{0.f};
    // How the knob is drawn, one of SkinManager::KnobShapes; the renderer
    // draws each procedurally.
    std::string KnobShape = "ball";
};

using SkinPtr = std::shared_ptr<PinSkinData>;

class AssetValue;
class SkinScreen;

class SkinManager : public Component {
public:
    static constexpr const char* HoopPrefix = "Hoop";
    static constexpr const char* SkinUnlockPrefix = "SkinUnlock";
    static constexpr const char* CurrentSkinPrefix = "ActiveSkin";
    static constexpr int CommonWeight = 6;
    static constexpr int RareWeight = 3;
    static constexpr int LegendaryWeight = 1;

    // The skins folder below the asset root.
    static constexpr const char* SkinFolder = "skins/pins";
    // The knob shapes the renderer can draw.
    static constexpr const auto& KnobShapes = KnobMesh::Shapes;
    static bool IsKnobShape(const std::string& shape);

    SkinPtr DefaultHoopSkin;
    // Which loaded record becomes DefaultHoopSkin when Init loads them.
    std::string DefaultHoopSkinName = "default";
    bool AllUnlocked = false;
    // Display order: the default first, then the loader's order.
    std::vector<SkinPtr> AllSkins;
    // The shop whose pages and preview follow the active skin; handed in
    // when the screens are set up.
    Ref<tanglo::SkinScreen> SkinScreen;

    // Loads the records under the skins asset folder (unless already given).
    // The argument has no effect.
    void Init(bool randomSkin);
    // Replaces the loaded records (tests).
    void SetSkins(std::vector<SkinPtr> skins, SkinPtr defaultSkin);

    // Resolved from the store on every read; an unknown stored name gives
    // the default (and is left stored).
    SkinPtr CurrentHoopSkin() const;
    void SetCurrentHoopSkin(const SkinData& skin) { SetSkinActive(skin); }
    SkinPtr GetCurrentSkinOfHoops() const { return CurrentHoopSkin(); }
    bool IsCurrentSkillIsDefSkin() const;
    SkinPtr GetHoopSkinByName(const std::string& skinName) const;
    // Null when no skin of the catalogue has the name.
    SkinPtr GetSkinWithName(const std::string& skinName) const;

    bool IsSkinUnlocked(const SkinData& skin) const;
    bool IsSkinActive(const SkinData& skin) const;
    // Stores the unlock, then refreshes the states.
    void UnlockSkin(const SkinData& skin);
    // Stores 1 or -1 without refreshing the states.
    void SetSkinUnlocked(const SkinData& skin, bool unlocked);
    // Stores the skin as active, then refreshes the states and the shop.
    void ActivateSkin(const SkinData& skin);
    void SetSkinActive(const SkinData& skin);
    void OnSkinUnlocked(const SkinData& unlockedSkin);
    void OnSkinActivated(const SkinData& activatedSkin);
    void SetSkinStates();

    std::string GetUnlockPrefix(const SkinData& skin) const;
    std::string GetActivatePrefix() const;

    // Rarities compare exactly, so SkinRarity::All matches no skin.
    std::vector<SkinPtr> GetAllSkinsOf(SkinRarity rarity) const;
    std::vector<SkinPtr> GetAllLockedSkinsOf(SkinRarity rarity) const;
    std::vector<SkinPtr> GetAllLockedSkinsOf() const;
    int GetLockedSkinCountOf(SkinRarity rarity) const;
    int GetLockedSkinCountOf() const;
    // A uniform pick among the skins of the rarity that are locked (or any,
    // with includeUnlockedSkins); null when there is none.
    SkinPtr GetRandomSkin(SkinRarity rarity, bool includeUnlockedSkins) const;
    SkinPtr GetRandomSkin(bool includeUnlockedSkins) const;
    // Draws the rarity from 0..9: 6 and up Common, below 3 Legendary, else
    // Rare (4 : 3 : 3), then a locked skin of it; null when it has none.
    SkinPtr GetRandomWeightedSkin() const;

    // Shows the active skin on the shop's preview.
    void UpdateSkinPreview();

    // One skin record file; throws AssetError naming the bad field.
    static SkinPtr ParseSkin(const AssetValue& v);
    // Records in the order the loader returned them.
    const std::vector<SkinPtr>& HoopSkins() const { return _hoopSkins; }

private:
    std::vector<SkinPtr> _hoopSkins;
};

}  // namespace tanglo
