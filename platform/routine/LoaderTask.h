// What a boot loader step hands back: an operation that finishes once,
// either fine or with the reason it failed, so the loader can wait for it
// like any other asynchronous operation and stop its sequence on a failure.
#pragma once

#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"

namespace tanglo {

class LoaderTask : public AsyncOperation {
public:
    // A task that is already finished (a step with nothing to wait for).
    static std::shared_ptr<LoaderTask> Finished() {
        auto t = std::make_shared<LoaderTask>();
        t->Complete();
        return t;
    }

    // Finishes the task as failed; the first reason stays.
    void Fail(std::string why) {
        if (isDone) return;
        _error = why.empty() ? std::string("failed") : std::move(why);
        Complete();
    }
    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }

private:
    std::string _error;
};

using LoaderTaskPtr = std::shared_ptr<LoaderTask>;

}  // namespace tanglo
