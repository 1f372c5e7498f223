// An OpenGL ES 3.0 context with no window and no display, through EGL:
// Mesa's surfaceless platform first, a tiny pbuffer on the default display
// otherwise. Screenshots and the render tests draw into framebuffers of
// their own with it, so they run on machines without a screen.
#pragma once

#include <memory>
#include <string>

namespace tanglo {

class OffscreenContext {
public:
    // The context, current on this thread; null with the reason in `error`
    // when no EGL implementation gives one.
    static std::unique_ptr<OffscreenContext> Create(std::string* error = nullptr);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool MakeCurrent();
    // GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& rendererName() const { return _renderer; }

private:
    OffscreenContext() = default;
    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    std::string _renderer;
};

}  // namespace tanglo
