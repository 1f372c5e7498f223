/*
 * Records quads together with the texture and clip current at the time, so a frame can be hashed
 * first and drawn later, or not at all. Playing the list leaves it intact.
 */
#include "platform/backend/gles/ShapeList.h"

#include "platform/backend/gles/FrameHash.h"

namespace tanglo {

// The quad is hashed as raw bytes: it must stay plain floats.
static_assert(sizeof(ShapeQuad) % sizeof(float) == 0);

// Also resets the current texture and clip, so the last frame's state does not reach the next
// frame's first quad.
void ShapeList::Clear() {
    _entries.clear();
    _texture = 0;
    _clip.reset();
}

void ShapeList::Add(const ShapeQuad& quad) {
    Entry& e = _entries.emplace_back();
    e.quad = quad;
    e.texture = _texture;
    e.clipped = _clip.has_value();
    if (_clip) e.clip = *_clip;
}

void ShapeList::HashRange(size_t from, size_t to, FrameHash& hash) const {
    hash.AddValue(to - from);
    for (size_t i = from; i < to && i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        hash.AddValue(e.quad);
        hash.AddValue(e.texture);
        hash.AddValue(e.clipped);
        // An unclipped entry's rectangle means nothing, so it is kept out of the hash.
        if (e.clipped) hash.AddValue(e.clip);
    }
}

void ShapeList::PlayInto(ShapeBatch& batch) const {
    for (const Entry& e : _entries) {
        // Both are set for each entry; the batch ignores a value equal to its current one, so
        // equal neighbours share a draw call.
        batch.SetTexture(e.texture);
        batch.SetClip(e.clipped ? std::optional<Rect>(e.clip) : std::nullopt);
        batch.Add(e.quad);
    }
}

}  // namespace tanglo
