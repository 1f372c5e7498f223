// A place that keeps named texts between runs, such as the browser's
// localStorage. Writes may be refused (storage full, private mode).
#pragma once

#include <optional>
#include <string>

namespace tanglo {

class TextStorage {
public:
    virtual ~TextStorage() = default;
    virtual std::optional<std::string> Read(const std::string& name) const = 0;
    // False, with a reason, when the text was not kept.
    virtual bool Write(const std::string& name, const std::string& text, std::string& why) = 0;
};

}  // namespace tanglo
