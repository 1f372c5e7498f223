// Draws every live UI graphic over the board, canvases by sort order and
// graphics in hierarchy order: images as distance-field shapes (or their
// textures), raw images with their texture, labels from the glyph atlas;
// colours carry the canvas groups' alpha, and masks clip.
#pragma once

#include <GLES3/gl3.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/gles/ShapeList.h"

namespace tanglo {

class FrameHash;
class GlProgram;
class GlTextureCache;
class Image;
class RawImage;
class ShapeBatch;
class Text;
class World;

class UiPass {
public:
    // Finds a render texture's colour texture by name; 0 when none.
    using RenderTextureLookup = std::function<GLuint(const std::string&)>;

    UiPass(GlProgram& shape, ShapeBatch& batch, GlTextureCache& textures,
           RenderTextureLookup renderTextures);

    // Into the bound framebuffer of width x height pixels, the layout being
    // up to date (UILayout::Rebuild); returns the number of graphics drawn.
    int Draw(World& world, int width, int height, long frame);
    // The same in two halves: gather the frame's quads (no drawing; the
    // textures they use are uploaded) and add them to `hash`, then draw
    // what was gathered.
    int Prepare(World& world, long frame, FrameHash& hash);
    void Submit(int width, int height);
    // While on, Prepare keeps a hash per graphic, and ChangedGraphics names
    // the graphics whose quads differ from the previous Prepare's (to find
    // what keeps a screen at rest from resting).
    void SetExplain(bool on) { _explain = on; }
    std::string ChangedGraphics() const;

private:
    void DrawImage(Image& image, long frame);
    void DrawRawImage(RawImage& image, long frame);
    void DrawText(Text& text, long frame);
    // A texture by name: render textures first, then the library.
    GLuint TextureNamed(const std::string& name, long frame);

    GlProgram& _shape;
    ShapeBatch& _batch;
    GlTextureCache& _textures;
    RenderTextureLookup _renderTextures;
    std::set<std::string> _missing;
    ShapeList _list;
    bool _explain = false;
    std::vector<std::pair<std::string, uint64_t>> _graphicHashes, _lastGraphicHashes;
};

}  // namespace tanglo
