/*
 * Walks a parsed JSON document and turns places in it into range-checked C++ values. Root wraps
 * the top, and the subscript operators derive children that point into the same document, share
 * the file name and carry a longer path. A missing member travels on as a null pointer, so nothing
 * fails until a required reader asks for it. Required readers go through Require, then a kind
 * check, then the conversion; the ...Or readers ask Given first. Failures found here end in Fail,
 * which adds file and path.
 */
#include "platform/core/Assets/AssetValue.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace tanglo {

namespace {

// Shortest text that reads back as the same double: 9, 2.5, 1e+300.
std::string NumberText(double v) {
    // The shortest form of a double takes at most 24 characters, so the result needs no error
    // check. to_chars writes no terminator, hence the string is cut at r.ptr.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// An infinite bound is left out of the text: minimum 0, no maximum and -1 give "must be at least
// 0, got -1".
std::string RangeProblem(const AssetValue::Limits& l, double v) {
    bool hasMin = std::isfinite(l.min), hasMax = std::isfinite(l.max);
    std::string got = ", got " + NumberText(v);
    if (hasMin && hasMax)
        return "must be between " + NumberText(l.min) + " and " + NumberText(l.max) + got;
    if (hasMin) return "must be at least " + NumberText(l.min) + got;
    return "must be at most " + NumberText(l.max) + got;
}

}  // namespace

AssetValue AssetValue::Root(const nlohmann::json& doc, std::string file) {
    return AssetValue(&doc, std::make_shared<const std::string>(std::move(file)), "");
}

std::string AssetValue::Describe(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::string: {
            // By default dump throws on invalid UTF-8, which would replace the error being
            // reported; here bad bytes are substituted instead.
            std::string s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return s.size() > 40 ? s.substr(0, 37) + "...\"" : s;
        }
        default:
            return j.dump();
    }
}

void AssetValue::Fail(const std::string& problem) const {
    throw AssetError(*_file, _path, problem);
}

bool AssetValue::Given() const {
    return _json && !_json->is_null();
}

// An explicit null passes here and is refused by the caller's kind check, so the message says "got
// null" rather than "missing".
const nlohmann::json& AssetValue::Require() const {
    if (!_json) Fail("required field is missing");
    return *_json;
}

// Describe dereferences _json, so callers rule out a missing value first.
void AssetValue::RequireKind(bool ok, const char* expected) const {
    if (!ok) Fail(std::string("expected ") + expected + ", got " + Describe(*_json));
}

// A child of a missing place is missing too, so a chain like v["a"]["b"] fails only when read,
// naming "a.b".
AssetValue AssetValue::operator[](std::string_view key) const {
    std::string path = _path.empty() ? std::string(key) : _path + "." + std::string(key);
    if (!_json) return AssetValue(nullptr, _file, std::move(path));
    RequireKind(_json->is_object(), "an object");
    auto it = _json->find(key);
    return AssetValue(it == _json->end() ? nullptr : &*it, _file, std::move(path));
}

// The size test comes first because indexing a const JSON array past its end is undefined.
AssetValue AssetValue::operator[](size_t index) const {
    std::string path = _path + "[" + std::to_string(index) + "]";
    if (!_json) return AssetValue(nullptr, _file, std::move(path));
    RequireKind(_json->is_array(), "an array");
    return AssetValue(index < _json->size() ? &(*_json)[index] : nullptr, _file, std::move(path));
}

// Unlike operator[], answers false for a value that is no object. A member set to null still
// counts as there.
bool AssetValue::Has(std::string_view key) const {
    return _json && _json->is_object() && _json->find(key) != _json->end();
}

double AssetValue::Number(Limits limits) const {
    const auto& j = Require();
    RequireKind(j.is_number(), "a number");
    double v = j.get<double>();
    // Parsed text cannot hold NaN or infinities, but documents built in code
    // (the sim's boards) can, and NaN would slip through every range check.
    if (!std::isfinite(v)) Fail("expected a finite number, got " + NumberText(v));
    if (v < limits.min || v > limits.max) Fail(RangeProblem(limits, v));
    return v;
}

// The fallback is returned as is, without a check against the limits.
double AssetValue::NumberOr(double fallback, Limits limits) const {
    return Given() ? Number(limits) : fallback;
}

float AssetValue::Float(Limits limits) const {
    double v = Number(limits);
    // Tested before the cast, since converting a double beyond float range is undefined: 1e39
    // passes Number without limits but stops here.
    if (std::fabs(v) > FLT_MAX) Fail("out of range for a float, got " + NumberText(v));
    return static_cast<float>(v);
}

