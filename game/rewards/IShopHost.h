// What the skin shop needs from the game flow above it: the gem balance, the
// start screen it returns to and the board it rebuilds. The flow hands it in
// when the screens are set up, since the shop may not reach up for them.
#pragma once

namespace tanglo {

class Node;

class IShopHost {
public:
    virtual ~IShopHost() = default;

    virtual int GemCount() const = 0;
    virtual void SetGemCount(int gems) = 0;
    // The start screen's gem counter shows the balance again.
    virtual void RefreshGemCounter() = 0;
    // The node the gem counter panel goes back under when the shop closes.
    virtual Node* GemPanelHome() = 0;
    // Builds the current level again, so its knobs wear the active skin.
    virtual void RebuildLevel() = 0;
    // Leaves the shop for the start screen.
    virtual void ShowStartScreen() = 0;
};

}  // namespace tanglo
