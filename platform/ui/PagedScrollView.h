// A horizontal row of pages seen one at a time through the view's rectangle:
// a drag settles on the nearest page (or the next after a flick), code can
// send it to a page. Pages are the content's active children, one view wide.
#pragma once

#include <vector>

#include <deque>

#include "platform/core/Object.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEvent.h"

namespace tanglo {

class RectTransform;

class PagedScrollView : public PointerHandler, public ILayoutController {
public:
    // Tells the new page index each time the current page changes.
    UIEvent<int> onPageChanged;

    // A child of the view holding the pages. The view itself wants a graphic
    // (to catch drags between items) and a RectMask2D (to clip the pages).
    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content);

    int pageCount() const;
    // The page settled on, or being settled on.
    int currentPage() const { return _currentPage; }
    // Sends the view to a page; false (and a log line, nothing changed) for
    // an index outside the pages.
    bool GoToPage(int index, bool animated = true);

    // Scroll position in pages: 0 shows page 0, 1.5 half of pages 1 and 2.
    float position() const { return _position; }
    bool isDragging() const { return _dragging; }
    bool isSettling() const { return _settling; }

    // Seconds a settle takes (out-cubic easing).
    float settleDuration() const { return _settleDuration; }
    void SetSettleDuration(float s) { _settleDuration = s > 0.f ? s : 0.f; }
    // Release speed, in pages per second, above which a flick goes on to
    // the next page.
    float flickSpeed() const { return _flickSpeed; }
    void SetFlickSpeed(float s) { _flickSpeed = s > 0.f ? s : 0.f; }

    void ApplyLayout() override;

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void Update() override;

private:
    float pageWidth() const;
    void SettleOn(int page, bool animated);
    void SetCurrentPage(int page);
    double now() const;

    Ref<RectTransform> _content;
    int _currentPage = 0;
    float _position = 0.f;
    bool _dragging = false;
    float _dragStartPosition = 0.f;
    Vector2 _dragStartLocal{0.f};
    struct Sample {
        double time;
        float position;
    };
    std::deque<Sample> _samples;
    bool _settling = false;
    float _settleFrom = 0.f;
    float _settleTo = 0.f;
    float _settleElapsed = 0.f;
    float _settleDuration = 0.25f;
    float _flickSpeed = 1.5f;
    // The pages one layout places, kept so laying out allocates nothing.
    std::vector<RectTransform*> _pages;
};

}  // namespace tanglo
