// A small board for the physics tests: a world and helpers that put
// colliders on named nodes and layers.
#pragma once

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics2DWorld.h"
#include "platform/physics/PolygonCollider2D.h"

namespace tanglo::test {

// Every collider helper goes through At, so a node gets its name, parent, position and layer
// before its collider is added. The world owns what is created here, so the returned references
// must not outlive the board.
struct PhysicsBoard {
    World world;

    // The position is local to the parent and z is set to 0, so a child of a moved node lands
    // relative to that node.
    Node& At(const std::string& name, Vector2 pos, const char* layer = "Default",
             Node* parent = nullptr) {
        Node& n = world.CreateNode(name, parent);
        n.SetLocalPosition({pos.x, pos.y, 0});
        n.SetLayer(LayerMask::NameToLayer(layer));
        return n;
    }
    // Corners run counter-clockwise from the lower left: a half of 1 gives (-1,-1), (1,-1), (1,1),
    // (-1,1).
    static std::vector<Vector2> SquarePoints(float half) {
        return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    }
    PolygonCollider2D& Square(const std::string& name, Vector2 pos, float half,
                              const char* layer = "Default", Node* parent = nullptr) {
        return At(name, pos, layer, parent).AddComponent<PolygonCollider2D>(SquarePoints(half));
    }
    CircleCollider2D& Circle(const std::string& name, Vector2 pos, float radius,
                             const char* layer = "Default") {
        return At(name, pos, layer).AddComponent<CircleCollider2D>(radius);
    }
    // The node stays at the origin, so the points passed in are also world coordinates.
    EdgeCollider2D& Edge(const std::string& name, std::vector<Vector2> pts,
                         const char* layer = "Default") {
        return At(name, {0, 0}, layer).AddComponent<EdgeCollider2D>(std::move(pts));
    }
    Physics2DWorld& physics() { return world.Service<Physics2DWorld>(); }
};

}  // namespace tanglo::test
