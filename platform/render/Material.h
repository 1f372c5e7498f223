// A material: colour, main texture with tiling and offset, and named float
// properties such as "_Metallic". Shared materials are handed around as
// shared_ptr; a renderer copies one the first time it asks for its own.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace tanglo {

class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color::White()) : _name(std::move(name)), _color(color) {}

    const std::string& name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    // Procedural texture the renderer draws with ("" = plain colour).
    const std::string& mainTexture() const { return _mainTexture; }
    void SetMainTexture(std::string t) { _mainTexture = std::move(t); }
    Vector2 mainTextureScale() const { return _textureScale; }
    void SetMainTextureScale(const Vector2& s) { _textureScale = s; }
    Vector2 mainTextureOffset() const { return _textureOffset; }
    void SetMainTextureOffset(const Vector2& o) { _textureOffset = o; }

    bool HasFloat(const std::string& prop) const { return _floats.count(prop) > 0; }
    float GetFloat(const std::string& prop) const {
        auto it = _floats.find(prop);
        return it == _floats.end() ? 0.f : it->second;
    }
    void SetFloat(const std::string& prop, float v) { _floats[prop] = v; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::string _name;
    Color _color = Color::White();
    std::string _mainTexture;
    Vector2 _textureScale{1.f, 1.f};
    Vector2 _textureOffset{0.f, 0.f};
    std::map<std::string, float> _floats;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace tanglo
