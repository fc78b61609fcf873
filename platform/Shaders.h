#pragma once

namespace platform::shaders {

// GLSL ES 3.00 bodies (GlProgram adds the version line). Colours arrive as display values and are
// lit squared (close to linear light), then written back as square roots.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth alone, for the torch's shadow map.
extern const char* const kDepthFragment;
// The outlined objects' visible pixels in their front colour.
extern const char* const kMaskFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
// The finished scene picture at its own size: grain and a vignette, its edges smoothed (with ANTIALIAS
// defined).
extern const char* const kPostVertex;
extern const char* const kPostFragment;
// The highlight around the mask, blended into the scene before the post pass (with kPostVertex).
extern const char* const kOutlineFragment;
// A finished picture smaller than the window, scaled up to it with filtering and nothing else.
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;
// The canvas, a variant per kind of quad: plain colours (SOLID), images (RADIAL: filled round from the
// top), and texts drawn from their coverage and shadow picture (GLYPHS).
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::shaders
