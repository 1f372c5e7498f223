// The pin skin catalogue: loads the skin records with the default first,
// remembers which one is active, and tells the ropes whether it is the
// default (only then do knobs take their rope's colour).
#pragma once

#include <memory>
#include <string>
#include <vector>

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
    // How the knob is drawn ("ball", "star", ...); the renderer knows the shapes.
    std::string KnobShape = "ball";
};

using SkinPtr = std::shared_ptr<PinSkinData>;

class AssetValue;

class SkinManager : public Component {
public:
    static constexpr const char* HoopPrefix = "Hoop";
    static constexpr const char* SkinUnlockPrefix = "SkinUnlock";
    static constexpr const char* CurrentSkinPrefix = "ActiveSkin";

    // The skins folder below the asset root.
    static constexpr const char* SkinFolder = "skins/pins";

    SkinPtr DefaultHoopSkin;
    // Which loaded record becomes DefaultHoopSkin when Init loads them.
    std::string DefaultHoopSkinName = "default";
    bool AllUnlocked = false;
    std::vector<SkinPtr> AllSkins;

    // Loads the records under the skins asset folder (unless already given).
    void Init(bool randomSkin);
    // Replaces the loaded records (tests).
    void SetSkins(std::vector<SkinPtr> skins, SkinPtr defaultSkin);

    SkinPtr CurrentHoopSkin() const;
    void SetSkinActive(const SkinData& skin);
    bool IsCurrentSkillIsDefSkin() const;
    SkinPtr GetHoopSkinByName(const std::string& skinName) const;
    bool IsSkinUnlocked(const SkinData& skin) const;
    bool IsSkinActive(const SkinData& skin) const;
    std::string GetUnlockPrefix(const SkinData& skin) const;
    std::string GetActivatePrefix() const;
    void SetSkinStates();

    // One skin record file; throws AssetError naming the bad field.
    static SkinPtr ParseSkin(const AssetValue& v);
    // Records in the order the loader returned them.
    const std::vector<SkinPtr>& HoopSkins() const { return _hoopSkins; }

private:
    std::vector<SkinPtr> _hoopSkins;
};

}  // namespace tanglo
