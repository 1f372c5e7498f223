// Unlocks and the active skin live in the preference store under the skin's
// name, so renaming a record loses it for players who had it; the names in
// the record files are therefore permanent.
#include "game/rewards/SkinManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "game/rewards/PreviewSkin.h"
#include "game/rewards/SkinScreen.h"
#include "platform/core/CollectionExtensions.h"
#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefs/PlayerPrefs.h"

namespace tanglo {

namespace {

constexpr const char* kDefaultName = "default";

// A missing value gives zero angles. The finite test is needed beside the range test, because NaN
// compares false with 3600 and would slip through; exactly 3600 either way is accepted.
Vector3 Angles(const AssetValue& v) {
    Vector3 a = v.Vec3Or(Vector3(0.f));
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(a[i]) || std::abs(a[i]) > 3600.f)
            v.Fail("angles must be finite degrees");
    return a;
}

Color MaterialColor(const AssetValue& v) {
    auto items = v.Items();
    // The count is checked before the indexing below; a fourth item is the alpha, which is
    // otherwise 1.
    if (items.size() != 3 && items.size() != 4) v.Fail("a colour is [r, g, b] or [r, g, b, a]");
    AssetLimits unit{0, 1};
    Color c{items[0].Float(unit), items[1].Float(unit), items[2].Float(unit), 1.f};
    if (items.size() == 4) c.a = items[3].Float(unit);
    return c;
}

}  // namespace

// Asks the mesh builder itself, so a record is checked against the same set of shapes the knobs
// are built from.
bool SkinManager::IsKnobShape(const std::string& shape) {
    return KnobMesh::IsShape(shape);
}

// Builds one skin from its record. Only the fields with a fallback may be left out: a bare rarity
// becomes Common, a bare type Pin and a bare shape ball. LoadAll calls this for each record and
// gathers the failures.
SkinPtr SkinManager::ParseSkin(const AssetValue& v) {
    v.OnlyKeys({"SkinName", "Thumbnail", "Rarity", "Type", "Material", "KnobShape", "Angle",
                "PreviewAngle"});
    auto skin = std::make_shared<PinSkinData>();
    skin->SkinName = v["SkinName"].String();
    if (skin->SkinName.empty()) v["SkinName"].Fail("a skin needs a name");
    skin->Thumbnail = v["Thumbnail"].StringOr("");
    skin->Rarity = v["Rarity"].EnumOr<SkinRarity>(
        SkinRarity::Common,
        [](std::string_view n) -> std::optional<SkinRarity> {
            if (n == "Common") return SkinRarity::Common;
            if (n == "Rare") return SkinRarity::Rare;
            if (n == "Legendary") return SkinRarity::Legendary;
            return std::nullopt;
        },
        "rarity");
    skin->Type = v["Type"].EnumOr<SkinType>(
        SkinType::Pin,
        [](std::string_view n) -> std::optional<SkinType> {
            if (n == "Pin") return SkinType::Pin;
            return std::nullopt;
        },
        "skin type");
    AssetValue m = v["Material"];
    m.OnlyKeys({"Name", "Color", "Metallic"});
    // The name must be read before this, as a material without its own name takes the skin's.
    skin->Material =
        std::make_shared<Material>(m["Name"].StringOr(skin->SkinName), MaterialColor(m["Color"]));
    // Set only when given, so the material otherwise keeps its own default.
    if (m.Has("Metallic")) skin->Material->SetFloat("_Metallic", m["Metallic"].Float({0, 1}));
    skin->KnobShape = v["KnobShape"].StringOr("ball");
    if (!IsKnobShape(skin->KnobShape))
        v["KnobShape"].Fail("unknown knob shape \"" + skin->KnobShape +
                            "\" (ball, star, cube, gem, heart, donut or crown)");
    skin->Angle = Angles(v["Angle"]);
    skin->PreviewAngle = Angles(v["PreviewAngle"]);
    return skin;
}

// Stores the lists and nothing more. Call it before Init, which then keeps a non-empty list
// instead of loading records, builds AllSkins and sets the states.
void SkinManager::SetSkins(std::vector<SkinPtr> skins, SkinPtr defaultSkin) {
    _hoopSkins = std::move(skins);
    DefaultHoopSkin = std::move(defaultSkin);
}

