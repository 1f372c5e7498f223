// A place inside a parsed asset file: the JSON value there (or nothing, for
// a member the file leaves out) and its path from the top. The readers turn
// it into checked C++ values and fail with an AssetError naming the file,
// the path and what is wrong, so every loader reports bad data the same way.
#pragma once

#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Assets/AssetError.h"
#include "platform/core/Math.h"

namespace tanglo {

// Inclusive bounds for the number readers of AssetValue.
struct AssetLimits {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

class AssetValue {
public:
    using Limits = AssetLimits;

    // The top of one file's document; `file` is how messages name it. The
    // document must outlive every value taken from it.
    static AssetValue Root(const nlohmann::json& doc, std::string file);

    const std::string& file() const { return *_file; }
    // "holes[2].color"; empty at the top.
    const std::string& path() const { return _path; }
    // False for a member or element the file does not have. An explicit
    // null counts as given for required readers (and fails there) but as
    // left out for the ...Or readers.
    bool present() const { return _json != nullptr; }
    // The raw JSON; only when present().
    const nlohmann::json& json() const { return *_json; }

    // A member of an object. Fails when this value is given but no object;
    // a member the object lacks comes back not present.
    AssetValue operator[](std::string_view key) const;
    AssetValue operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // An element of an array (not present when past the end).
    AssetValue operator[](size_t index) const;
    bool Has(std::string_view key) const;

    // Required readers fail when the value is missing or of the wrong kind;
    // the ...Or readers return the fallback only when it is missing or null,
    // and still fail on a value of the wrong kind.
    // Finite numbers only, within the limits.
    double Number(Limits limits = {}) const;
    double NumberOr(double fallback, Limits limits = {}) const;
    float Float(Limits limits = {}) const;
    float FloatOr(float fallback, Limits limits = {}) const;
    // Whole numbers only (2.0 is fine, 2.5 is not).
    int Int(Limits limits = {}) const;
    int IntOr(int fallback, Limits limits = {}) const;
    std::string String() const;
    std::string StringOr(std::string fallback) const;
    bool Bool() const;
    bool BoolOr(bool fallback) const;
    // [x, y] and [x, y, z] arrays of numbers.
    Vector2 Vec2() const;
    Vector2 Vec2Or(Vector2 fallback) const;
    Vector3 Vec3() const;
    Vector3 Vec3Or(Vector3 fallback) const;
    // The elements of a required array / of an array that may be left out.
    std::vector<AssetValue> Items() const;
    std::vector<AssetValue> ItemsOr() const;

    // An enumerator from its name, through a parser returning an optional
    // (e.g. ParseRopeColorName). `kind` names it in messages:
    // unknown colour "Teal".
    template <class Parse>
    auto Enum(Parse&& parse, std::string_view kind) const {
        std::string name = NameOf(kind);
        auto v = parse(std::string_view(name));
        if (!v) Fail("unknown " + std::string(kind) + " \"" + name + "\"");
        return *v;
    }
    template <class E, class Parse>
    E EnumOr(E fallback, Parse&& parse, std::string_view kind) const {
        if (!Given()) return fallback;
        return Enum(std::forward<Parse>(parse), kind);
    }
    // The same from a table of names.
    template <class E>
    E EnumNamed(std::initializer_list<std::pair<std::string_view, E>> names,
                std::string_view kind) const {
        return Enum(
            [&](std::string_view n) -> std::optional<E> {
                for (auto& [name, value] : names)
                    if (name == n) return value;
                return std::nullopt;
            },
            kind);
    }

    // Fails on the first member of this object whose name is not listed, so
    // a misspelt optional field does not go unnoticed.
    void OnlyKeys(std::initializer_list<std::string_view> keys) const;

    // Throws an AssetError for this place.
    [[noreturn]] void Fail(const std::string& problem) const;

    // A short description of a JSON value for messages: strings quoted,
    // numbers and literals as written, "an array" / "an object".
    static std::string Describe(const nlohmann::json& j);

private:
    AssetValue(const nlohmann::json* json, std::shared_ptr<const std::string> file,
               std::string path)
        : _json(json), _file(std::move(file)), _path(std::move(path)) {}

    bool Given() const;
    const nlohmann::json& Require() const;
    void RequireKind(bool ok, const char* expected) const;
    std::string NameOf(std::string_view kind) const;
    std::vector<float> Numbers(size_t count, const char* shape) const;

    const nlohmann::json* _json;
    std::shared_ptr<const std::string> _file;
    std::string _path;
};

}  // namespace tanglo
