// Work that finishes over several frames (a scene load). Routines can wait
// for it; a held-back activation parks the progress at 0.9.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tanglo {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;

    void OnCompleted(std::function<void()> cb) {
        if (isDone)
            cb();
        else
            _completed.push_back(std::move(cb));
    }
    void Complete() {
        if (isDone) return;
        isDone = true;
        progress = 1;
        auto cbs = std::move(_completed);
        for (auto& cb : cbs) cb();
    }

private:
    std::vector<std::function<void()>> _completed;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace tanglo