// Settles the default skin first, then the display order, then the unlock and active flags, each
// step relying on the one before. A second call keeps the skins already loaded and refreshes the
// rest.
void SkinManager::Init(bool /*randomSkin*/) {
    if (_hoopSkins.empty()) {
        // A broken record loses only that skin; the others still load.
        std::vector<AssetError> errors;
        _hoopSkins = Assets::LoadAll(Assets::Path(SkinFolder), &SkinManager::ParseSkin, errors);
        for (auto& e : errors) Debug::LogError(std::string("[SkinManager] ") + e.what());
        // Two records with one name would share their unlock key; the
        // first one keeps it.
        std::set<std::string> seen;
        // The set is captured by reference because the algorithm may copy the predicate, and all
        // copies must share the names seen.
        std::erase_if(_hoopSkins, [&seen](const SkinPtr& s) {
            if (seen.insert(s->SkinName).second) return false;
            Debug::LogError("[SkinManager] A second skin named \"" + s->SkinName +
                            "\" is skipped; skin names must be unique");
            return true;
        });
        for (auto& s : _hoopSkins)
            if (s->SkinName == DefaultHoopSkinName) {
                DefaultHoopSkin = s;
                break;
            }
    }
    if (!DefaultHoopSkin ||
        std::find(_hoopSkins.begin(), _hoopSkins.end(), DefaultHoopSkin) == _hoopSkins.end()) {
        // Every knob needs a skin; a plain one keeps the board playable
        // (knobs then take their rope's colour) until the record is fixed.
        Debug::LogError("[SkinManager] The default skin \"" + DefaultHoopSkinName +
                        "\" is not among the loaded skins; using a plain one");
        // A default that was supplied but is not in the list is kept as it is and only added at
        // the front; the plain one is made when there is none.
        if (!DefaultHoopSkin) {
            DefaultHoopSkin = std::make_shared<PinSkinData>();
            DefaultHoopSkin->SkinName = DefaultHoopSkinName;
            DefaultHoopSkin->Material =
                std::make_shared<Material>(DefaultHoopSkinName, Color::White());
        }
        _hoopSkins.insert(_hoopSkins.begin(), DefaultHoopSkin);
    }

    // The default leads the display list while the others keep their order: Star, Base, Gem with
    // Base as default becomes Base, Star, Gem. The search cannot miss, since the block above put
    // the default in the list.
    AllSkins = _hoopSkins;
    AllSkins.erase(std::find(AllSkins.begin(), AllSkins.end(), DefaultHoopSkin));
    AllSkins.insert(AllSkins.begin(), DefaultHoopSkin);

    // Written before the states are read, so the default is flagged as unlocked even on a first
    // launch.
    PlayerPrefs::SetInt(GetUnlockPrefix(*DefaultHoopSkin), 1);
    SetSkinStates();
}

// With nothing stored the name is "default", which stands for the default skin whatever its record
// is called.
SkinPtr SkinManager::CurrentHoopSkin() const {
    return GetHoopSkinByName(PlayerPrefs::GetString(GetActivatePrefix(), kDefaultName));
}

void SkinManager::SetSkinActive(const SkinData& skin) {
    PlayerPrefs::SetString(GetActivatePrefix(), skin.SkinName);
}

bool SkinManager::IsCurrentSkillIsDefSkin() const {
    return CurrentHoopSkin() == DefaultHoopSkin;
}

// Never fails outright: an unknown name, such as a stored skin whose record is gone, is logged and
// gives the default skin. GetSkinWithName is the lookup that returns null instead.
SkinPtr SkinManager::GetHoopSkinByName(const std::string& skinName) const {
    if (skinName == kDefaultName) return DefaultHoopSkin;
    for (auto& s : _hoopSkins)
        if (s->SkinName == skinName) return s;
    Debug::LogError("[SkinManager] Can't find skin with name " + skinName + "!");
    return DefaultHoopSkin;
}

bool SkinManager::IsSkinUnlocked(const SkinData& skin) const {
    // Overrides the answer without writing anything, so the stored unlocks return when it is
    // turned off.
    if (AllUnlocked) return true;
    // Only a stored 1 means unlocked; a missing key and a -1 both read as locked.
    return PlayerPrefs::GetInt(GetUnlockPrefix(skin), -1) == 1;
}

bool SkinManager::IsSkinActive(const SkinData& skin) const {
    SkinPtr current = CurrentHoopSkin();
    // Compares the object, not the name, so a copy of the active skin does not count as active.
    return current.get() == &skin;
}

// The skin's name ends the key, so a skin named Star has a key ending in "_Star". Changing any
// part orphans the unlocks already stored.
std::string SkinManager::GetUnlockPrefix(const SkinData& skin) const {
    return std::string(SkinUnlockPrefix) + "_" + HoopPrefix + "_" + skin.SkinName;
}

std::string SkinManager::GetActivatePrefix() const {
    return std::string(CurrentSkinPrefix) + "_" + HoopPrefix;
}

// IsActive and IsUnlocked are copies of what the preferences say. Run this after a change there,
// or the flags on the shared skin objects go stale.
void SkinManager::SetSkinStates() {
    for (auto& s : AllSkins) {
        s->IsActive = IsSkinActive(*s);
        s->IsUnlocked = IsSkinUnlocked(*s);
    }
}

