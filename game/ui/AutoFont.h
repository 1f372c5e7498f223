// Sends one label through the text replacement table once, when the label
// first shows, so texts authored into screens get their final wording.
#pragma once

#include "platform/core/Component.h"

namespace tanglo {

class Text;

class AutoFont : public Component {
public:
    // The rich-text label, or null.
    Ref<Text> textMesh;
    // The plain label, used when there is no rich one.
    Ref<Text> text;

    bool replaced() const { return _replaced; }

protected:
    // Start rather than Awake: the registrar fills the fields after adding
    // the component, and the label must be known before it is replaced.
    void Start() override;

private:
    bool _replaced = false;
};

}  // namespace tanglo