float AssetValue::FloatOr(float fallback, Limits limits) const {
    return Given() ? Float(limits) : fallback;
}

int AssetValue::Int(Limits limits) const {
    const auto& j = Require();
    RequireKind(j.is_number(), "an integer");
    double v = j.get<double>();
    // NaN differs from itself and fails here; an infinity equals its floor and is caught by the
    // range check below.
    if (!j.is_number_integer() && std::floor(v) != v)
        Fail("expected an integer, got " + Describe(j));
    // Narrowing the limits to int keeps the cast defined. With minimum 0 and no maximum,
    // 3000000000 gives "must be between 0 and 2147483647, got 3e+09".
    Limits clamped{std::max(limits.min, double(std::numeric_limits<int>::min())),
                   std::min(limits.max, double(std::numeric_limits<int>::max()))};
    // Big unsigned values lose nothing that matters here: they are out of range anyway.
    if (v < clamped.min || v > clamped.max) Fail(RangeProblem(clamped, v));
    return j.is_number_integer() ? j.get<int>() : static_cast<int>(v);
}

int AssetValue::IntOr(int fallback, Limits limits) const {
    return Given() ? Int(limits) : fallback;
}

std::string AssetValue::String() const {
    const auto& j = Require();
    RequireKind(j.is_string(), "a string");
    return j.get<std::string>();
}

std::string AssetValue::StringOr(std::string fallback) const {
    return Given() ? String() : std::move(fallback);
}

bool AssetValue::Bool() const {
    const auto& j = Require();
    RequireKind(j.is_boolean(), "true or false");
    return j.get<bool>();
}

bool AssetValue::BoolOr(bool fallback) const {
    return Given() ? Bool() : fallback;
}

// The length must match exactly, so Vec2 and Vec3 can index the result unchecked. `shape` is the
// expected text in both messages, and reading through operator[] makes a bad element report its
// own index.
std::vector<float> AssetValue::Numbers(size_t count, const char* shape) const {
    const auto& j = Require();
    RequireKind(j.is_array(), shape);
    if (j.size() != count)
        Fail(std::string("expected ") + shape + ", got " + std::to_string(j.size()) +
             (j.size() == 1 ? " value" : " values"));
    std::vector<float> out;
    for (size_t i = 0; i < count; ++i) out.push_back((*this)[i].Float());
    return out;
}

Vector2 AssetValue::Vec2() const {
    auto n = Numbers(2, "[x, y]");
    return {n[0], n[1]};
}

Vector2 AssetValue::Vec2Or(Vector2 fallback) const {
    return Given() ? Vec2() : fallback;
}

Vector3 AssetValue::Vec3() const {
    auto n = Numbers(3, "[x, y, z]");
    return {n[0], n[1], n[2]};
}

Vector3 AssetValue::Vec3Or(Vector3 fallback) const {
    return Given() ? Vec3() : fallback;
}

// The elements still point into the document, and null elements are kept as entries.
std::vector<AssetValue> AssetValue::Items() const {
    const auto& j = Require();
    RequireKind(j.is_array(), "an array");
    std::vector<AssetValue> out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) out.push_back((*this)[i]);
    return out;
}

std::vector<AssetValue> AssetValue::ItemsOr() const {
    return Given() ? Items() : std::vector<AssetValue>{};
}

// Keeps the JSON access out of the Enum template, whose header has only the library's forward
// declarations.
std::string AssetValue::NameOf(std::string_view kind) const {
    const auto& j = Require();
    if (!j.is_string()) Fail("expected a " + std::string(kind) + " name, got " + Describe(j));
    return j.get<std::string>();
}

// A missing value passes, but an explicit null fails as no object.
void AssetValue::OnlyKeys(std::initializer_list<std::string_view> keys) const {
    if (!_json) return;
    RequireKind(_json->is_object(), "an object");
    // Members are visited in sorted name order, so the first unknown one reported need not come
    // first in the file.
    for (auto& [name, value] : _json->items()) {
        bool known = false;
        for (auto k : keys) known = known || k == name;
        if (known) continue;
        std::string allowed;
        for (auto k : keys) allowed += (allowed.empty() ? "" : ", ") + std::string(k);
        (*this)[name].Fail("unknown field (expected one of: " + allowed + ")");
    }
}

}  // namespace tanglo
