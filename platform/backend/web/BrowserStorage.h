// The page's localStorage as a TextStorage. Reading or writing can fail
// (storage switched off, full, a private window); failures are answered,
// never thrown into the game.
#pragma once

#include "platform/core/Prefs/TextStorage.h"

namespace tanglo {

class BrowserStorage : public TextStorage {
public:
    std::optional<std::string> Read(const std::string& name) const override;
    bool Write(const std::string& name, const std::string& text, std::string& why) override;
};

}  // namespace tanglo
