/*
 * Turns one list of OpenGL functions into a struct of typed function pointers, so front-end code
 * calls the driver as gl.Clear(...) instead of linking to the symbols. The list is a macro that
 * applies its argument X to a pair of names per row, and the struct expands it to declare its
 * members. The pointers start null, so a context has to be made current and Load has to succeed
 * before the first call through the shared table. To use another OpenGL function, add a row with
 * its exact GL name; the member follows from that.
 */
#pragma once

#include <string>

// Prototypes are declared only so that decltype can name each function's type; every call goes
// through the table below, filled from SDL_GL_GetProcAddress, so the same code runs over GLX
// and EGL (the offscreen video driver).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <SDL_opengl.h>

// Every OpenGL entry point the front end uses: X(gl name, member name).
#define RAILGUARD_GL_FUNCTIONS(X)                       \
  X(glViewport, Viewport)                               \
  X(glScissor, Scissor)                                 \
  X(glClear, Clear)                                     \
  X(glClearColor, ClearColor)                           \
  X(glEnable, Enable)                                   \
  X(glDisable, Disable)                                 \
  X(glBlendFunc, BlendFunc)                             \
  X(glBlendFuncSeparate, BlendFuncSeparate)             \
  X(glDepthMask, DepthMask)                             \
  X(glDepthFunc, DepthFunc)                             \
  X(glCullFace, CullFace)                               \
  X(glFrontFace, FrontFace)                             \
  X(glGetError, GetError)                               \
  X(glGetString, GetString)                             \
  X(glGetIntegerv, GetIntegerv)                         \
  X(glFinish, Finish)                                   \
  X(glReadBuffer, ReadBuffer)                           \
  X(glReadPixels, ReadPixels)                           \
  X(glPixelStorei, PixelStorei)                         \
  X(glGenTextures, GenTextures)                         \
  X(glDeleteTextures, DeleteTextures)                   \
  X(glBindTexture, BindTexture)                         \
  X(glActiveTexture, ActiveTexture)                     \
  X(glTexImage2D, TexImage2D)                           \
  X(glTexSubImage2D, TexSubImage2D)                     \
  X(glTexParameteri, TexParameteri)                     \
  X(glGenerateMipmap, GenerateMipmap)                   \
  X(glGenBuffers, GenBuffers)                           \
  X(glDeleteBuffers, DeleteBuffers)                     \
  X(glBindBuffer, BindBuffer)                           \
  X(glBufferData, BufferData)                           \
  X(glBufferSubData, BufferSubData)                     \
  X(glGenVertexArrays, GenVertexArrays)                 \
  X(glDeleteVertexArrays, DeleteVertexArrays)           \
  X(glBindVertexArray, BindVertexArray)                 \
  X(glEnableVertexAttribArray, EnableVertexAttribArray) \
  X(glVertexAttribPointer, VertexAttribPointer)         \
  X(glVertexAttribDivisor, VertexAttribDivisor)         \
  X(glDrawArrays, DrawArrays)                           \
  X(glDrawElements, DrawElements)                       \
  X(glDrawElementsInstanced, DrawElementsInstanced)     \
  X(glDrawArraysInstanced, DrawArraysInstanced)         \
  X(glGenFramebuffers, GenFramebuffers)                 \
  X(glDeleteFramebuffers, DeleteFramebuffers)           \
  X(glBindFramebuffer, BindFramebuffer)                 \
  X(glFramebufferRenderbuffer, FramebufferRenderbuffer) \
  X(glFramebufferTexture2D, FramebufferTexture2D)       \
  X(glDrawBuffer, DrawBuffer)                           \
  X(glPolygonOffset, PolygonOffset)                     \
  X(glCheckFramebufferStatus, CheckFramebufferStatus)   \
  X(glGenRenderbuffers, GenRenderbuffers)               \
  X(glDeleteRenderbuffers, DeleteRenderbuffers)         \
  X(glBindRenderbuffer, BindRenderbuffer)               \
  X(glRenderbufferStorage, RenderbufferStorage)         \
  X(glCreateShader, CreateShader)                       \
  X(glShaderSource, ShaderSource)                       \
  X(glCompileShader, CompileShader)                     \
  X(glGetShaderiv, GetShaderiv)                         \
  X(glGetShaderInfoLog, GetShaderInfoLog)               \
  X(glDeleteShader, DeleteShader)                       \
  X(glCreateProgram, CreateProgram)                     \
  X(glAttachShader, AttachShader)                       \
  X(glBindAttribLocation, BindAttribLocation)           \
  X(glLinkProgram, LinkProgram)                         \
  X(glGetProgramiv, GetProgramiv)                       \
  X(glGetProgramInfoLog, GetProgramInfoLog)             \
  X(glDeleteProgram, DeleteProgram)                     \
  X(glUseProgram, UseProgram)                           \
  X(glGetUniformLocation, GetUniformLocation)           \
  X(glUniform1i, Uniform1i)                             \
  X(glUniform1f, Uniform1f)                             \
  X(glUniform2f, Uniform2f)                             \
  X(glUniform3f, Uniform3f)                             \
  X(glUniform4f, Uniform4f)                             \
  X(glUniform3fv, Uniform3fv)                           \
  X(glUniform4fv, Uniform4fv)                           \
  X(glUniformMatrix4fv, UniformMatrix4fv)

namespace frontend {

// The OpenGL 3.3 core functions, loaded once a context is current.
struct GlApi {
// Turns a row into one member: X(glClear, Clear) becomes decltype(&::glClear) Clear = nullptr. The
// operand of decltype is never evaluated, so naming ::glClear needs its prototype but creates no
// link dependency on the GL library. That is why GL_GLEXT_PROTOTYPES has to be defined before
// SDL_opengl.h is first included in a translation unit; otherwise the newer functions have no
// declaration and this line fails to compile. The semicolon belongs to the macro because the rows
// have no separators.
#define RAILGUARD_GL_MEMBER(glName, member) decltype(&::glName) member = nullptr;
  // Since each pointer takes its type from the real prototype, parameters, return type and calling
  // convention match the GL function, and a call with unsuitable arguments is rejected at compile
  // time. Member names have to be unique within the list, as two equal ones would declare the same
  // member twice. The helper macro is undefined straight afterwards, while the list itself stays
  // defined and can be expanded again with a different X.
  RAILGUARD_GL_FUNCTIONS(RAILGUARD_GL_MEMBER)
#undef RAILGUARD_GL_MEMBER

  // Fills the table from the current context; on failure `error` names what is missing.
  bool Load(std::string& error);
  // Starts false, in step with the null pointers above. Calls through the members do not consult
  // it, so a call made before the table is filled goes through a null pointer.
  bool loaded = false;
};

// The process's table: OpenGL state is per context and the front end has one.
extern GlApi gl;

}  // namespace frontend
