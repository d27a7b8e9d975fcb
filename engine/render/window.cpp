/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into engine input events.
 * Open builds the window, Impl holds the SDL handles and releases them in a fixed order, and
 * PollEvents drains the queue into the caller's sink. Pointer positions are converted to drawable
 * pixels counted from the bottom, since window points and pixels differ on dense displays. The
 * last size sent is remembered between polls, so a resize is reported once whichever path notices
 * it.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/core/log.h"
#include "engine/render/gamepads.h"

namespace rt {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<Gamepads> pads;
  // SDL's finger ids mapped to small ones from 1. An entry lives from the first event seen of a
  // touch until its release.
  std::map<SDL_FingerID, int> fingers;
  bool sentFirstSize = false;
  int lastW = 0, lastH = 0;
  // The window's own size and place, given back when full screen ends (without a window
  // manager nobody else does). A negative x: centred on the display.
  int windowedW = 1280, windowedH = 720, windowedX = -1, windowedY = -1;

  // Also cleans up after an Open that fails halfway, as Impl exists only once the video subsystem
  // has started. The context goes before the window it was made for, and the subsystem goes last.
  ~Impl() {
    pads.reset();  // closes the pads while their subsystem still runs
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Window points to drawable pixels, y flipped to count from the bottom.
  Vector2 ToPixels(float x, float y, bool flipY = true) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // With a 1280 x 720 window and 2560 x 1440 drawable pixels, the point (100, 50) becomes (200,
    // 1340), or (200, 100) without the flip.
    float sx = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
    return {x * sx, flipY ? static_cast<float>(dh) - y * sy : y * sy};
  }
};

namespace {

// The three range tests rely on SDL's codes being consecutive within each range, so SDLK_c gives
// 'A' + 2, "C". Both enter keys give "Return" and cannot be told apart afterwards.
std::string KeyName(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9)
    return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE:
      return "Space";
    case SDLK_RETURN:
      return "Return";
    case SDLK_KP_ENTER:
      return "Return";
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_TAB:
      return "Tab";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_DELETE:
      return "Delete";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_LSHIFT:
      return "LeftShift";
    case SDLK_RSHIFT:
      return "RightShift";
    case SDLK_LCTRL:
      return "LeftControl";
    case SDLK_RCTRL:
      return "RightControl";
    case SDLK_LALT:
      return "LeftAlt";
    case SDLK_RALT:
      return "RightAlt";
    default:
      return SDL_GetKeyName(key);
  }
}

// SDL numbers left, middle and right 1, 2 and 3; here they become 0, 2 and 1. Other buttons keep
// SDL's number, so the first extra one stays 4.
int MouseButton(Uint8 b) {
  if (b == SDL_BUTTON_RIGHT) return 1;
  if (b == SDL_BUTTON_MIDDLE) return 2;
  return b == SDL_BUTTON_LEFT ? 0 : static_cast<int>(b);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as unset.
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video did not start: ") + SDL_GetError();
    return nullptr;
  }
  // The constructor is private, so make_unique cannot be used here.
  std::unique_ptr<Window> w(new Window());
  w->impl_ = std::make_unique<Impl>();
  w->impl_->pads = std::make_unique<Gamepads>();
  // SDL reads these attributes when the window and context are created, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Ask for multisampling first; a driver without it still gets a window, just a plain one.
  for (int samples : {std::clamp(settings.multisamples, 1, 16), 1}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    w->impl_->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(320, settings.width), std::max(200, settings.height), flags);
    if (!w->impl_->window) {
      error = std::string("SDL could not open the window: ") + SDL_GetError();
      // The message stays in `error` unless the next try succeeds.
      continue;
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (w->impl_->context) {
      int got = 0;
      // Creating the context also made it current, which this query needs. The driver may give
      // another count than was asked, and 0 is stored as 1.
      SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
      w->multisamples_ = std::max(1, got);
      break;
    }
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    // The pixel format is fixed when a window is created, so another sample count needs a new
    // window. Clearing the pointer keeps the destructor from destroying it twice.
    SDL_DestroyWindow(w->impl_->window);
    w->impl_->window = nullptr;
    // The first try already asked for a plain window, so a second would only repeat it.
    if (samples == 1) break;
  }
  // These attributes are global to SDL and would otherwise carry over to the next window created.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  if (!w->impl_->window || !w->impl_->context) return nullptr;
  error.clear();
  w->fullScreen_ = settings.fullScreen;
  // Gives a window opened in full screen a size to return to. Its saved place stays at -1, so it
  // comes back centred.
  w->impl_->windowedW = std::max(320, settings.width);
  w->impl_->windowedH = std::max(200, settings.height);
  w->SetVsync(settings.vsync);
  return w;
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

bool Window::MakeCurrent() {
  return SDL_GL_MakeCurrent(impl_->window, impl_->context) == 0;
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return std::max(1, w);
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return std::max(1, h);
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(impl_->window);
}