SkinPtr SkinManager::GetSkinWithName(const std::string& skinName) const {
    for (auto& s : AllSkins)
        if (s->SkinName == skinName) return s;
    return nullptr;
}

void SkinManager::UnlockSkin(const SkinData& skin) {
    PlayerPrefs::SetInt(GetUnlockPrefix(skin), 1);
    OnSkinUnlocked(skin);
}

// Writes the preference alone: no log and no refresh, so IsUnlocked keeps its old value until
// SetSkinStates next runs. UnlockSkin does both.
void SkinManager::SetSkinUnlocked(const SkinData& skin, bool unlocked) {
    PlayerPrefs::SetInt(GetUnlockPrefix(skin), unlocked ? 1 : -1);
}

// The preference goes first because the refresh reads the active skin back from it. Whether the
// skin is unlocked is left to the caller.
void SkinManager::ActivateSkin(const SkinData& skin) {
    SetSkinActive(skin);
    OnSkinActivated(skin);
}

void SkinManager::OnSkinUnlocked(const SkinData& unlockedSkin) {
    Debug::Log("[SkinManager] Skin Unlocked: " + unlockedSkin.SkinName);
    SetSkinStates();
}

void SkinManager::OnSkinActivated(const SkinData& activatedSkin) {
    Debug::Log("[SkinManager] Skin Activated: " + activatedSkin.SkinName);
    SetSkinStates();
    // Comes after the states are refreshed, so the pages are updated with the new flags in place.
    if (SkinScreen) SkinScreen->UpdateAllPages();
}

std::vector<SkinPtr> SkinManager::GetAllSkinsOf(SkinRarity rarity) const {
    std::vector<SkinPtr> out;
    for (auto& s : AllSkins)
        if (s->Rarity == rarity) out.push_back(s);
    return out;
}

// Asks the preferences rather than the IsUnlocked flag, so it also sees changes made through
// SetSkinUnlocked. With AllUnlocked on, the list is empty.
std::vector<SkinPtr> SkinManager::GetAllLockedSkinsOf(SkinRarity rarity) const {
    std::vector<SkinPtr> out;
    for (auto& s : AllSkins)
        if (s->Rarity == rarity && !IsSkinUnlocked(*s)) out.push_back(s);
    return out;
}

std::vector<SkinPtr> SkinManager::GetAllLockedSkinsOf() const {
    std::vector<SkinPtr> out;
    for (auto& s : AllSkins)
        if (!IsSkinUnlocked(*s)) out.push_back(s);
    return out;
}

int SkinManager::GetLockedSkinCountOf(SkinRarity rarity) const {
    return static_cast<int>(GetAllLockedSkinsOf(rarity).size());
}

int SkinManager::GetLockedSkinCountOf() const {
    return static_cast<int>(GetAllLockedSkinsOf().size());
}

// Gathers the matching skins first and draws among them. The list can be empty, for instance once
// every skin of the rarity is unlocked, and the result is then whatever PickRandom gives for no
// candidates.
SkinPtr SkinManager::GetRandomSkin(SkinRarity rarity, bool includeUnlockedSkins) const {
    std::vector<SkinPtr> candidates;
    for (auto& s : AllSkins)
        if (s->Rarity == rarity && (includeUnlockedSkins || !IsSkinUnlocked(*s)))
            candidates.push_back(s);
    return CollectionExtensions::PickRandom(candidates);
}

SkinPtr SkinManager::GetRandomSkin(bool includeUnlockedSkins) const {
    std::vector<SkinPtr> candidates;
    for (auto& s : AllSkins)
        if (includeUnlockedSkins || !IsSkinUnlocked(*s)) candidates.push_back(s);
    return CollectionExtensions::PickRandom(candidates);
}

SkinPtr SkinManager::GetRandomWeightedSkin() const {
    int r = Random::Shared().Range(0, CommonWeight + RareWeight + LegendaryWeight);
    SkinRarity rarity = r >= CommonWeight ? SkinRarity::Common
                        : r < RareWeight  ? SkinRarity::Legendary
                                          : SkinRarity::Rare;
    // Draws among locked skins of that one rarity, with no move to another when it has none left.
    return GetRandomSkin(rarity, false);
}

// Does nothing until the screen and its preview are wired. It reads the stored choice, so call it
// after activating a skin.
void SkinManager::UpdateSkinPreview() {
    if (!SkinScreen || !SkinScreen->PreviewSkin) return;
    SkinScreen->PreviewSkin->ApplySkinPreview(CurrentHoopSkin());
}

}  // namespace tanglo
