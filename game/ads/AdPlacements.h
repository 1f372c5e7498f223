// Every ad placement the game opens, by the name the publisher SDK knows it
// under, and the names of the statistics events sent about them. The
// requesters and their level conditions live with the screens.
#pragma once

namespace tanglo {

struct AdPlacements {
    // Banner: opened at scene load from index 4, closed while the win
    // screen shows from index 5.
    static constexpr const char* Banner = "banner";
    // Interstitial after a retry, from index 4.
    static constexpr const char* GameWin = "game_win";
    // Rewarded video that skips the level, offered from index 4.
    static constexpr const char* LevelFailMfzs = "level_fail_mfzs";
    // Native ad inside the gift screen, from index 5.
    static constexpr const char* LoadMsg = "load_msg";
    // Rewarded video that raises the gift payout, from index 5.
    static constexpr const char* DoubleMfzs = "double_mfzs";
    // Interstitial on the gift screen's no-thanks path, from index 5.
    static constexpr const char* LevelWin = "level_win";
    // Rewarded video that pays gems in the skin shop.
    static constexpr const char* ShopMfzs = "shop_mfzs";
    // Exit ad of the exit view, from index 4.
    static constexpr const char* ExitGame = "exit_game";

    // Statistics: a rewarded video finished (value: its placement).
    static constexpr const char* VideoEvent = "Video";
    // Statistics: the skip offer and its outcome (attribute: the level name).
    static constexpr const char* SkipEvent = "SKiP";
};

}  // namespace tanglo
