// The boot loader: shows a progress bar, loads the game scene in the
// background with its activation held back, runs the loader steps, lets the
// scene activate when they are done (or after a timeout, so a stuck step
// never keeps the game from starting), clears the boot visuals and hands
// over to the game manager.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/routine/ICorvelLoaderProcess.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Easing.h"

namespace tanglo {

class GameManager;
class Slider;

class CorvelLoader : public Component {
public:
    static constexpr float ActivationTimeout = 5.f;
    static constexpr float ProgressTime = 1.5f;
    // How long the boot visuals linger (hidden) before they are destroyed.
    static constexpr float VisualsLifetime = 1.f;

    // Build index of the game scene, and its place among the loaded scenes.
    int GameSceneIndex = 1;
    std::vector<std::shared_ptr<ICorvelLoaderProcess>> Loaders;
    Ref<Slider> Progress;
    Ref<GameManager> Manager;
    Ref<Node> LogoView;
    // Extra wait after the steps; 0 or less means none.
    float DelaySceneLoad = 0.f;

    // Hides the logo and runs the progress bar once more.
    void HideLogoView();

    // The game scene's load, once started.
    const AsyncOperationPtr& loadOperation() const { return _loadOperation; }
    // The sequence got through every step (and the extra wait).
    bool stepsFinished() const { return _stepsFinished; }
    bool sceneReady() const { return _sceneReady; }

protected:
    // The first frame of the loader: its node is active by then, so it can
    // own the runs it schedules.
    void Start() override;

private:
    void RunProgress(Ease ease);
    void RunLoadSequence();
    Wait NextStep();
    void AllowActivation();
    void OnLoadSceneAsyncDone();

    float _progress = 0.f;
    AsyncOperationPtr _loadOperation;
    RoutineHandle _timeout;
    size_t _nextLoader = 0;
    LoaderTaskPtr _running;
    bool _delayed = false;
    bool _stepsFinished = false;
    bool _sceneReady = false;
};

}  // namespace tanglo
