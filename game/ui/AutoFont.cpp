/*
 * Start prefers the rich label to the plain one and marks itself replaced even with neither.
 */
#include "game/ui/AutoFont.h"

#include "game/ui/FontMgr.h"
#include "platform/ui/Text.h"

namespace tanglo {

void AutoFont::Start() {
    if (Text* rich = textMesh.Get())
        FontMgr::Replace(*rich);
    else if (Text* plain = text.Get())
        FontMgr::Replace(*plain);
    _replaced = true;
}

}  // namespace tanglo