void Window::SetFullScreen(bool on) {
  Impl& m = *impl_;
  // Saved only on the way in. A second call with `on` true would otherwise record the full-screen
  // size as the window's own.
  if (on && !fullScreen_) {
    SDL_GetWindowSize(m.window, &m.windowedW, &m.windowedH);
    SDL_GetWindowPosition(m.window, &m.windowedX, &m.windowedY);
  }
  if (SDL_SetWindowFullscreen(m.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error(std::string("full screen could not be switched: ") + SDL_GetError());
    return;
  }
  if (!on && fullScreen_) {
    // The size comes first, because centring is worked out from the window's current size.
    SDL_SetWindowSize(m.window, m.windowedW, m.windowedH);
    if (m.windowedX < 0) {
      SDL_SetWindowPosition(m.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
      SDL_SetWindowPosition(m.window, m.windowedX, m.windowedY);
    }
  }
  // Not reached when SDL refuses, so the flag keeps describing the mode the window is really in.
  fullScreen_ = on;
}

bool Window::SetVsync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
    // Common on virtual displays; the frame pacer keeps the rate steady without it.
    Log::Info(std::string("vsync could not be switched ") + (on ? "on" : "off") + ": " +
              SDL_GetError());
    return false;
  }
  return true;
}

WindowPoll Window::PollEvents(const std::function<void(const InputEvent&)>& sink) {
  WindowPoll poll;
  // The starting value; each focus event drained below overwrites it, so the last one wins.
  poll.focused = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
  auto send = [&](InputEvent e) {
    if (sink) sink(e);
  };
  auto sendSize = [&] {
    int w = drawableWidth(), h = drawableHeight();
    // SDL can send both SIZE_CHANGED and RESIZED for one change, and the second stops here. A size
    // counts as sent even when the sink is empty.
    if (impl_->sentFirstSize && w == impl_->lastW && h == impl_->lastH) return;
    impl_->sentFirstSize = true;
    impl_->lastW = w;
    impl_->lastH = h;
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    e.position = {static_cast<float>(w), static_cast<float>(h)};
    send(e);
  };
  // Runs before the queue is read, so the first poll reports a size and later polls notice a
  // change even without an SDL event.
  sendSize();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        poll.quit = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (ev.key.repeat) break;
        e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = KeyName(ev.key.keysym.sym);
        send(e);
        break;
      case SDL_TEXTINPUT:
        e.kind = InputEvent::Kind::Text;
        // UTF-8 text, which can hold more than one character.
        e.key = ev.text.text;
        send(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
        e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                : InputEvent::Kind::PointerUp;
        e.finger = 0;
        e.button = MouseButton(ev.button.button);
        e.position =
            impl_->ToPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
        send(e);
        break;
      case SDL_MOUSEMOTION: {
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        e.kind = InputEvent::Kind::PointerMove;
        e.finger = 0;
        e.position =
            impl_->ToPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
        Vector2 d = impl_->ToPixels(static_cast<float>(ev.motion.xrel),
                                    static_cast<float>(ev.motion.yrel), false);
        // ToPixels only scales when the flip is off, so the sign is turned here: 3 points down at
        // two pixels per point gives -6.
        e.delta = {d.x, -d.y};
        send(e);
        break;
      }
      case SDL_MOUSEWHEEL:
        e.kind = InputEvent::Kind::MouseWheel;
        // Wheel steps as SDL reports them, not scaled to pixels.
        e.delta = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
        send(e);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        auto it = impl_->fingers.find(ev.tfinger.fingerId);
        // A motion or release with no known press also gets an id here.
        if (it == impl_->fingers.end()) {
          // The lowest free id from 1, as touch ids on phones are reused.
          auto taken = [&](int v) {
            for (const auto& entry : impl_->fingers) {
              if (entry.second == v) return true;
            }
            return false;
          };
          // With ids 1 and 3 in use, a new touch gets 2.
          int id = 1;
          while (taken(id)) ++id;
          it = impl_->fingers.emplace(ev.tfinger.fingerId, id).first;
        }
        const float dw = static_cast<float>(drawableWidth()),
                    dh = static_cast<float>(drawableHeight());
        e.kind = ev.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                 : ev.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                           : InputEvent::Kind::PointerMove;
        e.finger = it->second;
        // SDL gives touches as fractions from the top-left, so (0.25, 0.25) on 1280 x 720 pixels
        // becomes (320, 540).
        e.position = {ev.tfinger.x * dw, (1 - ev.tfinger.y) * dh};
        e.delta = {ev.tfinger.dx * dw, -ev.tfinger.dy * dh};
        // The event already holds the id, so the entry can go before the sink runs, and the next
        // touch may reuse the number.
        if (ev.type == SDL_FINGERUP) impl_->fingers.erase(it);
        send(e);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERAXISMOTION:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (impl_->pads && impl_->pads->Translate(ev, e)) send(e);
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            sendSize();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST: {
            bool focused = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            poll.focusChanged = true;
            poll.focused = focused;
            e.kind = InputEvent::Kind::Focus;
            e.value = focused ? 1.f : 0.f;
            send(e);
            break;
          }
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return poll;
}

}  // namespace rt
