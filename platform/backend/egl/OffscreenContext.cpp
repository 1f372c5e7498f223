// The EGL handles are kept as void* in the header so that code holding a
// context does not pull the EGL headers (and their X11 macros) in.
#include "platform/backend/egl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

namespace tanglo {

namespace {

// Matches whole names in a space-separated list: "EGL_KHR_surfaceless" is not found inside
// "EGL_KHR_surfaceless_context", because a space or the end must follow. A null list, which
// eglQueryString returns on failure, holds no extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// eglGetError reports the latest EGL call on this thread and resets the error, so this must run
// straight after the failed call, before any other.
std::string EglErrorText(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04X)", what,
                  static_cast<unsigned>(eglGetError()));
    return buf;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<OffscreenContext> {
        if (error) *error = why;
        return nullptr;
    };
    // Handles are stored here as the steps succeed, so a later failure returns through the
    // destructor, which frees what was made so far.
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());

    EGLDisplay display = EGL_NO_DISPLAY;
    bool surfaceless = false;
    // Asked without a display, EGL lists its client extensions, which tell whether the surfaceless
    // platform can be requested before any display exists.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            surfaceless = display != EGL_NO_DISPLAY;
        }
    }
    EGLint major = 0, minor = 0;
    // A surfaceless display that will not initialise is given up for the default one below. The
    // flag is cleared with it, since the config and surface steps rely on it.
    if (display != EGL_NO_DISPLAY && !eglInitialize(display, &major, &minor)) {
        display = EGL_NO_DISPLAY;
        surfaceless = false;
    }
    if (display == EGL_NO_DISPLAY) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY) return fail("no EGL display");
        if (!eglInitialize(display, &major, &minor)) return fail(EglErrorText("eglInitialize"));
    }
    ctx->_display = display;
    // eglCreateContext makes a context for the API bound on this thread, so the binding has to
    // come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(EglErrorText("eglBindAPI"));

    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT,
                                    EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Pbuffer support is asked for even on a surfaceless display, because the surface step may
    // still need a pbuffer there.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        if (!surfaceless) return fail("no EGL configuration for OpenGL ES 3");
        config = nullptr;  // surfaceless contexts may do without one
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) return fail(EglErrorText("eglCreateContext (OpenGL ES 3.0)"));
    ctx->_context = context;

    EGLSurface surface = EGL_NO_SURFACE;
    // A context can be made current without a surface only if the display offers this extension;
    // otherwise a 1x1 pbuffer is bound. That pbuffer needs a config, so a surfaceless display with
    // neither config nor extension fails here.
    if (!surfaceless ||
        !HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface =
            config ? eglCreatePbufferSurface(display, config, pbufferAttribs) : EGL_NO_SURFACE;
        if (surface == EGL_NO_SURFACE) return fail(EglErrorText("eglCreatePbufferSurface"));
    }
    ctx->_surface = surface;
    if (!ctx->MakeCurrent()) return fail(EglErrorText("eglMakeCurrent"));
    // glGetString needs a current context, hence after MakeCurrent; a null answer becomes an empty
    // name.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ctx->_renderer = name ? name : "";
    return ctx;
}

// Binds the context to the calling thread, with one surface for both drawing and reading, or none
// when running surfaceless.
bool OffscreenContext::MakeCurrent() {
    auto surface = static_cast<EGLSurface>(_surface);
    return eglMakeCurrent(static_cast<EGLDisplay>(_display), surface, surface,
                          static_cast<EGLContext>(_context)) == EGL_TRUE;
}

OffscreenContext::~OffscreenContext() {
    auto display = static_cast<EGLDisplay>(_display);
    if (display == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a context or surface that is still current, so this thread lets go
    // of them first. The call releases whichever context is current here, so another one in use on
    // this thread needs MakeCurrent again.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_surface) eglDestroySurface(display, static_cast<EGLSurface>(_surface));
    if (_context) eglDestroyContext(display, static_cast<EGLContext>(_context));
    // The display stays initialised: EGL shares it per process, and other
    // contexts (the next test's) may still be using it.
}

}  // namespace tanglo
