/*
 * Builds, on each call, a new table pairing preference key names, and one name prefix, with Int or
 * String.
 */
#include "game/flow/GamePrefsKeys.h"

#include "game/rope/GameConstants.h"

namespace tanglo {

PrefsKeyTypes GamePrefsKeys::Types() {
    using Type = PrefsKeyTypes::Type;
    PrefsKeyTypes t;
    // The level key follows GameConstants if renamed there; the other names are literals, so each
    // must match the spelling used where the preference is read or written.
    t.Key(GameConstants::LevelKey, Type::Int)
        .Key("GemKey", Type::Int)
        .Key("GiftProgress", Type::Int)
        .Key("RatedOnce", Type::Int)
        .Key("ActiveSkin_Hoop", Type::String)
        .Prefix("SkinUnlock_Hoop_", Type::Int)
        .Key("CurrentSelectedSkinGiftName", Type::String)
        .Key("FirstLaunchInterstitial", Type::Int)
        .Key("LevelStartCount", Type::Int)
        .Key("RewardedCount", Type::Int)
        .Key("InterstitialCount", Type::Int)
        .Key("RetentionD", Type::Int)
        .Key("RetentionDDiff", Type::Int)
        .Key("Taptic", Type::Int)
        .Key("Sound", Type::Int)
        .Key("SKiP", Type::Int);
    return t;
}

}  // namespace tanglo
