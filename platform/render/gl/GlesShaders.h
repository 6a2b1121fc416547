// GLSL ES 3.00 sources of the back end's programs: the world (one program for every kind, and one per kind
// with shadows, from one source), the shadow depth pass, lines, the full-screen post pass (glitch), the
// interface and its texts' outlines. Each is a list of parts given to GlesProgram::Build.
#pragma once

namespace platform::gles {

// Vertex attribute slots shared by the world and shadow programs.
enum Attribute : unsigned {
    ATTR_POSITION = 0,
    ATTR_NORMAL = 1,
    ATTR_UV = 2,
    // Four columns of the model matrix, then the instance's colours and parameters.
    ATTR_MODEL = 3,
    ATTR_COLOR = 7,
    ATTR_COLOR2 = 8,
    ATTR_PARAMS = 9,
};

// The binding point of the per-frame uniform block every world program reads.
constexpr unsigned FRAME_BLOCK_BINDING = 0;

// Texture units.
constexpr int SHADOW_UNIT = 1;
constexpr int SCENE_UNIT = 0;

// Put in front of every stage that reads the frame's values (after the precision line in a fragment stage).
extern const char* const FRAME_BLOCK;
// Default precision of the fragment stages: high, as the world's positions and depths need.
extern const char* const HIGH_PRECISION;

extern const char* const WORLD_VERTEX;
// Built after "#define KIND n" (the ShaderKind value) for one kind, or after "#define KIND_UNIFORM" for a
// program whose kind is the uniform "u_kind" (without shadows only).
extern const char* const WORLD_FRAGMENT;
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
extern const char* const LINE_VERTEX;
extern const char* const LINE_FRAGMENT;
extern const char* const POST_VERTEX;
extern const char* const POST_FRAGMENT;
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;
extern const char* const UI_OUTLINE_VERTEX;
extern const char* const UI_OUTLINE_FRAGMENT;

} // namespace platform::gles
