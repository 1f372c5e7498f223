// What a level knows of its tutorial: whether it shows, and how to end it.
// The tutorial lives in the UI room above; the level is handed one through
// the component on its root and ends it without knowing the hand or text.
#pragma once

namespace tanglo {

class ILevelTutorial {
public:
    virtual ~ILevelTutorial() = default;
    virtual bool IsActive() const = 0;
    virtual void EndTutorial() = 0;
};

}  // namespace tanglo
