// One draggable rope: its path from the hole to the finger (or socket), the
// movement queue that feeds finger motion through the resolver in small
// steps, wrapping around wall pins and unwinding, snapping and pinning, and
// the crossing state that turns the rope red.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "game/rope/RopeColor.h"
#include "platform/core/Component.h"
#include "platform/core/Pair.h"

namespace tanglo {

class Camera;
class NavMapComponent;
class PolygonCollider2D;
class Rope3DColliders;
class Rope3DKnob;
class Rope3DVisual;
class RopeDragListener;
class RopeWallContact;

class Rope3D : public Component {
public:
    static constexpr int MaxStep = 8;
    static constexpr int MaxProcessStep = 24;
    static constexpr float MaxSteppingDist = 0.03f;
    static constexpr int StartRopePointCount = 6;
    static constexpr int MaxStepsPerMove = 128;
    static constexpr float InputArea = 0.48f;

    // --- authored / public ---
    bool IsPinned = false;
    Ref<Rope3DKnob> Knob;
    float KnobOffset = 0.3f;
    int IntersectingObstacleCount = 0;

    tanglo::RopeColor RopeColor() const { return _ropeColor; }
    tanglo::Color RopeDisplayColor() const { return _ropeDisplayColor; }

    // --- called by other pieces ---
    void ResetLine(NavMapComponent* map, Rope3DVisual* visual, Rope3DColliders* colliders);
    void OnTouch(Vector2 diff, bool isSnapped);
    void OnTouchDown();
    void OnTouchUp();
    void SnapTo(Vector3 pos);
    void Pin(Node& pinPoint);
    Vector3 GetKnobPosition() const;
    void ChangeColor(tanglo::Color color, tanglo::RopeColor ropeColor);
    void SetBannerHeight(float h) { _bannerHeight = h; }

    // --- crossing state ---
    bool Intersecting() const;
    void SetRedColor();
    void SetDefaultColor();
    void OnIntersectWithRope(Rope3D* other);
    void OnIntersectWithWall(RopeWallContact* wall);
    void OnIntersectWithObstacle();
    void OnDetachedWithRope(Rope3D* other);
    void OnDetachedWithWall(RopeWallContact* wall);
    void OnDetachWithObstacle();
    bool CheckIntersectionAsPinned(Vector3 pinPoint);

    // --- path internals, public so the rules can be tested one by one ---
    void UpdatePoints(Vector2 diff);
    void ProcessQueue();
    void ClearQueue(bool withProcess);
    Vector2 ClampInputToScreenBounds(Vector2 input) const;
    void DrawPoints();
    void DrawKnob(bool isSnapped);
    // Fixed size, as it is asked for on every step of a drag near the hole.
    std::array<Vector3, StartRopePointCount> GenerateFirstPoints(Vector3 input) const;
    std::vector<Vector3> GenerateEndPoints() const;
    static Vector3 CalcBezier(Vector3 p0, Vector3 p1, Vector3 p2, float t);
    void ResolvePoints(Vector2 input);
    bool TryUnwind();
    void Unwind();
    static Vector2 FindClosestPointOnPolygon(const PolygonCollider2D& polygon, Vector2 point);
    static float DistanceFromPointToLine(Vector2 from, Vector2 to, Vector2 point);

    // --- read access for the level, tests and the sim ---
    // Still lying as the board was built: never pulled out of its start.
    bool IsFresh() const;
    const std::vector<Vector3>& Points() const { return _points; }
    std::vector<Vector3>& MutablePoints() { return _points; }
    const std::deque<Pair<Vector2, int>>& Queue() const { return _updatePointsQueue; }
    size_t QueuedSteps() const;
    Vector2 ScreenBounds() const { return _screenBounds; }
    void SetScreenBounds(Vector2 b) { _screenBounds = b; }
    const std::vector<Ref<Rope3D>>& IntersectionRopes() const { return _intersectionRopes; }
    const std::vector<Ref<RopeWallContact>>& IntersectionWalls() const {
        return _intersectionWalls;
    }
    Rope3DVisual* Visual() const { return _ropeVisual.Get(); }
    Rope3DColliders* Colliders() const { return _ropeColliders.Get(); }
    NavMapComponent* Map() const { return _map.Get(); }

protected:
    void Awake() override;
    void Start() override;  // first activation

private:
    // The default (theme) colour of this rope and the theme's red.
    tanglo::Color DefaultColor() const;
    tanglo::Color RedColor() const;
    bool SkinIsDefault() const;
    // Raises RopeTurnedRed when a new contact has just made the rope cross.
    void TellIfTurnedRed(bool wasIntersecting);

    tanglo::RopeColor _ropeColor = tanglo::RopeColor::Red;
    tanglo::Color _ropeDisplayColor = tanglo::Color::White();
    std::vector<Vector3> _points;
    Ref<Camera> _mainCam;
    Ref<NavMapComponent> _map;
    Ref<Rope3DVisual> _ropeVisual;
    Ref<Rope3DColliders> _ropeColliders;
    Ref<RopeDragListener> _dragController;
    // Sets kept in insertion order so contact handling is reproducible.
    std::vector<Ref<Rope3D>> _intersectionRopes;
    std::vector<Ref<RopeWallContact>> _intersectionWalls;
    Vector2 _screenBounds{0.f, 0.f};
    float _bannerHeight = 0;
    int _wallLayerMask = 0;
    Node* _t = nullptr;
    std::deque<Pair<Vector2, int>> _updatePointsQueue;
};

}  // namespace tanglo
