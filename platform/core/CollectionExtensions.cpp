/*
 * Leaves the unpacking to MiscExtensions, so both entry points give equal colours.
 */
#include "platform/core/CollectionExtensions.h"

#include "platform/core/MiscExtensions.h"

namespace tanglo {

Color32 CollectionExtensions::IntColor(uint32_t aCol) {
    return MiscExtensions::ToColor(aCol);
}

}  // namespace tanglo
