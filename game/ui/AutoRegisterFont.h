// Gives every label below a node an AutoFont, so a whole UI gets its texts
// replaced (and rich labels the configured font) without wiring each one.
#pragma once

#include "platform/core/Component.h"

namespace tanglo {

class AutoRegsterFont : public Component {
public:
    // Adds an AutoRegsterFont to the node unless it has an AutoFont.
    static void Regster(Node& obj);
    // Every descendant of `t`, deepest first within each child; not `t`.
    static void AutoReg(Node& t);
    // An AutoFont for the node's label, if it has one.
    static void RegComp(Node& obj);

protected:
    void Awake() override;
};

}  // namespace tanglo
