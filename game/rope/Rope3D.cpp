// The rope's path: start shape, the movement queue that cuts finger motion
// into small steps, the per-step resolver (push out of walls, wrap around
// pins, unwind), snapping and pinning, and the crossing state and colours.
#include "game/rope/Rope3D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "game/rope/BoardCameraFit.h"
#include "game/rope/BoardHooks.h"
#include "game/rope/ColorMarks.h"
#include "game/rope/GameConstants.h"
#include "game/rope/Rope3DColliders.h"
#include "game/rope/Rope3DKnob.h"
#include "game/rope/Rope3DVisual.h"
#include "game/rope/RopeColorExtension.h"
#include "game/rope/RopeDragListener.h"
#include "game/rope/RopeWallContact.h"
#include "platform/core/World.h"
#include "platform/nav/NavMapComponent.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"

namespace tanglo {

namespace {

constexpr Vector3 kInitialEndOffset{0.3f, 0.f, 0.f};
constexpr float kEndExtension = 0.2f;
constexpr float kEndDepth = -1.f;
constexpr float kPushOutMargin = 0.01f;
constexpr float kUnwindNearSample = 0.05f;
constexpr float kUnwindMidSample = 0.5f;
constexpr float kUnwindRayShortening = 0.05f;
constexpr float kStartOffset = 0.2f;
constexpr float kPinRayExtension = 1.01f;
constexpr int kPinRayHits = 16;
// Closest-edge search starts from the largest finite float, so any real
// distance beats it and a NaN never does.
constexpr float kNoEdgeYet = 3.4028235e38f;

// The theme's body colour for a rope colour; the fixed palette stands in
// when no theme is loaded (bare worlds: tools, tests).
Color BodyColor(const World& world, RopeColor c) {
    BoardHooks* hooks = FindBoardHooks(world);
    if (hooks && hooks->ThemeBodyColor)
        if (std::optional<Color> themed = hooks->ThemeBodyColor(c)) return *themed;
    return RopeColorExtension::ToColor(c);
}

// Lower bound first, then upper: with crossed bounds the lower one wins.
float ClampLowFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

// --- life cycle ---------------------------------------------------------------

void Rope3D::Awake() {
    _t = &node();
    _mainCam = Camera::main();
    _wallLayerMask = LayerMask::GetMask(GameConstants::WallLayer);
}

void Rope3D::Start() {
    if (!_mainCam) _mainCam = Camera::main();
    if (Camera* cam = _mainCam.Get()) {
        // The play area is the same on every screen: a taller or wider
        // view shows more ground round the board, not more room to drag.
        float s = cam->orthographicSize;
        Vector2 view(2.f * s * cam->aspect(), 2.f * s);
        Vector2 reference = BoardCameraFit::ReferenceView();
        _screenBounds = Vector2(std::min(view.x, reference.x), std::min(view.y, reference.y));
    } else {
        // No view to keep the end inside (a board without its camera):
        // better unclamped than pinned to the origin.
        _screenBounds = Vector2(std::numeric_limits<float>::infinity());
    }
    DrawPoints();
    if (_points.size() >= 2) DrawKnob(false);
    if (_ropeColliders) _ropeColliders->SetPoints(&_points);
}

void Rope3D::ResetLine(NavMapComponent* map, Rope3DVisual* visual, Rope3DColliders* colliders) {
    _ropeVisual = visual;
    _map = map;
    _ropeColliders = colliders;
    BoardHooks* hooks = FindBoardHooks(world());
    // A board built without the game around it (tools, tests) still finds
    // the scene's controller, so picking a rope up keeps working.
    _dragController = hooks && hooks->DragController ? hooks->DragController()
                                                     : world().FindObjectOfType<RopeDragListener>();

    _points.clear();
    auto first = GenerateFirstPoints(kInitialEndOffset);
    _points.insert(_points.end(), first.begin(), first.end());
    if (visual) visual->UpdatePoints(_points);

    Rope3DKnob* knob = Knob.Get();
    if (!knob) return;
    knob->SetRope(this);
    Vector3 p4 = _points[4], p5 = _points[5];
    Vector3 d = Normalized(p5 - p4);
    Node& kn = knob->node();
    kn.SetPosition(Vector3(p5.x, p5.y, kn.position().z) + Vector3(d.x, d.y, 0.f) * KnobOffset);
}

bool Rope3D::IsFresh() const {
    if (IsPinned) return false;
    const auto first = GenerateFirstPoints(kInitialEndOffset);
    if (_points.size() != first.size()) return false;
    for (size_t i = 0; i < first.size(); ++i)
        if (SqrMagnitude(_points[i] - first[i]) > 1e-8f) return false;
    return true;
}

// --- shapes -------------------------------------------------------------------

Vector3 Rope3D::CalcBezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    float u = 1.f - t;
    Vector3 a = u * p0 + t * p1;
    Vector3 b = u * p1 + t * p2;
    return u * a + t * b;
}

std::array<Vector3, Rope3D::StartRopePointCount> Rope3D::GenerateFirstPoints(Vector3 input) const {
    Vector3 h = _t ? _t->position() : node().position();
    Vector3 p0(h.x, h.y, kEndDepth);
    Vector3 p2(h.x + input.x, h.y + input.y, input.z);
    // The control point sits straight above or below the hole, so the rope
    // rises out of it before turning toward the end.
    Vector3 p1(h.x, h.y, p2.z - h.z);
    return {p0,
            CalcBezier(p0, p1, p2, 0.25f),
            CalcBezier(p0, p1, p2, 0.5f),
            CalcBezier(p0, p1, p2, 0.75f),
            p2,
            p2 + Vector3(kEndExtension, 0.f, 0.f)};
}

std::vector<Vector3> Rope3D::GenerateEndPoints() const {
    Vector3 last = _points[_points.size() - 1];
    Vector3 before = _points[_points.size() - 2];
    Vector3 e0 = last + kEndExtension * Normalized(before - last);
    Vector3 e4 = last + Vector3(0.f, 0.f, kEndDepth);
    return {e0, CalcBezier(e0, last, e4, 0.25f), CalcBezier(e0, last, e4, 0.5f),
            CalcBezier(e0, last, e4, 0.75f), e4};
}

// --- movement -----------------------------------------------------------------

void Rope3D::OnTouch(Vector2 diff, bool isSnapped) {
    UpdatePoints(diff);
    if (_ropeColliders) _ropeColliders->SetPoints(&_points);
    DrawPoints();
    DrawKnob(isSnapped);
}

void Rope3D::OnTouchDown() {
    if (_dragController) _dragController->SetPulledRope(this);
    if (BoardHooks* hooks = FindBoardHooks(world())) hooks->RopePickedUp.Invoke();
}

void Rope3D::OnTouchUp() {
    if (_dragController) _dragController->SetPulledRope(nullptr);
}

void Rope3D::UpdatePoints(Vector2 diff) {
    float raw = std::ceil(Magnitude(diff) / MaxSteppingDist);
    // A NaN delta (never from the touch path) is treated as standing still.
    if (!(raw >= 1.f)) raw = 1.f;
    int n = static_cast<int>(std::min(raw, static_cast<float>(MaxStepsPerMove)));
    Vector2 step = diff / static_cast<float>(n);
    if (!std::isfinite(step.x) || !std::isfinite(step.y)) step = Vector2(0.f);
    if (n <= MaxStep) {
        _updatePointsQueue.push_back({step, n});
    } else {
        while (n >= 1) {
            _updatePointsQueue.push_back({step, std::min(n, MaxStep)});
            n -= MaxStep;
        }
    }
    ProcessQueue();
}

void Rope3D::ProcessQueue() {
    if (_updatePointsQueue.empty()) return;
    // A rope that was never reset has no end to move; its steps go nowhere.
    if (_points.size() < 2) {
        _updatePointsQueue.clear();
        return;
    }
    size_t pointsBefore = _points.size();
    int budget = MaxProcessStep;
    while (true) {
        auto entry = _updatePointsQueue.front();
        _updatePointsQueue.pop_front();
        Vector2 step = entry.first;
        int count = entry.second;
        for (int i = 0; i < count; ++i) {
            // Each step starts from wherever the previous one really left the
            // end, after clamping and pushing out of walls.
            Vector2 target = XY(_points.back()) + step;
            ResolvePoints(ClampInputToScreenBounds(target));
        }
        if (_updatePointsQueue.empty()) break;
        budget -= count;
        if (budget <= 0) break;
    }
    // Told once per batch, by the corners gained or lost overall: a corner
    // made and dropped again within the batch was never there to hear.
    if (BoardHooks* hooks = FindBoardHooks(world())) {
        if (_points.size() > pointsBefore)
            hooks->RopeWrapped.Invoke(static_cast<int>(_points.size() - pointsBefore));
        else if (_points.size() < pointsBefore)
            hooks->RopeUnwound.Invoke(static_cast<int>(pointsBefore - _points.size()));
    }
}

void Rope3D::ClearQueue(bool withProcess) {
    if (withProcess) {
        while (!_updatePointsQueue.empty()) ProcessQueue();
    } else {
        _updatePointsQueue.clear();
    }
}

size_t Rope3D::QueuedSteps() const {
    size_t n = 0;
    for (const auto& e : _updatePointsQueue) n += static_cast<size_t>(e.second);
    return n;
}

Vector2 Rope3D::ClampInputToScreenBounds(Vector2 input) const {
    float halfW = InputArea * _screenBounds.x;
    float halfH = InputArea * _screenBounds.y;
    // A banner taller than the view would cross the y bounds; std::clamp is
    // undefined then, this keeps the end above the banner.
    return {ClampLowFirst(input.x, -halfW, halfW),
            ClampLowFirst(input.y, _bannerHeight - halfH, halfH)};
}

void Rope3D::DrawPoints() {
    if (_points.empty()) return;
    if (_ropeVisual) _ropeVisual->UpdatePoints(_points);
}

void Rope3D::DrawKnob(bool isSnapped) {
    Rope3DKnob* knob = Knob.Get();
    if (!knob || _points.size() < 2) return;
    Vector3 last = _points.back();
    Node& kn = knob->node();
    float z = kn.position().z;
    Vector2 d(0.f);
    if (!isSnapped) d = XY(Normalized(last - _points[_points.size() - 2]));
    kn.SetPosition(Vector3(last.x, last.y, z) + Vector3(d.x, d.y, 0.f) * KnobOffset);
    kn.SetRotation(LookRotation(Vector3(last.x, last.y, z), Vector3(0.f, 1.f, 0.f)));
}

// --- snapping and pinning -----------------------------------------------------

void Rope3D::SnapTo(Vector3 pos) {
    // Every path operation needs a reset rope (two points at least).
    if (_points.size() < 2) return;
    ClearQueue(false);
    // Travel the whole way in ordinary steps so the path wraps exactly as if
    // the finger had gone there.
    OnTouch(XY(pos - _points.back()), false);
    ClearQueue(true);
    OnTouch(Vector2(0.f), true);
    if (_ropeColliders) _ropeColliders->SetPoints(&_points);
}

void Rope3D::Pin(Node& pinPoint) {
    if (_points.size() < 2) return;
    IsPinned = true;
    if (Rope3DKnob* knob = Knob.Get()) {
        Vector3 kp = knob->node().position();
        knob->node().SetPosition(Vector3(kp.x, kp.y, pinPoint.position().z));
    }
    auto end = GenerateEndPoints();
    _points.pop_back();
    _points.insert(_points.end(), end.begin(), end.end());
    if (_ropeVisual) _ropeVisual->UpdatePoints(_points);
}

Vector3 Rope3D::GetKnobPosition() const {
    if (Rope3DKnob* knob = Knob.Get()) return knob->node().position();
    return _points.empty() ? node().position() : _points.back();
}

void Rope3D::ChangeColor(tanglo::Color color, tanglo::RopeColor ropeColor) {
    _ropeDisplayColor = color;
    _ropeColor = ropeColor;
    if (SkinIsDefault())
        if (Rope3DKnob* knob = Knob.Get()) knob->SetColor(color);
    if (_ropeVisual) {
        _ropeVisual->SetColor(color);
        _ropeVisual->SetBands(ColorMarks::For(ropeColor).bands);
        _ropeVisual->SetWarning(false);
    }
}

// --- the resolver -------------------------------------------------------------

void Rope3D::ResolvePoints(Vector2 input) {
    if (_points.size() < 2) return;
    // 1. Never rest inside a wall: step out just past the nearest edge.
    if (auto* polygon =
            dynamic_cast<PolygonCollider2D*>(Physics2D::OverlapPoint(input, _wallLayerMask))) {
        Vector2 c = FindClosestPointOnPolygon(*polygon, input);
        input = c + Normalized(c - input) * kPushOutMargin;
    }

    // 2. Move the end.
    _points.back() = Vector3(input.x, input.y, 0.f);

    // 3-4. Wrap when the last segment runs through a wall.
    size_t n = _points.size();
    Vector2 last = XY(_points[n - 1]);
    Vector2 prev = XY(_points[n - 2]);
    Vector2 toPrev = prev - last;
    if (Physics2D::Raycast(last, toPrev, Magnitude(toPrev), _wallLayerMask)) {
        std::optional<std::vector<Vector2>> path;
        if (NavMapComponent* map = _map.Get()) path = map->FindPath(last, prev);
        if (path && path->size() >= 2) {
            _points.pop_back();
            _points.pop_back();
            for (size_t i = path->size() - 1; i >= 1; --i)
                _points.emplace_back((*path)[i].x, (*path)[i].y, 0.f);
            _points.emplace_back(input.x, input.y, 0.f);
        }
    }

    // 5. Drop every corner the end can see past.
    while (TryUnwind()) {
    }

    // 6. Without corners the start curve turns to leave the hole toward the end.
    if (_points.size() == static_cast<size_t>(StartRopePointCount)) {
        Vector3 h = _t ? _t->position() : node().position();
        Vector3 offset = Normalized(Vector3(input.x, input.y, 0.f) - h) * kStartOffset;
        auto first = GenerateFirstPoints(offset);
        std::copy(first.begin(), first.end(), _points.begin());
        _points.back() = Vector3(input.x, input.y, 0.f);
    }
}

bool Rope3D::TryUnwind() {
    size_t n = _points.size();
    if (n < static_cast<size_t>(StartRopePointCount) + 1) return false;
    Vector2 l = XY(_points[n - 1]);
    Vector2 b = XY(_points[n - 2]);
    Vector2 a = XY(_points[n - 3]);
    Vector2 p1 = b + kUnwindNearSample * (a - b);
    Vector2 p2 = b + kUnwindMidSample * (a - b);
    Vector2 d1 = p1 - l;
    Vector2 d2 = p2 - l;
    if (Physics2D::Raycast(l, d1, Magnitude(d1) - kUnwindRayShortening, _wallLayerMask))
        return false;
    if (Physics2D::Raycast(l, d2, Magnitude(d2) - kUnwindRayShortening, _wallLayerMask))
        return false;
    Unwind();
    return true;
}

void Rope3D::Unwind() {
    size_t n = _points.size();
    if (n < 2) return;
    _points[n - 2] = _points[n - 1];
    _points.pop_back();
}

Vector2 Rope3D::FindClosestPointOnPolygon(const PolygonCollider2D& polygon, Vector2 point) {
    const auto& local = polygon.points();
    size_t k = local.size();
    std::vector<Vector2> w;
    w.reserve(k);
    const Node& pn = polygon.node();
    for (const Vector2& v : local) w.push_back(XY(pn.TransformPoint(Vector3(v.x, v.y, 0.f))));

    float best = kNoEdgeYet;
    size_t kept = k;  // none yet
    for (size_t i = 0; i < k; ++i) {
        float d = DistanceFromPointToLine(w[i], w[(i + 1) % k], point);
        if (d < best) {
            best = d;
            kept = i;
        }
    }
    // Every edge degenerate (or no outline): there is no edge to step past,
    // so the point stays where it is.
    if (kept == k) return point;
    Vector2 a = w[kept];
    Vector2 b = w[(kept + 1) % k];
    Vector2 ab = a - b;
    return b + Normalized(ab) * (glm::dot(ab, point - b) / Magnitude(ab));
}

float Rope3D::DistanceFromPointToLine(Vector2 from, Vector2 to, Vector2 point) {
    return std::fabs((from.y - to.y) * (point.x - from.x) + (to.x - from.x) * (point.y - from.y)) /
           std::sqrt((to.x - from.x) * (to.x - from.x) + (from.y - to.y) * (from.y - to.y));
}

// --- crossing state -----------------------------------------------------------

bool Rope3D::Intersecting() const {
    if (IntersectingObstacleCount > 0) return true;
    if (!_intersectionRopes.empty()) return true;
    for (const auto& w : _intersectionWalls)
        if (RopeWallContact* pin = w.Get(); pin && pin->ContactColor() != _ropeColor) return true;
    return false;
}

Color Rope3D::DefaultColor() const {
    return BodyColor(world(), _ropeColor);
}

Color Rope3D::RedColor() const {
    return BodyColor(world(), tanglo::RopeColor::Red);
}

bool Rope3D::SkinIsDefault() const {
    BoardHooks* hooks = FindBoardHooks(world());
    // Without a skin catalogue the knob wears the default skin.
    return !hooks || !hooks->SkinIsDefault || hooks->SkinIsDefault();
}

// Red alone would not tell a red rope in trouble from a red rope at rest,
// nor reach a player who cannot see red: the hatch goes with it.
void Rope3D::SetRedColor() {
    if (_ropeVisual) {
        _ropeVisual->SetColor(RedColor());
        _ropeVisual->SetWarning(true);
    }
}

void Rope3D::SetDefaultColor() {
    Color c = DefaultColor();
    if (SkinIsDefault())
        if (Rope3DKnob* knob = Knob.Get()) knob->SetColor(c);
    if (_ropeVisual) {
        _ropeVisual->SetColor(c);
        _ropeVisual->SetWarning(false);
    }
}

void Rope3D::TellIfTurnedRed(bool wasIntersecting) {
    if (wasIntersecting || !Intersecting()) return;
    if (BoardHooks* hooks = FindBoardHooks(world())) hooks->RopeTurnedRed.Invoke();
}

void Rope3D::OnIntersectWithRope(Rope3D* other) {
    bool was = Intersecting();
    if (std::find(_intersectionRopes.begin(), _intersectionRopes.end(), other) ==
        _intersectionRopes.end())
        _intersectionRopes.emplace_back(other);
    SetRedColor();
    TellIfTurnedRed(was);
}

void Rope3D::OnIntersectWithWall(RopeWallContact* wall) {
    bool was = Intersecting();
    if (std::find(_intersectionWalls.begin(), _intersectionWalls.end(), wall) ==
        _intersectionWalls.end())
        _intersectionWalls.emplace_back(wall);
    if (Intersecting()) SetRedColor();
    TellIfTurnedRed(was);
}

void Rope3D::OnIntersectWithObstacle() {
    bool was = Intersecting();
    IntersectingObstacleCount += 1;
    SetRedColor();
    TellIfTurnedRed(was);
}

void Rope3D::OnDetachedWithRope(Rope3D* other) {
    auto it = std::find(_intersectionRopes.begin(), _intersectionRopes.end(), other);
    if (it != _intersectionRopes.end()) _intersectionRopes.erase(it);
    if (!Intersecting()) SetDefaultColor();
}

void Rope3D::OnDetachedWithWall(RopeWallContact* wall) {
    auto it = std::find(_intersectionWalls.begin(), _intersectionWalls.end(), wall);
    if (it != _intersectionWalls.end()) _intersectionWalls.erase(it);
    if (!Intersecting()) SetDefaultColor();
}

void Rope3D::OnDetachWithObstacle() {
    IntersectingObstacleCount -= 1;
    if (!Intersecting()) SetDefaultColor();
}

bool Rope3D::CheckIntersectionAsPinned(Vector3 pinPoint) {
    if (_points.size() < 2) return false;
    Vector2 a = XY(_points[_points.size() - 2]);
    Vector2 q = XY(pinPoint);
    Vector2 dir = q - a;
    static const int ropeLayer = LayerMask::NameToLayer(GameConstants::RopeLayer);
    static const int wallLayer = LayerMask::NameToLayer(GameConstants::WallLayer);
    static const int obstacleLayer = LayerMask::NameToLayer(GameConstants::ObstacleLayer);
    static const int mask = LayerMask::GetMask(GameConstants::WallLayer, GameConstants::RopeLayer,
                                               GameConstants::ObstacleLayer);

    std::array<RaycastHit2D, kPinRayHits> hits{};
    int count = Physics2D::RaycastNonAlloc(a, dir, kPinRayExtension * Magnitude(dir), mask, hits);
    const Node* ownTracker = _ropeColliders ? &_ropeColliders->node() : nullptr;
    for (int i = 0; i < count; ++i) {
        Node* hitNode = hits[i].node();
        if (!hitNode) continue;
        int layer = hitNode->layer();
        if (layer == ropeLayer) {
            if (hitNode != ownTracker) return true;
        } else if (layer == wallLayer) {
            auto* pin = hitNode->GetComponentInParent<RopeWallContact>();
            if (pin && pin->ContactColor() != _ropeColor) return true;
        } else if (layer == obstacleLayer) {
            return true;
        }
    }
    return false;
}

}  // namespace tanglo
