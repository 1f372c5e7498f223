// No hint is ever free: every one shown costs the setting's gems or a
// watched video. Only the retry tap costs nothing, since it gives no way
// away; the player asks again on the fresh board.
#include "game/flow/HintManager.h"

#include <algorithm>
#include <string>

#include "game/ads/OltrixMgr.h"
#include "game/analytics/Analytics.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerManager.h"
#include "game/flow/UIManager.h"
#include "game/level/Level.h"
#include "game/level/LevelData.h"
#include "game/rope/BoardHooks.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialHand.h"
#include "platform/core/World.h"
#include "platform/routine/CorvelScheduler.h"
#include "platform/sdk/Sdks.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UILayout.h"

namespace tanglo {

namespace {

Level* LiveLevel(const GameManager* gm) {
    return gm && gm->LevelManager ? gm->LevelManager->CurrentLevel.Get() : nullptr;
}

HintPlan PlanFor(const GameManager* gm) {
    Level* level = LiveLevel(gm);
    if (!level) return {};
    const auto& data = gm->LevelManager->CurrentData();
    return data ? HintPlan::For(*data, *level) : HintPlan{};
}

float PathLength(const std::vector<Vector3>& path) {
    float length = 0.f;
    for (size_t i = 1; i < path.size(); ++i) length += Magnitude(path[i] - path[i - 1]);
    return length;
}

}  // namespace

void HintManager::Awake() {
    Settings = HintSettings::LoadOrDefault();
    // A player who touches the board instead of tapping retry has chosen to
    // go on; the tap gives way as the hint's hand does.
    _touchListener = world().Service<BoardHooks>().BoardTouchBegan.AddListener([this] {
        if (_retryShown) EndRetry();
    });
}

void HintManager::Update() {
    if (_trailShown && Showing() != HintPlan::Kind::Rope) ClearTrail();
}

void HintManager::OnDestroy() {
    if (BoardHooks* hooks = FindBoardHooks(world()))
        hooks->BoardTouchBegan.RemoveListener(_touchListener);
    End();
}

HintPlan::Kind HintManager::Showing() const {
    if (_retryShown) return HintPlan::Kind::Retry;
    if (Tutorial* t = HintTutorial(); t && t->running()) return HintPlan::Kind::Rope;
    return HintPlan::Kind::None;
}

Tutorial* HintManager::HintTutorial() const {
    return _tutorial.Get();
}

void HintManager::Request() {
    GameManager* gm = GameManager::Instance();
    if (!gm || GameManager::GameState != State::Playing || !gm->LevelManager) return;
    if (Showing() != HintPlan::Kind::None) return;
    HintPlan plan = PlanFor(gm);
    switch (plan.kind) {
        case HintPlan::Kind::None:
            return;
        case HintPlan::Kind::Retry:
            ShowRetry();
            return;
        case HintPlan::Kind::Rope:
            break;
    }
    if (Affordable(PlayerManager::CollectedGemCount())) {
        // Paid only for a hint that really shows.
        if (ShowRope(*LiveLevel(gm), std::move(plan))) Pay();
        return;
    }
    _videoLevel = LiveLevel(gm);
    Ref<HintManager> self = this;
    OltrixMgr::WatchVideo(HintPlacement, [self](bool finished) {
        if (self) self->OnVideo(finished);
    });
}

void HintManager::Pay() {
    PlayerManager::SetCollectedGemCount(PlayerManager::CollectedGemCount() - Settings.HintCost);
    if (GameManager* gm = GameManager::Instance())
        if (gm->UIManager) gm->UIManager->RefreshGemCounter();
}

void HintManager::OnVideo(bool finished) {
    Ref<Level> asked = _videoLevel;
    _videoLevel = nullptr;
    if (!finished) return;
    Sdks::Publisher().CustomEvent("Video", HintPlacement);
    GameManager* gm = GameManager::Instance();
    Level* level = LiveLevel(gm);
    // The video paid for this board; the way is read afresh, as the board is
    // when the player comes back to it.
    if (!level || level != asked.Get() || GameManager::GameState != State::Playing) return;
    HintPlan plan = PlanFor(gm);
    if (plan.kind == HintPlan::Kind::Rope)
        ShowRope(*level, std::move(plan));
    else if (plan.kind == HintPlan::Kind::Retry)
        ShowRetry();
}

bool HintManager::ShowRope(Level& level, HintPlan plan) {
    End();
    GameManager* gm = GameManager::Instance();
    UIManager* ui = gm ? gm->UIManager.Get() : nullptr;
    Node* holder = gm && gm->LevelManager ? gm->LevelManager->LevelHolder() : nullptr;
    if (!ui || !ui->Hand || !holder) return false;

    // The points hang under the holder, as the lesson's do, so they go with
    // the board; the tutorial sits on the level's root, so the first drag,
    // the win and the board's end stop it as they stop the lesson.
    Node& points = holder->CreateChild(PathName);
    _pathNode = &points;
    Tutorial* tutorial = _tutorial.Get();
    if (!tutorial || &tutorial->node() != &level.node()) {
        tutorial = &level.node().AddComponent<Tutorial>();
        _tutorial = tutorial;
    }
    tutorial->Active = true;
    tutorial->BowMiddle = false;
    tutorial->Glide = std::clamp(PathLength(plan.path) / GlideSpeed, MinGlide, MaxGlide);
    tutorial->Path.clear();
    for (size_t i = 0; i < plan.path.size(); ++i) {
        Node& p = points.CreateChild("Point" + std::to_string(i));
        p.SetPosition(plan.path[i]);
        tutorial->Path.push_back(&p);
    }
    _plan = std::move(plan);
    // One hand on the board at a time: the tap-to-start one gives way.
    if (ui->TapToStart) ui->TapToStart->SetActive(false);
    tutorial->Init(ui->Hand.Get(), nullptr, -1);
    DrawTrail(tutorial->ScreenPath());
    Analytics::LogEvent("Hint", true);
    return true;
}

void HintManager::ShowRetry() {
    End();
    GameManager* gm = GameManager::Instance();
    UIManager* ui = gm ? gm->UIManager.Get() : nullptr;
    Button* retry = Retry.Get();
    if (!ui || !ui->Hand || !retry || !retry->node().activeInHierarchy()) return;
    _plan = HintPlan{};
    _plan.kind = HintPlan::Kind::Retry;
    _retryShown = true;
    if (ui->TapToStart) ui->TapToStart->SetActive(false);
    ui->ShowInfoText(RetryInfo);
    Tweens::Scale(retry->node(), 1.12f, 0.35f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
    TapRetry();
    _tap = CorvelScheduler::RunRepeated(
        *this, TapCycle, TapCycle, [this] { TapRetry(); }, -1);
}

void HintManager::TapRetry() {
    GameManager* gm = GameManager::Instance();
    UIManager* ui = gm ? gm->UIManager.Get() : nullptr;
    TutorialHand* hand = ui ? ui->Hand.Get() : nullptr;
    Button* retry = Retry.Get();
    if (!hand || !retry) return;
    // Laid out first: the hand goes where the button is drawn now.
    UILayout::Rebuild(world());
    Vector3 centre{0.f};
    if (RectTransform* rt = RectTransform::Of(retry->node())) {
        for (const Vector3& corner : rt->WorldCorners()) centre += corner * 0.25f;
    }
    hand->node().SetActive(true);
    hand->node().SetPosition(
        {centre.x + hand->GlobalOffset.x, centre.y + hand->GlobalOffset.y, 0.f});
    hand->ClickStart();
    Ref<TutorialHand> ref = hand;
    _release = CorvelScheduler::RunDelayed(*this, TapHold, [ref] {
        if (ref) ref->ClickEnd();
    });
}

void HintManager::EndRetry() {
    if (!_retryShown) return;
    _retryShown = false;
    CorvelScheduler::Stop(_tap);
    CorvelScheduler::Stop(_release);
    if (Button* retry = Retry.Get()) {
        Tweens::Kill(retry->node());
        retry->node().SetLocalScale(Vector3(1.f));
    }
    GameManager* gm = GameManager::Instance();
    if (TutorialHand* hand = gm && gm->UIManager ? gm->UIManager->Hand.Get() : nullptr) {
        hand->ClickEnd();
        hand->node().SetActive(false);
    }
}

void HintManager::DrawTrail(const std::vector<Vector3>& screenPath) {
    ClearTrail();
    Node* trail = Trail.Get();
    if (!trail || screenPath.size() < 2) return;
    Canvas* canvas = trail->GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1.f;
    // The same curve the hand's tween glides along, so the dots lie under
    // the fingertip all the way.
    CatmullRomPath curve(screenPath, Tutorial::PathResolution);
    float spacing = TrailSpacing * scale;
    if (!(spacing > 0.f)) return;
    std::vector<Node*> dots;
    for (float d = spacing; d < curve.Length(); d += spacing) {
        Image& dot =
            UIFactory::Picture(*trail, "Dot", UIPlace::Center({0, 0}, {TrailDot, TrailDot}),
                               "circle", UIFactory::Rgba(0x33385C80));
        dots.push_back(&dot.node());
    }
    // Laid out before placing, as the hand is, so no later pass moves them.
    UILayout::Rebuild(world());
    float d = spacing;
    for (Node* dot : dots) {
        Vector3 p = curve.AtDistance(d);
        dot->SetPosition({p.x, p.y, 0.f});
        d += spacing;
    }
    _trailShown = true;
}

void HintManager::ClearTrail() {
    _trailShown = false;
    if (Node* trail = Trail.Get())
        for (Node* dot : trail->Children()) world().Destroy(dot);
}

void HintManager::End() {
    ClearTrail();
    EndRetry();
    if (Tutorial* t = HintTutorial(); t && t->running()) t->EndTutorial();
    if (Node* points = _pathNode.Get()) world().Destroy(points);
    _pathNode = nullptr;
}

}  // namespace tanglo
