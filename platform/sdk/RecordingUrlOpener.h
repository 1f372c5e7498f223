// The headless opener: remembers the addresses it was asked to open (and
// reports them to the SDK event list) without starting anything.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/IUrlOpener.h"
#include "platform/sdk/SdkEvents.h"

namespace tanglo {

class RecordingUrlOpener : public IUrlOpener {
public:
    explicit RecordingUrlOpener(std::shared_ptr<SdkEvents> events = nullptr);

    // Checked addresses, oldest first.
    const std::vector<std::string>& opened() const { return _opened; }
    void Clear() { _opened.clear(); }

protected:
    bool Launch(const std::string& url) override;

private:
    std::shared_ptr<SdkEvents> _events;
    std::vector<std::string> _opened;
};

}  // namespace tanglo
