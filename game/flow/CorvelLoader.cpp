// The sequence is one routine on the loader: each step's task is awaited
// like a scene load, and a task that is already finished is passed at once,
// the way awaiting a completed task continues without a pause.
#include "game/flow/CorvelLoader.h"

#include <exception>
#include <string>

#include "platform/routine/CorvelScheduler.h"
#include "game/flow/GameManager.h"
#include "platform/core/MiscExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"

namespace tanglo {

void CorvelLoader::Start() {
    if (Slider* bar = Progress.Get()) {
        bar->node().SetActive(true);
        bar->SetValue(0.f);
        RunProgress(Ease::Linear);
    }
    RunLoadSequence();
}

void CorvelLoader::RunProgress(Ease ease) {
    _progress = 0.f;
    // The tween holds its own Ref and tests it on each update, as the bar is destroyed with the
    // boot visuals and may go before the tween ends.
    Ref<Slider> bar = Progress;
    Tweens::To(
        *this, [this] { return _progress; },
        [this, bar](float v) {
            _progress = v;
            if (bar) bar->SetValue(v);
        },
        1.f, ProgressTime)
        .SetEase(ease);
}

void CorvelLoader::HideLogoView() {
    if (LogoView) LogoView->SetActive(false);
    if (Slider* bar = Progress.Get()) {
        bar->SetValue(0.f);
        // InCirc starts slowly and speeds up toward the end, unlike the even first run.
        RunProgress(Ease::InCirc);
    }
}

void CorvelLoader::RunLoadSequence() {
    try {
        _loadOperation = world().LoadSceneAsync(GameSceneIndex);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("CorvelLoader: cannot load the game scene: ") + e.what());
        return;
    }
    // Held back before the steps are started, so the scene waits for AllowActivation or the
    // timeout.
    _loadOperation->allowSceneActivation = false;
    CorvelScheduler::AfterAsyncOperation(*this, _loadOperation, [this] { OnLoadSceneAsyncDone(); });
    AsyncOperationPtr op = _loadOperation;
    // The callback holds the operation itself and needs nothing else from the loader. A failed
    // step ends the routine without stopping this timer, so the scene then comes up when the 5
    // seconds are over.
    _timeout = CorvelScheduler::RunDelayed(*this, ActivationTimeout,
                                           [op] { op->allowSceneActivation = true; });
    _nextLoader = 0;
    _running = nullptr;
    _delayed = false;
    StartRoutine(*this, [this] { return NextStep(); });
}

// Called again after each wait it returns. It first judges the task just awaited, then goes on
// from _nextLoader.
Wait CorvelLoader::NextStep() {
    // Moving the task out empties _running, so a later call does not judge it twice. _nextLoader
    // has already advanced: with step 0 awaited it is 1, and the message subtracts 1 to name step
    // 0.
    if (LoaderTaskPtr done = std::move(_running); done && done->failed()) {
        Debug::LogError("CorvelLoader: loader step " + std::to_string(_nextLoader - 1) +
                        " failed: " + done->error());
        return Wait::Done();
    }
    while (_nextLoader < Loaders.size()) {
        size_t index = _nextLoader++;
        ICorvelLoaderProcess* step = Loaders[index].get();
        if (!step) {
            Debug::LogWarning("CorvelLoader: loader step " + std::to_string(index) +
                              " is empty; skipped");
            continue;
        }
        LoaderTaskPtr task;
        try {
            task = step->Run();
        } catch (const std::exception& e) {
            Debug::LogError("CorvelLoader: loader step " + std::to_string(index) +
                            " failed: " + e.what());
            return Wait::Done();
        }
        // No task means nothing to wait for, and the step counts as done.
        if (!task) continue;
        if (!task->isDone) {
            _running = task;
            return Wait::For(AsyncOperationPtr(task));
        }
        if (task->failed()) {
            Debug::LogError("CorvelLoader: loader step " + std::to_string(index) +
                            " failed: " + task->error());
            return Wait::Done();
        }
    }
    // The flag makes this wait happen once: the next call skips the finished loop, finds it set
    // and falls through. The timeout still runs meanwhile, so the delay counts against it.
    if (!_delayed && DelaySceneLoad > 0.f) {
        _delayed = true;
        return Wait::RealSeconds(DelaySceneLoad);
    }
    _stepsFinished = true;
    CorvelScheduler::Stop(_timeout);
    AllowActivation();
    return Wait::Done();
}

void CorvelLoader::AllowActivation() {
    if (_loadOperation) _loadOperation->allowSceneActivation = true;
}

void CorvelLoader::OnLoadSceneAsyncDone() {
    // Hidden at once, destroyed a second later. The loader's own node stays.
    MiscExtensions::ForEachChildren(node(), [](Node& child) {
        child.SetActive(false);
        child.world().Destroy(&child, VisualsLifetime);
    });
    const auto& scenes = world().scenes();
    if (GameSceneIndex >= 0 && static_cast<size_t>(GameSceneIndex) < scenes.size())
        world().SetActiveScene(*scenes[static_cast<size_t>(GameSceneIndex)]);
    else
        Debug::LogError("CorvelLoader: no loaded scene at position " +
                        std::to_string(GameSceneIndex) + " to make active");
    // Set before the hand-over, so code run from OnGameSceneLoaded already sees the scene as
    // ready.
    _sceneReady = true;
    if (GameManager* gm = Manager.Get())
        gm->OnGameSceneLoaded();
    else
        Debug::LogError("CorvelLoader: no game manager to start");
}

}  // namespace tanglo
