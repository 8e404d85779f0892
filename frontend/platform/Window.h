#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace frontend {

struct WindowOptions {
  std::string title = "Railguard";
  int width = 540;  // portrait by default, as on a phone
  int height = 960;
  bool resizable = true;
  bool hidden = false;  // screenshots and benchmarks draw without showing anything
  bool vsync = true;
  // Whether SDL's windowless drivers (offscreen, dummy) may stand in when it picks one by
  // itself for want of a display. Screenshots can use them; a game nobody can see cannot.
  bool allowWindowless = false;
};

// The SDL window with its OpenGL 3.3 core context and the loaded function table. Owns SDL's
// video subsystem for its lifetime.
class Window {
 public:
  // The one line printed when SDL finds no display to open a window on.
  static constexpr const char* kNoDisplayMessage =
      "no display found; run under a desktop or use `railguard-sim` for the headless game";

  // Opens the window or says why not: `noDisplay` is set when there is no display at all (as
  // opposed to a display that cannot give us OpenGL 3.3).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error, bool* noDisplay = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window_; }
  void* GlContext() const { return context_; }
  // Size of the framebuffer in pixels (differs from the window size on high-density screens).
  glm::ivec2 DrawableSize() const;
  glm::ivec2 WindowSize() const;
  void Swap();
  // "llvmpipe (LLVM 15 …), OpenGL 4.5 core, x11"
  const std::string& Description() const { return description_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string description_;
};

}  // namespace frontend
