// Shape quads gathered for a ShapeBatch before anything reaches GL, each
// with the texture and clip it is drawn with; the list can be hashed (to
// tell whether the frame changed) and then played into the batch.
#pragma once

#include <GLES3/gl3.h>

#include <optional>
#include <vector>

#include "platform/backend/gles/ShapeBatch.h"
#include "platform/ui/Rect.h"

namespace tanglo {

class FrameHash;

class ShapeList {
public:
    void Clear();
    void SetTexture(GLuint texture) { _texture = texture; }
    void SetClip(const std::optional<Rect>& clip) { _clip = clip; }
    void Add(const ShapeQuad& quad);
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }

    void HashInto(FrameHash& hash) const { HashRange(0, _entries.size(), hash); }
    // Entries [from, to) only.
    void HashRange(size_t from, size_t to, FrameHash& hash) const;
    // Into a batch that has begun; the batch draws as few calls as the
    // texture and clip changes allow.
    void PlayInto(ShapeBatch& batch) const;

private:
    struct Entry {
        ShapeQuad quad;
        Rect clip;
        GLuint texture = 0;
        bool clipped = false;
    };
    std::vector<Entry> _entries;
    GLuint _texture = 0;
    std::optional<Rect> _clip;
};

}  // namespace tanglo
