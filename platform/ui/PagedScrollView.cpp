/*
 * Slides a row of equally wide pages under the view by one number, _position, counted in pages. A
 * drag writes it straight from the finger; on release a target page is picked from position and
 * speed, and Update eases towards it. ApplyLayout turns the number into rectangles and pulls it
 * back into range when pages have gone. Dragging and settling exclude each other: starting one
 * clears the other.
 */
#include "platform/ui/PagedScrollView.h"

// tweeny's headers use fixed-width integers without including them.
#include <tweeny/easing.h>
#include <cstdint>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace tanglo {

namespace {

// The pages, into `pages` (emptied first) when given; their number.
int Pages(const RectTransform* content, std::vector<RectTransform*>* pages) {
    if (pages) pages->clear();
    if (!content) return 0;
    int count = 0;
    const Node& n = content->node();
    // Inactive children get no index: with the second of three switched off, the third is page 1.
    for (size_t i = 0; i < n.childCount(); ++i)
        if (Node* child = n.GetChild(i); !child->IsDestroyed() && child->activeSelf())
            if (auto* rt = RectTransform::Of(*child)) {
                ++count;
                if (pages) pages->push_back(rt);
            }
    return count;
}

// How far back the release speed is measured.
constexpr double kVelocityWindow = 0.1;

}  // namespace

void PagedScrollView::SetContent(RectTransform* content) {
    _content = content;
    ApplyLayout();
}

int PagedScrollView::pageCount() const {
    return Pages(_content.Get(), nullptr);
}

float PagedScrollView::pageWidth() const {
    return RectTransform::Ensure(node()).rect().width;
}

double PagedScrollView::now() const {
    return world().time().unscaledTime;
}

bool PagedScrollView::GoToPage(int index, bool animated) {
    int count = pageCount();
    if (index < 0 || index >= count) {
        Debug::LogError("PagedScrollView " + node().Path() + ": no page " + std::to_string(index) +
                        " (it has " + std::to_string(count) + ")");
        return false;
    }
    // Code wins over a finger still on the view.
    _dragging = false;
    // With _dragging cleared, the remaining drag events of that press are ignored.
    SettleOn(index, animated);
    return true;
}

// The current page changes as the settle starts, so onPageChanged fires before the row arrives. It
// comes last, so a listener that calls GoToPage is not overwritten here.
void PagedScrollView::SettleOn(int page, bool animated) {
    if (!animated || _settleDuration <= 0.f || _position == static_cast<float>(page)) {
        _settling = false;
        _position = static_cast<float>(page);
        ApplyLayout();
    } else {
        _settling = true;
        _settleFrom = _position;
        _settleTo = static_cast<float>(page);
        _settleElapsed = 0.f;
    }
    SetCurrentPage(page);
}

void PagedScrollView::SetCurrentPage(int page) {
    if (page == _currentPage) return;
    _currentPage = page;
    onPageChanged.Invoke(page);
}

void PagedScrollView::Update() {
    if (!_settling) return;
    _settleElapsed += static_cast<float>(world().time().unscaledDeltaTime);
    float t = std::min(1.f, _settleElapsed / _settleDuration);
    // Out-cubic: halfway through the time the row has covered 0.875 of the way. The last step
    // takes the target itself, so the row rests exactly on a page.
    _position = t >= 1.f ? _settleTo : tweeny::easing::cubicOut.run(t, _settleFrom, _settleTo);
    if (t >= 1.f) _settling = false;
    ApplyLayout();
}

void PagedScrollView::ApplyLayout() {
    RectTransform* content = _content.Get();
    if (!content) return;
    std::vector<RectTransform*>& pages = _pages;
    int count = Pages(content, &pages);
    float last = static_cast<float>(std::max(0, count - 1));
    _position = std::clamp(_position, 0.f, last);
    // Pages may disappear during a settle; the target must not lie past the new last one.
    if (_settling) _settleTo = std::min(_settleTo, last);
    float w = pageWidth();
    // With pages 400 wide, position 1.5 puts the content at -600, so the view shows the row from
    // 600 to 1000: half of page 1 and half of page 2.
    content->Set({0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {-_position * w, 0.f}, {w * count, 0.f});
    for (int i = 0; i < count; ++i)
        pages[i]->Set({0.f, 0.f}, {0.f, 1.f}, {0.5f, 0.5f}, {w * (i + 0.5f), 0.f}, {w, 0.f});
    // Left until the pages are placed, since a listener may lay out again and refill _pages.
    if (count > 0 && _currentPage >= count) SetCurrentPage(count - 1);
}

void PagedScrollView::OnBeginDrag(const PointerEventData& e) {
    if (!_content || pageCount() == 0) return;
    _dragging = true;
    _settling = false;
    // A row caught in mid-settle goes on from where it is, not from its target.
    _dragStartPosition = _position;
    // From where the finger went down, so the row stays under it.
    _dragStartLocal = RectTransform::Ensure(node()).ScreenToLocal(e.pressPosition);
    _samples.clear();
    // This first sample means the list is not empty when OnEndDrag reads its front.
    _samples.push_back({now(), _position});
}

void PagedScrollView::OnDrag(const PointerEventData& e) {
    if (!_dragging) return;
    float w = pageWidth();
    Vector2 local = RectTransform::Ensure(node()).ScreenToLocal(e.position);
    // An edge-on view gives NaN, which would otherwise end up in _position.
    if (!(w > 0.f) || !std::isfinite(local.x)) return;
    // Pulling left moves on to later pages; the row stops at both ends.
    float last = static_cast<float>(std::max(0, pageCount() - 1));
    // With a width of 400, moving 100 to the left from position 1 gives 1.25.
    _position = std::clamp(_dragStartPosition - (local.x - _dragStartLocal.x) / w, 0.f, last);
    double t = now();
    // Older samples are dropped only while the next one is also past the window, so one from
    // before it stays to measure from.
    _samples.push_back({t, _position});
    while (_samples.size() > 2 && _samples[1].time <= t - kVelocityWindow) _samples.pop_front();
    ApplyLayout();
}

void PagedScrollView::OnEndDrag(const PointerEventData& e) {
    if (!_dragging) return;
    // Records the release point and time too: a finger that rested before lifting measures as slow
    // and does not flick.
    OnDrag(e);
    _dragging = false;
    double t = now();
    // Speed over the last moment of the drag, in pages per second.
    const Sample* from = &_samples.front();
    for (auto& s : _samples)
        if (s.time <= t - kVelocityWindow) from = &s;
    double dt = t - from->time;
    float speed = dt > 0 ? static_cast<float>((_position - from->position) / dt) : 0.f;

    int target;
    // At 1.2, a fast pull to later pages goes to 2 and a fast one back goes to 1; a slow release
    // rounds to 1.
    if (speed > _flickSpeed)
        target = static_cast<int>(std::ceil(_position));
    else if (speed < -_flickSpeed)
        target = static_cast<int>(std::floor(_position));
    else
        target = static_cast<int>(std::lround(_position));
    target = std::clamp(target, 0, std::max(0, pageCount() - 1));
    SettleOn(target, true);
}

}  // namespace tanglo
