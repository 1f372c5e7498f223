// Base of the 2D colliders: a shape on a node's physics layer, kept in world
// space from the node's world transform and registered with the world's
// Physics2DWorld while it is live.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"

namespace tanglo {

class Physics2DWorld;

// A cast as the shapes see it: unit direction, length >= 0, circle radius
// (0 for a ray) and the box around the whole sweep for cheap rejection.
struct CastQuery2D {
    Vector2 origin{0.f};
    Vector2 dir{1.f, 0.f};
    float distance = 0;
    float radius = 0;
    // Direction the caller asked for (zero for a zero-direction cast); the
    // normal reported for a cast that starts inside is minus this.
    Vector2 askedDir{0.f};
    Vector2 boxMin{0.f}, boxMax{0.f};
};

struct CastContact2D {
    float distance = 0;
    Vector2 point{0.f};
    Vector2 normal{0.f};
};

// The world shape follows the node's world transform (position, rotation
// about z, x/y scale), projected onto the board plane. Live colliders
// (enabled, on an active node) are registered with Physics2DWorld.
//
// The world-space shape is cached and rebuilt lazily: before a query reads
// it, the collider compares the local transforms of its node and every
// ancestor with the copies it took at the last rebuild, and rebuilds when one
// differs or its own points/radius/offset were set. Comparing the few stored
// floats up the chain is much cheaper than forming the world matrix of every
// collider on every query, and it is exact: any change to a transform on the
// way to the root (or a reparenting) is seen.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // The node's physics layer.
    int layer() const { return node().layer(); }

    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);

    // World-space box around the shape; z is the node's world z, with no depth.
    // An empty shape (too few points) gives a zero box at the node.
    Bounds bounds() const;
    // Whether the world-space shape contains a point (boundary inclusive),
    // whatever the collider's layer or enabled state.
    bool OverlapPoint(Vector2 worldPoint) const;
    // Closest point of the shape to a world point; the point itself when inside.
    Vector2 ClosestPoint(Vector2 worldPoint) const;
    // Whether the shape has anything to hit (a polygon needs 3 points, an edge 2).
    bool hasShape() const;

protected:
    Collider2D() = default;
    void OnEnable() final;
    void OnDisable() final;

    // Points, radius or offset changed: rebuild before the next query.
    void MarkShapeDirty();
    // Brings the world-space shape up to date; true when it was rebuilt.
    bool SyncShape() const;

    // Fill the subclass's world-space cache from the node's world matrix and
    // return the box around it; false when there is no shape.
    virtual bool RebuildWorldShape(const Matrix4& localToWorld, Vector2& boxMin,
                                   Vector2& boxMax) const = 0;
    // These read the world-space cache, which SyncShape brought up to date.
    virtual bool ShapeContains(Vector2 p) const = 0;
    virtual Vector2 ShapeClosestPoint(Vector2 p) const = 0;
    // First contact of the cast, distance 0 when it starts touching; the
    // base fills in point and normal for such a start.
    virtual bool ShapeCast(const CastQuery2D& q, CastContact2D& out) const = 0;

    // World scale of the board plane, for radii: the larger of x and y.
    static float PlanarScale(const Matrix4& m);
    static Vector2 TransformToBoard(const Matrix4& m, Vector2 local);
    static void BoxAround(std::span<const Vector2> pts, Vector2& boxMin, Vector2& boxMax);

private:
    friend class Physics2DWorld;

    bool TransformChanged() const;
    void RebuildShape() const;
    void TakeTransformSnapshot() const;
    // The full cast against this collider.
    bool Cast(const CastQuery2D& q, CastContact2D& out) const;

    struct NodeSnap {
        const Node* node;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Vector2 _offset{0.f};
    mutable std::vector<NodeSnap> _chain;
    mutable bool _shapeDirty = true;
    mutable bool _hasShape = false;
    mutable Vector2 _boxMin{0.f}, _boxMax{0.f};
    mutable float _worldZ = 0;

    // Kept by Physics2DWorld while registered.
    Physics2DWorld* _physics = nullptr;
    uint64_t _registration = 0;
    bool _inTree = false;
    mutable bool _queued = false;  // in the world's list of shapes to rebuild
    Vector2 _treeMin{0.f}, _treeMax{0.f};
};

}  // namespace tanglo
