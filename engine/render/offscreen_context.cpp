/*
 * Creates an OpenGL 3.3 core context without a visible window. Create() tries a surfaceless EGL
 * display first and falls back to a hidden SDL window, keeping the handles of whichever worked.
 * Those handles then decide how MakeCurrent() binds the context and how the destructor releases
 * it. Each attempt undoes its own partial setup on failure and writes its outputs only on success.
 */
#include "engine/render/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace rt {
namespace {

bool TryEgl(void*& displayOut, void*& contextOut, std::string& error) {
  // Asked without a display, this lists client extensions; null means the EGL library cannot
  // report them, which counts as unsupported.
  const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!clientExts || !std::strstr(clientExts, "EGL_MESA_platform_surfaceless")) {
    error = "EGL has no surfaceless platform";
    return false;
  }
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    error = "eglGetPlatformDisplayEXT is missing";
    return false;
  }
  EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
    error = "the surfaceless EGL display did not initialise";
    return false;
  }
  // EGL starts out bound to OpenGL ES, so this must come before the context is created.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    eglTerminate(dpy);
    error = "EGL cannot bind desktop OpenGL";
    return false;
  }
  // The surface type is spelled out because EGL otherwise asks for window support.
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // The call can succeed with no match, hence the separate test of `count`.
  if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) {
    eglTerminate(dpy);
    error = "EGL offers no OpenGL configuration";
    return false;
  }
  const EGLint ctxAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttribs);
  if (ctx == EGL_NO_CONTEXT) {
    eglTerminate(dpy);
    error = "EGL could not create an OpenGL 3.3 core context";
    return false;
  }
  // With no surface there is no default framebuffer, so drawing needs a framebuffer object of the
  // caller's own.
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    eglDestroyContext(dpy, ctx);
    eglTerminate(dpy);
    error = "EGL could not make the surfaceless context current";
    return false;
  }
  displayOut = dpy;
  contextOut = ctx;
  return true;
}

bool TrySdl(void*& windowOut, void*& contextOut, std::string& error) {
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY counts as none, and SDL is then not started at all.
  if (!display || !*display) {
    error = "no display for a hidden window";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video did not start: ") + SDL_GetError();
    return false;
  }
  // These attributes must be set before the window is created, as SDL picks its pixel format from
  // them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* w =
      SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) {
    // The message is read before SDL calls made during cleanup can replace it.
    error = std::string("SDL could not open a hidden window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    error = std::string("SDL could not create an OpenGL 3.3 context: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // SDL has already made the new context current, so both routes return ready for GL calls.
  windowOut = w;
  contextOut = ctx;
  return true;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error) {
  std::unique_ptr<OffscreenContext> c(new OffscreenContext());
  std::string eglError, sdlError;
  if (TryEgl(c->display_, c->context_, eglError)) {
    c->kind_ = "egl-surfaceless";
    return c;
  }
  if (TrySdl(c->window_, c->glContext_, sdlError)) {
    c->kind_ = "sdl-hidden-window";
    return c;
  }
  // Both reasons are joined, so a caller sees why each route failed; `error` is left untouched on
  // success.
  error = "no off-screen OpenGL: " + eglError + "; " + sdlError;
  return nullptr;
}

OffscreenContext::~OffscreenContext() {
  if (context_) {
    // A context that is still current is not destroyed until it is released, so it is unbound
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
  }
  // The context goes before its window, and the video subsystem last, matching the one start in
  // TrySdl.
  if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
  if (window_) {
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool OffscreenContext::MakeCurrent() {
  if (context_) return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  if (window_) {
    // SDL reports success as 0, whereas EGL returns true.
    return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_),
                              static_cast<SDL_GLContext>(glContext_)) == 0;
  }
  return false;
}

std::string OffscreenContext::rendererName() const {
  // Needs a current context; a null answer becomes an empty string, as std::string cannot be built
  // from null.
  const GLubyte* s = glGetString(GL_RENDERER);
  return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace rt
