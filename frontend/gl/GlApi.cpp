/*
 * Looks up each listed function by name and gathers all the missing names before failing, so one
 * failed start reports them together.
 */
#include "frontend/gl/GlApi.h"

#include <type_traits>

#include <SDL.h>

namespace frontend {

GlApi gl;

bool GlApi::Load(std::string& error) {
  std::string missing;
  auto fetch = [&](auto& slot, const char* name) {
    void* address = SDL_GL_GetProcAddress(name);
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(address);
    if (!address) {
      if (!missing.empty()) missing += ", ";
      missing += name;
    }
  };
// For the entry glClear, Clear this expands to a fetch into the member Clear under the name
// "glClear".
#define RAILGUARD_GL_FETCH(glName, member) fetch(member, #glName);
  RAILGUARD_GL_FUNCTIONS(RAILGUARD_GL_FETCH)
#undef RAILGUARD_GL_FETCH
  if (!missing.empty()) {
    error = "OpenGL functions missing: " + missing;
    loaded = false;
    return false;
  }
  loaded = true;
  return true;
}

}  // namespace frontend
