// Pages (privacy policy, store, mail) open in a new browser tab, never in
// the game's own tab, so the player can come back to the board.
#pragma once

#include "platform/sdk/IUrlOpener.h"

namespace tanglo {

class BrowserUrlOpener : public IUrlOpener {
protected:
    bool Launch(const std::string& url) override;
};

}  // namespace tanglo
