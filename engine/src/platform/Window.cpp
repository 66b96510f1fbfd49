/*
 * Opens the single SDL window with an OpenGL 3.3 core context and turns SDL events into the
 * engine's PlatformEvents. Open acquires video, window, context and GL functions in that order,
 * and the destructor releases whatever was reached, so a failure at any stage needs no cleanup of
 * its own. PollEvents reports positions in drawable pixels with y pointing up, whatever the units
 * SDL used. Window size and drawable size are kept apart because they differ on high-DPI displays.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/src/render/gl/GLFunctions.h"

namespace engine {

namespace {

// Set only once Open has fully succeeded and cleared by that window's destructor, so a second Open
// is refused just while the first window lives.
Window* openWindow = nullptr;

// SDL key codes are ASCII for printable keys, as KeyCode's are; the rest map by name.
int MapKey(SDL_Keycode k) {
  if (k >= 'a' && k <= 'z') return static_cast<int>(k);
  if (k >= ' ' && k <= '@') return static_cast<int>(k);
  if (k >= '[' && k <= '`') return static_cast<int>(k);
  switch (k) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: return 13;
    case SDLK_PAUSE: return 19;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return 27;  // the Android back key
    case SDLK_DELETE: return 127;
    case SDLK_UP: return 273;
    case SDLK_DOWN: return 274;
    case SDLK_RIGHT: return 275;
    case SDLK_LEFT: return 276;
    case SDLK_INSERT: return 277;
    case SDLK_HOME: return 278;
    case SDLK_END: return 279;
    case SDLK_PAGEUP: return 280;
    case SDLK_PAGEDOWN: return 281;
    case SDLK_RSHIFT: return 303;
    case SDLK_LSHIFT: return 304;
    case SDLK_RCTRL: return 305;
    case SDLK_LCTRL: return 306;
    case SDLK_RALT: return 307;
    case SDLK_LALT: return 308;
    default: break;
  }
  // The function keys are consecutive in SDL, so F5 gives 282 + 4 = 286.
  if (k >= SDLK_F1 && k <= SDLK_F12) return 282 + static_cast<int>(k - SDLK_F1);
  // Zero means no mapping, and PollEvents drops such keys.
  return 0;
}

}  // namespace

// Each member stays null or false until its stage of Open succeeds; the destructor relies on this
// to know what to release.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool ownsVideo = false;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

bool Window::DisplayPresent() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    // A variable that exists but is empty counts as unset.
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

Window* Window::current() { return openWindow; }

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (openWindow) {
    error = "a window is already open";
    return nullptr;
  }
  // From here on, an early return destroys w, and its destructor undoes the stages already done.
  std::unique_ptr<Window> w(new Window());
  w->offscreen_ = options.offscreen;
  // The driver is chosen when video starts, so this hint has to come before SDL_InitSubSystem.
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touches stay touches and mouse stays mouse: the input layer makes the first touch the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  // Set only after a successful start, so that the destructor's quit is matched by an init.
  w->impl_->ownsVideo = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
  // A zero or negative size falls back to 540 by 960, each side on its own.
  int width = options.width > 0 ? options.width : 540;
  int height = options.height > 0 ? options.height : 960;
  w->impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags);
  if (!w->impl_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
  if (!w->impl_->context) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  std::string missing;
  // Function lookup needs a current context, which SDL_GL_CreateContext has just provided.
  if (!gl::Load(&Window::ProcAddress, missing)) {
    error = "the OpenGL driver lacks " + missing;
    return nullptr;
  }
  const auto* version = reinterpret_cast<const char*>(gl::api.GetString(GL_VERSION));
  w->glVersion_ = version ? version : "";
  float ddpi = 0;
  // If SDL fails or reports zero, dpi_ keeps the value it already had.
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) w->dpi_ = ddpi;
  w->SetVsync(options.vsync && !options.offscreen);
  openWindow = w.get();
  return w;
}

Window::~Window() {
  if (openWindow == this) openWindow = nullptr;
  // Released in reverse order of creation: the context belongs to the window, and the window to
  // the video subsystem.
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void* Window::ProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

int Window::width() const {
  int w = 0;
  SDL_GetWindowSize(impl_->window, &w, nullptr);
  return w;
}
int Window::height() const {
  int h = 0;
  SDL_GetWindowSize(impl_->window, nullptr, &h);
  return h;
}
int Window::drawableWidth() const {
  int w = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, nullptr);
  // Falls back to the window size when SDL reports no drawable size.
  return w > 0 ? w : width();
}
int Window::drawableHeight() const {
  int h = 0;
  SDL_GL_GetDrawableSize(impl_->window, nullptr, &h);
  return h > 0 ? h : height();
}
bool Window::minimized() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

void Window::SetVsync(bool on) {
  // Adaptive first, then plain; the runner paces frames itself when neither is there.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  // Reached with on set when adaptive sync was refused; with on false it turns syncing off.
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

void Window::PollEvents(std::vector<PlatformEvent>& out) {
  // At least 1, so a window of zero size cannot cause a division by zero below.
  const float ww = static_cast<float>(std::max(1, width()));
  const float wh = static_cast<float>(std::max(1, height()));
  const float sx = static_cast<float>(drawableWidth()) / ww;
  const float sy = static_cast<float>(drawableHeight()) / wh;
  // Mouse positions arrive in window units with y down. In an 800 by 600 window with a 1600 by
  // 1200 drawable, (100, 50) becomes (200, 1100).
  auto pixel = [&](int x, int y) { return Vector2(static_cast<float>(x) * sx, (wh - static_cast<float>(y)) * sy); };
  auto fingerPixel = [&](float x, float y) {
    // Finger positions arrive as fractions of the window, so they scale straight by the drawable:
    // y = 0.25 of 1200 becomes 900.
    return Vector2(x * static_cast<float>(drawableWidth()), (1.0f - y) * static_cast<float>(drawableHeight()));
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    PlatformEvent pe;
    switch (e.type) {
      case SDL_QUIT:
        pe.type = PlatformEventType::Quit;
        break;
      // Going to the background on a mobile system is reported as a loss of focus.
      case SDL_APP_WILLENTERBACKGROUND:
        pe.type = PlatformEventType::FocusLost;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        pe.type = PlatformEventType::FocusGained;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: pe.type = PlatformEventType::FocusLost; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: pe.type = PlatformEventType::FocusGained; break;
          case SDL_WINDOWEVENT_MINIMIZED: pe.type = PlatformEventType::Minimized; break;
          case SDL_WINDOWEVENT_RESTORED: pe.type = PlatformEventType::Restored; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            pe.type = PlatformEventType::Resized;
            // Read from the drawable, since the size carried by the event is in window units.
            pe.width = drawableWidth();
            pe.height = drawableHeight();
            break;
          // This continues the polling loop, skipping push_back, whereas a break would add an
          // event with no type assigned.
          default: continue;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Skips mouse events that SDL makes from touches, as the finger cases below already report
        // them.
        if (e.button.which == SDL_TOUCH_MOUSEID) continue;
        pe.type = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::MouseDown : PlatformEventType::MouseUp;
        pe.position = pixel(e.button.x, e.button.y);
        // Left is 0 and right is 1; the middle button and any extra ones all become 2.
        pe.button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        pe.type = PlatformEventType::MouseMove;
        pe.position = pixel(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) continue;
        pe.type = PlatformEventType::Scroll;
        pe.scroll = Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        pe.type = e.type == SDL_FINGERDOWN   ? PlatformEventType::FingerDown
                  : e.type == SDL_FINGERUP ? PlatformEventType::FingerUp
                                           : PlatformEventType::FingerMove;
        pe.position = fingerPixel(e.tfinger.x, e.tfinger.y);
        // The id tells simultaneous touches apart and links a finger's down, move and up events.
        pe.finger = static_cast<long long>(e.tfinger.fingerId);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        pe.type = e.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
        pe.key = MapKey(e.key.keysym.sym);
        // A held key keeps sending KeyDown, told from the first press by this flag.
        pe.repeat = e.key.repeat != 0;
        if (pe.key == 0) continue;
        break;
      default:
        continue;
    }
    out.push_back(pe);
  }
}

}  // namespace engine
