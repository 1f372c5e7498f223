// The hint's pieces are measured at their home height once per call, then
// slid as a whole, so the choice depends only on the board and the screen
// and cannot swing from frame to frame.
#include "game/flow/StartHint.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/level/Level.h"
#include "game/level/Obstacle.h"
#include "game/level/RopeHole.h"
#include "game/level/RopeSocket.h"
#include "game/level/WallPin.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInk.h"

namespace tanglo {

namespace {

bool Overlap(const Rect& a, const Rect& b, float pad) {
    return a.x - pad < b.xMax() && a.xMax() + pad > b.x && a.y - pad < b.yMax() &&
           a.yMax() + pad > b.y;
}

Rect Shifted(Rect r, Vector2 d) {
    r.x += d.x;
    r.y += d.y;
    return r;
}

}  // namespace

std::vector<Rect> StartHint::PieceRects(const Node& root, const Camera& camera) {
    std::vector<Rect> rects;
    std::vector<MeshRenderer*> renderers;
    AppendPieceRects(root, camera, rects, renderers);
    return rects;
}

void StartHint::AppendPieceRects(const Node& root, const Camera& camera, std::vector<Rect>& out,
                                 std::vector<MeshRenderer*>& scratch) {
    scratch.clear();
    root.AppendComponentsInChildren<MeshRenderer>(scratch);
    for (MeshRenderer* r : scratch) {
        if (!r->enabled()) continue;
        const MeshFilter* f = r->node().GetComponent<MeshFilter>();
        if (!f || !f->mesh()) continue;
        const Mesh& m = *f->mesh();
        if (m.boundsMin == m.boundsMax) continue;
        const Matrix4 toWorld = r->node().localToWorldMatrix();
        Vector2 lo(1e30f), hi(-1e30f);
        for (int k = 0; k < 8; ++k) {
            Vector3 c((k & 1) ? m.boundsMax.x : m.boundsMin.x,
                      (k & 2) ? m.boundsMax.y : m.boundsMin.y,
                      (k & 4) ? m.boundsMax.z : m.boundsMin.z);
            Vector3 w(toWorld * Vector4(c, 1.f));
            Vector3 s = camera.WorldToScreenPoint(w);
            lo = glm::min(lo, Vector2(s.x, s.y));
            hi = glm::max(hi, Vector2(s.x, s.y));
        }
        out.push_back(Rect::MinMax(lo, hi));
    }
}

void StartHint::Place() {
    RectTransform* rt = RectTransform::Of(node());
    if (!rt) return;
    Vector2 at = rt->anchoredPosition();
    GameManager* gm = GameManager::Instance();
    Level* level = gm && gm->LevelManager ? gm->LevelManager->CurrentLevel.Get() : nullptr;
    Camera* camera = Camera::main();
    const Node* canvas = node().parent();
    RectTransform* canvasRt = canvas ? RectTransform::Of(*canvas) : nullptr;
    if (!level || !camera || !canvasRt) {
        // Nothing to keep clear of: the hint as built.
        if (at != Vector2(0.f, HomeHeight)) rt->SetAnchoredPosition({0.f, HomeHeight});
        if (Node* h = Hand.Get(); h && !h->activeSelf()) h->SetActive(true);
        _placedFor.clear();
        return;
    }
    // Pixels per canvas unit, read off the hint itself.
    const Rect own = rt->rect();
    const Rect ownOnScreen = rt->screenRect();
    if (own.height <= 0 || ownOnScreen.height <= 0) return;
    const float scale = ownOnScreen.height / own.height;
    const Vector2 toHome = (Vector2(0.f, HomeHeight) - at) * scale;

    // The hand pulses; it is measured at its full size so the choice
    // does not change with the beat. It is measured shown or hidden, since
    // whether it shows is part of the choice.
    std::optional<Rect> hand, words;
    // The key below takes the hand by its layout, which the beat leaves
    // alone: its measured size comes back from the beat's scale with a
    // last digit that differs from frame to frame.
    Rect handLayout;
    if (Node* h = Hand.Get())
        if (RectTransform* hr = RectTransform::Of(*h)) {
            handLayout = hr->rect();
            handLayout.x += hr->anchoredPosition().x;
            handLayout.y += hr->anchoredPosition().y;
            Rect r = Shifted(hr->screenRect(), toHome);
            const float beat = h->localScale().x;
            if (beat > 0 && beat < 1) {
                Vector2 c = r.center(), half = r.size() * (0.5f / beat);
                r = Rect::MinMax(c - half, c + half);
            }
            hand = r;
        }
    if (Text* label = Label.Get(); label && label->node().activeSelf()) {
        // Laid out again only when the words, their size or their box change.
        const Rect box = label->rectTransform().rect();
        if (label->text() != _inkText || label->fontSize() != _inkFontSize ||
            label->alignment() != _inkAlignment || box.width != _inkFor.width ||
            box.height != _inkFor.height) {
            _inkText = label->text();
            _inkFontSize = label->fontSize();
            _inkAlignment = label->alignment();
            _inkFor = box;
            _inkBox = TextInk::LocalBox(*label);
        }
        words = Shifted(TextInk::ScreenRectOf(*label, _inkBox), toHome);
    }
    // The pieces one by one, not everything under the level: frames and
    // other decoration may surround the whole board.
    // Kept between frames with the key below: the hint asks every frame,
    // and only a change needs more than these lists already hold.
    std::vector<Rect>& pieces = _pieces;
    pieces.clear();
    auto add = [&](const Node* n) {
        if (n) AppendPieceRects(*n, *camera, pieces, _renderers);
    };
    for (const auto& h : level->RopeHoles()) add(h ? &h->node() : nullptr);
    for (const auto& s : level->RopeSockets()) add(s ? &s->node() : nullptr);
    for (const auto& w : level->WallPins()) add(w ? &w->node() : nullptr);
    for (const auto& o : level->Obstacles()) add(o ? &o->node() : nullptr);
    // The same board on the same screen gives the same spot: only a
    // change (a new board, another screen shape, the camera moving) asks
    // for the search again.
    const Rect area = canvasRt->rect();
    std::vector<float>& key = _key;
    key.assign({area.width, area.height, scale});
    auto keyRect = [&key](const Rect& r) { key.insert(key.end(), {r.x, r.y, r.width, r.height}); };
    keyRect(handLayout);
    keyRect(words.value_or(Rect()));
    for (const Rect& r : pieces) keyRect(r);
    if (key == _placedFor) return;
    std::swap(_key, _placedFor);
    ++_searches;

    std::vector<Rect> parts;
    auto freeAt = [&](Vector2 spot) {
        const Vector2 d = (spot - Vector2(0.f, HomeHeight)) * scale;
        for (Rect p : parts) {
            p.x += d.x;
            p.y += d.y;
            for (const Rect& piece : pieces)
                if (Overlap(p, piece, Clearance * scale)) return false;
        }
        return true;
    };

    // Every spot the hint may take, nearest to its home first; a step
    // sideways counts double a step up or down, so it keeps to the middle
    // while a free height is near.
    const float lowest = area.height * LowestShare;
    const float highest = area.height * HighestShare;
    const float side = std::max(0.f, (area.width - own.width) / 2);
    std::vector<Vector2> spots;
    for (float y = lowest; y <= highest; y += Step)
        for (float x = -side; x <= side; x += Step * 2) spots.push_back({x, y});
    std::stable_sort(spots.begin(), spots.end(), [](Vector2 a, Vector2 b) {
        auto cost = [](Vector2 v) { return std::abs(v.y - HomeHeight) + 2 * std::abs(v.x); };
        return cost(a) < cost(b);
    });
    auto search = [&]() -> std::optional<Vector2> {
        if (freeAt({0.f, HomeHeight})) return Vector2(0.f, HomeHeight);
        for (Vector2 spot : spots)
            if (freeAt(spot)) return spot;
        return std::nullopt;
    };
    // The hand and the words together; on a board too crowded for both,
    // the words alone, which say it just as well.
    if (hand) parts.push_back(*hand);
    if (words) parts.push_back(*words);
    std::optional<Vector2> found = search();
    bool showHand = true;
    if (!found && hand && words) {
        parts = {*words};
        found = search();
        showHand = !found;
    }
    const Vector2 best = found.value_or(Vector2(0.f, HomeHeight));
    if (Node* h = Hand.Get(); h && h->activeSelf() != showHand) h->SetActive(showHand);
    if (std::abs(best.x - at.x) > 1e-3f || std::abs(best.y - at.y) > 1e-3f)
        rt->SetAnchoredPosition(best);
}

}  // namespace tanglo
