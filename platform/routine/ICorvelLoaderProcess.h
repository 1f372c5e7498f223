// One step the boot loader runs while the game scene loads in the
// background (the analytics set-up is one). A step is plain data owned by
// the boot scene, not a scene component.
#pragma once

#include "platform/routine/LoaderTask.h"

namespace tanglo {

class ICorvelLoaderProcess {
public:
    virtual ~ICorvelLoaderProcess() = default;
    // Starts the step. The loader waits for the task before the next step;
    // a failed task, or an exception thrown here, ends the sequence there
    // (the loader's timeout still lets the game start). Nodes a step makes
    // land in the boot scene, the active scene while the steps run.
    virtual LoaderTaskPtr Run() = 0;
};

}  // namespace tanglo
