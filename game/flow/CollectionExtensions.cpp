/*
 * Turns a 32-bit colour value into a Color32 through MiscExtensions::ToColor.
 */
#include "game/flow/CollectionExtensions.h"

#include "game/flow/MiscExtensions.h"

namespace tanglo {

Color32 CollectionExtensions::IntColor(uint32_t aCol) {
    return MiscExtensions::ToColor(aCol);
}

}  // namespace tanglo
