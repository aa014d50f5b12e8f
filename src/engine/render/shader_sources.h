#pragma once
// The GLSL bodies of the built-in shaders. Each body compiles under both headers GlslHeader
// gives (desktop "#version 330 core" and "#version 300 es"): explicit attribute and output
// locations, no deprecated built-ins.

#include <string>

namespace engine::shader_sources {

/// Mesh vertex stage: per-vertex position, normal and colour; per-instance model matrix and tint.
extern const char* const kMeshVertex;
/// Lit surfaces: hemisphere ambient plus a wrapped diffuse term for soft shading.
extern const char* const kLitFragment;
/// Flat colour.
extern const char* const kUnlitFragment;
/// Per-frame geometry (ribbons, billboards): world position, uv, colour.
extern const char* const kDynamicVertex;
/// Flat colour, with round sprites fading at the rim when uRound is 1.
extern const char* const kDynamicFragment;
/// A full-screen triangle from gl_VertexID, no vertex buffer.
extern const char* const kFullScreenVertex;
/// Greyscale image effect (uAmount 0: a plain copy).
extern const char* const kGreyscaleFragment;

}  // namespace engine::shader_sources
