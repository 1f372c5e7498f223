// stb_truetype is compiled here for the game's own text, kept static: the
// debug console's ImGui links Debian's libstb, whose packer expects the
// real stb_rect_pack, and must not be handed this copy's stand-in for it.
#include "platform/render/text/Font.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/core/Debug.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#ifndef TANGLO_FONT_FILE
// Used when the build does not define the path. It names a collection, from which Default takes
// font 0.
#define TANGLO_FONT_FILE "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
#endif

namespace tanglo {

// stbtt_fontinfo keeps a pointer into the file's bytes, so both live together, and data must not
// change or be freed while info is in use.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

// Defined here because destroying the unique_ptr needs the full Impl, which the header only
// declares.
Font::~Font() = default;

// Reads the whole file into memory, then checks the font count and index before stb_truetype
// parses it; failures go through fail, which fills error when one was given and returns null.
std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, int index, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Font> {
        if (error) *error = file.string() + ": " + why;
        return nullptr;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open the font file");
    std::shared_ptr<Font> font(new Font());
    font->_impl = std::make_unique<Impl>();
    auto& data = font->_impl->data;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A collection's font count ends at byte 12, so it can be read without running past the data.
    if (data.size() < 12) return fail("not a font file");
    int fonts = stbtt_GetNumberOfFonts(data.data());
    if (fonts < 1 || index < 0 || index >= fonts)
        return fail("no font number " + std::to_string(index));
    int offset = stbtt_GetFontOffsetForIndex(data.data(), index);
    if (offset < 0 || !stbtt_InitFont(&font->_impl->info, data.data(), offset))
        return fail("the font cannot be read");
    stbtt_GetFontVMetrics(&font->_impl->info, &font->_ascent, &font->_descent, &font->_lineGap);
    return font;
}

// A failed load is kept too: later calls return the same null without trying or logging again.
std::shared_ptr<Font> Font::Default() {
    static std::once_flag once;
    static std::shared_ptr<Font> font;
    std::call_once(once, [] {
        std::string error;
        font = Load(TANGLO_FONT_FILE, 0, &error);
        if (!font) Debug::LogError("Font: text will not be drawn: " + error);
    });
    return font;
}

int Font::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint));
}

// Divides the height by ascent minus descent: with 800 and -200, 50 pixels give a scale of 0.05.
float Font::ScaleForPixelHeight(float pixels) const {
    return stbtt_ScaleForPixelHeight(&_impl->info, pixels);
}

int Font::Advance(int glyph) const {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&_impl->info, glyph, &advance, &lsb);
    return advance;
}

int Font::Kerning(int a, int b) const {
    return stbtt_GetGlyphKernAdvance(&_impl->info, a, b);
}

// Outside the outline the value falls by 128 / padding per pixel: padding 8 gives 16 a pixel, so
// the field reaches 0 at 8 pixels out. Padding is a divisor here and must be above 0.
Font::SdfBitmap Font::RenderSdf(int glyph, float scale, int padding) const {
    SdfBitmap out;
    unsigned char* bits = stbtt_GetGlyphSDF(&_impl->info, scale, glyph, padding, 128,
                                            128.f / static_cast<float>(padding), &out.width,
                                            &out.height, &out.xOffset, &out.yOffset);
    // stb returns null for a glyph without an outline; zero sizes then match the empty pixels.
    if (!bits) {
        out.width = out.height = 0;
        return out;
    }
    out.pixels.assign(bits, bits + static_cast<size_t>(out.width) * out.height);
    stbtt_FreeSDF(bits, nullptr);
    return out;
}

}  // namespace tanglo
