// The knob shapes a pin skin can wear, built as meshes so the game ships no
// models. The same mesh dresses the knobs on the board and the preview knob
// of the shop and the gift screen.
#pragma once

#include <memory>
#include <string>

#include "platform/mesh/Mesh.h"

namespace tanglo {

// Every shape is centred on its node and fits inside a ball of Radius.
// Flat shapes (ball, star, heart, cube) face the camera as modelled; the
// solids a player knows from the side (gem, crown, donut) stand along +y,
// so a skin's Angle tips them toward the view it wants shown (a gem tipped
// by -90 about x shows its table).
class KnobMesh {
public:
    static constexpr float Radius = 0.28f;
    // The shapes Build can make.
    static constexpr const char* Shapes[] = {"ball",  "star",  "cube", "gem",
                                             "heart", "donut", "crown"};
    static bool IsShape(const std::string& shape);

    // Built once per shape and shared by every knob wearing it; a name that
    // is not a knob shape gets the ball.
    static std::shared_ptr<Mesh> For(const std::string& shape);
    // A fresh mesh, normals computed, bounds set.
    static Mesh Build(const std::string& shape);
};

}  // namespace tanglo
