// What went wrong reading an authored asset: the file, the field inside it
// (a path like holes[2].color, empty for the whole file) and the problem,
// put together as "file: field: problem".
#pragma once

#include <stdexcept>
#include <string>

namespace tanglo {

class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string field, std::string problem);

    const std::string& file() const { return _file; }
    const std::string& field() const { return _field; }
    const std::string& problem() const { return _problem; }

private:
    static std::string Compose(const std::string& file, const std::string& field,
                               const std::string& problem);

    std::string _file;
    std::string _field;
    std::string _problem;
};

}  // namespace tanglo
