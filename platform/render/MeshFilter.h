// Holds the mesh its node's MeshRenderer draws.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/mesh/Mesh.h"

namespace tanglo {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { _mesh = std::move(m); }

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace tanglo
