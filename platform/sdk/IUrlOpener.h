// Opening a web page, mail or store address outside the game. Every opener
// checks the address first: only http, https, mailto and market addresses
// go out, so a bad settings value can never start some other handler.
#pragma once

#include <string>
#include <string_view>

namespace tanglo {

class IUrlOpener {
public:
    static constexpr size_t MaxUrlLength = 8192;

    virtual ~IUrlOpener() = default;

    // True when the address was handed on. A refused address is logged as a
    // warning saying why and goes nowhere.
    bool Open(const std::string& url);

    // Empty when the address may be opened, else what is wrong with it.
    static std::string CheckUrl(std::string_view url);

protected:
    // Called with checked addresses only.
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace tanglo
