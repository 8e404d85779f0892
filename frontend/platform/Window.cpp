/*
 * Opens an SDL window with an OpenGL 3.3 core context and tears both down again. Open goes in a
 * fixed order: video subsystem, driver check, context attributes, window, context, function table,
 * swap interval. Once the Window object exists, its destructor undoes whatever was reached, so a
 * failing step just fills `error` and returns null. The destructor also clears the shared
 * `gl.loaded`, which EffectPass and MeshPass check before deleting their GL objects.
 */
#include "frontend/platform/Window.h"

#include <SDL.h>

#include "frontend/gl/GlApi.h"

namespace frontend {

namespace {
// SDL's messages when no video backend could find a display (X11, Wayland, KMS all failing).
bool LooksLikeNoDisplay(const std::string& sdlError) {
  // Matches by case-sensitive substring, so the text around a hint does not matter and one hit is
  // enough.
  for (const char* hint : {"No available video device", "Couldn't open X11 display", "not available", "No such device",
                           "Couldn't connect"}) {
    if (sdlError.find(hint) != std::string::npos) return true;
  }
  return false;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error, bool* noDisplay) {
  if (noDisplay) *noDisplay = false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // Copied at once, since later SDL calls may overwrite the error text. No Window exists yet, so
    // a failed init is not paired with a quit.
    const std::string reason = SDL_GetError();
    if (noDisplay) *noDisplay = true;
    error = std::string(kNoDisplayMessage) + " (" + reason + ")";
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool chosenBySdl = !requested || !*requested;
  // Init can succeed with a driver that shows nothing. If SDL_VIDEODRIVER is unset or empty, that
  // counts as no display unless allowWindowless is set; a driver named there is accepted.
  if ((driver == "offscreen" || driver == "dummy") && chosenBySdl && !options.allowWindowless) {
    if (noDisplay) *noDisplay = true;
    error = std::string(kNoDisplayMessage) + " (only SDL's " + driver + " driver is available)";
    return nullptr;
  }

  // SDL reads these attributes while creating the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    const std::string reason = SDL_GetError();
    if (noDisplay) *noDisplay = LooksLikeNoDisplay(reason);
    error = "could not open a window: " + reason;
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("could not create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (!gl.Load(error)) return nullptr;
  // Vsync paces the loop when the driver has it; adaptive first, then plain, else none.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);

  auto text = [](GLenum what) {
    const GLubyte* s = gl.GetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  w->description_ = text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION) + ", " + SDL_GetCurrentVideoDriver();
  return w;
}

Window::~Window() {
  // The context goes before its window and the subsystem last; the null checks cover an Open that
  // stopped halfway.
  if (context_) SDL_GL_DeleteContext(context_);
  gl.loaded = false;
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace frontend
