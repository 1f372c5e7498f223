// The UI picture on the shop that shows what the preview camera films.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace tanglo {

class PreviewCameraUI : public Component {
public:
    // The raw image on this node shows the named render texture (one is
    // added when the node has none).
    void SetRawImage(const std::string& texture);
};

}  // namespace tanglo
