// The simplest screen: a spinner that turns for as long as the screen is
// active.
#pragma once

#include "game/ui/UIScreen.h"

namespace tanglo {

class LoadingScreen : public UIScreen {
public:
    static constexpr float TurnTime = 2.f;

    static LoadingScreen& Build(Node& canvas);

    void Init() override;
    void Show() override;
    void Hide() override;

    Node* loadingImageNode() const { return _loadingImageNode.Get(); }

protected:
    void OnEnable() override { Show(); }
    void OnDisable() override { Hide(); }

private:
    Ref<Node> _loadingImageNode;
};

}  // namespace tanglo
