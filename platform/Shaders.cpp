/*
 * Holds the GLSL text of the renderer's passes, from lit geometry to the canvas. The lit pass
 * squares texture colours, adds light and writes square roots, so the passes after it work on
 * display values. The mask marks outlined objects, the outline pass reads that mask and lowers the
 * scene's alpha round them, and the post pass reads that alpha to leave those pixels unsmoothed,
 * so the three must run in this order. The upscale comes last for a picture smaller than the
 * window. Macros such as SHADOW or GLYPHS choose the variants when a program is built.
 */
#include "platform/Shaders.h"

namespace platform::shaders {

// SHADOW has to be defined for this stage and kLitFragment together, or the fragment's shadow
// inputs have no outputs to read. The normal goes out unnormalized, and the fragment stage divides
// by its interpolated length. Its w of 0 keeps the matrix's translation out of vShadowNormal.
// uUvRect is an offset and a size: with (0.5, 0, 0.5, 1) a corner at u = 1 reads 0.5 + 1 * 0.5 =
// 1, and one at u = 0 reads 0.5.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvRect;
uniform vec4 uColor;
#ifdef SHADOW
uniform mat4 uShadowMatrix;  // world to the map's texture space and depth
// The point and its normal in the map's space: that space is linear in the world's, so what the
// rasterizer interpolates of them is exact, and a pixel pushes its point off the surface there with
// four multiply-adds instead of a matrix.
out vec4 vShadowPosition;
out vec4 vShadowNormal;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
// The outline mask is drawn over the lit pass and must land on the very same depth.
invariant gl_Position;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = uUvRect.xy + aUv * uUvRect.zw;
  // The draw's tint with the vertex colour, once a vertex rather than once a pixel.
  vColor = aColor * uColor;
#ifdef SHADOW
  vShadowPosition = uShadowMatrix * world;
  vShadowNormal = uShadowMatrix * vec4(vNormal, 0.0);
#endif
  gl_Position = uViewProjection * world;
}
)";

// uAmbient, uEmission and uFogColor join squared colours as they come, so they must be given in
// that space. A light fades to nothing at its range: at distance 2 of range 4, r2 is 0.25, the
// window 0.9375, and the amount 0.879 / 1.2, about 0.73. The wrap gives a surface edge-on to the
// light 0.15 * 0.87 = 0.13 and reaches 0 at a facing of -0.15. On a back face normalScale turns
// both the normal and the shadow push round. Unlit surfaces skip all light but still get emission
// and fog; with LIGHTS 0 the ambient light is what remains.
const char* const kLitFragment = R"(
// Defined per variant: LIGHTS, the number of light slots; LIGHT_TYPES, their kinds in order (0 spot,
// 1 point, 2 directional; unused slots are black points); DETAIL, the soft ringed beam and the shine;
// BLENDED; LIQUID, a rippling liquid's surface; SHADOW, the first light (a spot) tested against its
// shadow map. Constant loops with no branches left in them are what
// software GL runs fastest.
#ifndef LIGHTS
#define LIGHTS 1
#define LIGHT_TYPES 0
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform float uSpecular;
uniform float uUnlit;
uniform float uAlphaCutoff;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
#if LIGHTS > 0
uniform vec4 uLightPosition[LIGHTS];   // xyz, w = 1 / range squared
uniform vec4 uLightDirection[LIGHTS];  // xyz
uniform vec4 uLightColor[LIGHTS];      // rgb x intensity, squared
uniform vec4 uLightCone[LIGHTS];       // x = cosine of the half angle, y = 1 / (1 - x), z = cosine of the spill's edge, w = 1 / (x - z)
#endif
uniform float uTime;
#ifdef SHADOW
uniform sampler2DShadow uShadowMap;
in vec4 vShadowPosition;
in vec4 vShadowNormal;  // of the unit normal times its interpolated length
#endif
layout(location = 0) out vec4 fragColor;

#ifdef SHADOW
// 1 where the light reaches the point, 0 in shadow. The point is pushed off its surface along the
// normal, further the further it is from the light, so that a surface does not shadow itself; push is
// that distance in world units over the interpolated normal's length, negative on a back face.
float Unshadowed(float push) {
  vec4 p = vShadowPosition + vShadowNormal * push;
  if (p.w <= 0.0) return 1.0;
  return texture(uShadowMap, p.xyz / p.w);
}
#endif

// sin(x) as a parabola a period: within 0.06 of it, for a fraction of the work.
float Wave(float x) {
  float w = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;
  return 4.0 * w * (1.0 - abs(w));
}

float Cone(float cosAngle, vec4 cone) {
  // t runs from 0 at the rim to 1 on the axis.
  float t = clamp((cosAngle - cone.x) * cone.y, 0.0, 1.0);
#ifdef DETAIL
  float rim = smoothstep(0.0, 0.5, t);
  float rings = 1.0 + 0.07 * Wave(t * 23.0);
  float beam = rim * rings;
#else
  float beam = clamp(t * 12.0, 0.0, 1.0);
#endif
  float hot = smoothstep(0.2, 1.0, t);
  float core = 0.32 + 1.0 * hot * hot;
  // A faint spill around the beam, as from a real torch's reflector, shows what is at hand.
  float spill = 0.06 * clamp((cosAngle - cone.z) * cone.w, 0.0, 1.0);
  return max(beam * core, spill);
}

vec3 LiquidNormal(vec3 p) {
  // Slow crossing ripples on a flat surface.
  float a = sin(p.x * 1.7 + uTime * 0.9) + sin((p.x + p.z) * 2.3 - uTime * 1.3);
  float b = sin(p.z * 1.9 - uTime * 0.7) + sin((p.z - p.x) * 2.9 + uTime * 1.1);
  return normalize(vec3(a * 0.09, 1.0, b * 0.09));
}

void main() {
  vec4 albedo = texture(uTexture, vUv) * vColor;
#ifdef BLENDED
  // Only blended surfaces may discard: it would cost opaque ones the early depth test.
  if (albedo.a < uAlphaCutoff) discard;
#endif
  vec3 base = albedo.rgb * albedo.rgb;
  vec3 toCamera = uCameraPosition - vWorld;
  float cameraDistance2 = dot(toCamera, toCamera);
  vec3 color = base;
  if (uUnlit < 0.5) {
    float normalScale = inversesqrt(dot(vNormal, vNormal));
    if (!gl_FrontFacing) normalScale = -normalScale;
    vec3 n = vNormal * normalScale;

    vec3 v = toCamera * inversesqrt(max(cameraDistance2, 1e-8));
#ifdef LIQUID
    n = LiquidNormal(vWorld);
    // A liquid mirrors the lit room at a grazing glance; the ripples break that sheen up.
    float glance = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    vec3 sheen = (glance * glance * glance * glance * glance * 0.9) * (base * 3.0 + 0.12);
    const float gloss = 90.0;
#else
    const float gloss = 24.0;
#endif
    vec3 diffuse = uAmbient;
    vec3 shine = vec3(0.0);
#if LIGHTS > 0
    const int kTypes[LIGHTS] = int[LIGHTS](LIGHT_TYPES);
    for (int i = 0; i < LIGHTS; ++i) {
      vec3 l;
      float amount = 1.0;
      if (kTypes[i] == 2) {
        l = -uLightDirection[i].xyz;
      } else {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float d2 = max(dot(d, d), 1e-8);
        float inverseDistance = inversesqrt(d2);
        l = d * inverseDistance;
        float r2 = d2 * uLightPosition[i].w;
        float window = clamp(1.0 - r2 * r2, 0.0, 1.0);
        amount = window * window / (1.0 + 0.05 * d2);
        if (kTypes[i] == 0) amount *= Cone(dot(-l, uLightDirection[i].xyz), uLightCone[i]);
#ifdef SHADOW
        if (i == 0) amount *= Unshadowed((0.01 + 0.004 * d2 * inverseDistance) * normalScale);
#endif
      }
      float facing = dot(n, l);
      // A little wrap keeps surfaces lit at a grazing angle from going flat black at once.
      diffuse += uLightColor[i].rgb * (clamp((facing + 0.15) * 0.8695652, 0.0, 1.0) * amount);
#ifdef DETAIL
      // Schlick's stand-in for pow(x, gloss): a division instead of a logarithm and an exponential.
      float x = max(dot(n, normalize(l + v)), 0.0);
      shine += uLightColor[i].rgb * ((x / (gloss - gloss * x + x)) * amount * uSpecular * step(0.0, facing));
#endif
#ifdef LIQUID
      shine += uLightColor[i].rgb * (amount * sheen * uSpecular);
#endif
    }
#endif
    color = base * diffuse + shine;
  }
  color += uEmission;
  color = mix(uFogColor, color, exp(-uFogDensity * uFogDensity * cameraDistance2));
#ifdef BLENDED
  fragColor = vec4(sqrt(max(color, vec3(0.0))), albedo.a);
#else
  fragColor = vec4(sqrt(max(color, vec3(0.0))), 1.0);
#endif
}
)";

// The rasterizer writes the depth by itself, so main has nothing to do. With no colour output
// declared it suits ShadowMap's target, which has no colour attachment. No texture is read either,
// so a triangle writes depth over its whole area.
const char* const kDepthFragment = R"(
void main() {}
)";

// The inputs carry the names and types of kLitVertex's outputs, whose invariant position lets the
// mask meet the scene's depth exactly. The outline pass takes an alpha above 0 as "object here",
// so alpha is kept at 0.004 or more: in an 8-bit target that is 1.02 of 255, stored as 1, where a
// fully clear outline colour would otherwise leave no mark. The cut-out test uses uColor alone, so
// a vertex colour's alpha has no say in it.
const char* const kMaskFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
layout(location = 0) out vec4 fragColor;
void main() {
  // Cut-out sprites are outlined along their picture, not their quad.
  if ((texture(uTexture, vUv) * uColor).a < 0.3) discard;
  fragColor = vec4(uOutlineColor.rgb, max(uOutlineColor.a, 0.004));
}
)";

// Positions are already in world space, so there is no model matrix. The colour stays at location
// 3, as in kLitVertex, and locations 1 and 2 are unused.
const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The colour goes out as given, with no squaring, light or fog, so lines must be coloured in
// display values.
const char* const kLineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Needs a draw of three vertices and no attributes: ids 0, 1 and 2 give the corners (0,0), (2,0)
// and (0,2), which land at (-1,-1), (3,-1) and (-1,3) in clip space. What lies outside is clipped,
// so vUv runs from 0 to 1 over the target, and there is no diagonal along which two triangles
// would share pixels.
const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
  // One triangle over the whole target.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Scene texels are found from gl_FragCoord, so target and scene must line up from the bottom left
// corner. With 640 of 1280 texels in use, uSceneUvMax over uSceneTexel is 639.5, cut to 639, the
// last texel. Smoothing starts at a luma contrast of 0.1 where the brightest is 0.8, but never
// below 0.04. Its far reads lie at most 4 texels away; if they take the result outside the
// neighbours' luma range, they have crossed another edge and the inner pair is used. The vignette
// leaves the centre alone and keeps at least 0.45 of the colour.
const char* const kPostFragment = R"(
// Runs at the scene's own size, so every read but the smoothing's is of a whole texel (a filtered read
// costs far more on software GL); a scene smaller than the window is scaled up afterwards. Defined per
// variant: ANTIALIAS, edges smoothed by their luma (the FXAA way: one pass, far cheaper than
// multisampling). The scene's alpha is below 1 where an outline was blended in: the smoothing leaves
// those pixels and their neighbours as they are, so that the outline looks as drawn.
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uSceneUvMax;     // half a texel inside that part
uniform vec2 uSceneTexel;     // one scene texel in uv
uniform uint uGrainSeed;      // new every frame, like film
uniform float uGrainAmount;
uniform vec2 uVignetteAspect;
layout(location = 0) out vec4 fragColor;

#ifdef ANTIALIAS
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

vec4 SceneAt(vec2 uv) { return texture(uScene, min(uv, uSceneUvMax)); }

vec4 Neighbour(ivec2 offset) {
  ivec2 last = ivec2(uSceneUvMax / uSceneTexel);  // the part in use's last texel
  return texelFetch(uScene, clamp(ivec2(gl_FragCoord.xy) + offset, ivec2(0), last), 0);
}

vec3 Smoothed(vec2 uv) {
  vec4 middle = Neighbour(ivec2(0));
  vec4 nw = Neighbour(ivec2(-1, -1));
  vec4 ne = Neighbour(ivec2(1, -1));
  vec4 sw = Neighbour(ivec2(-1, 1));
  vec4 se = Neighbour(ivec2(1, 1));
  float lumaNw = Luma(nw.rgb);
  float lumaNe = Luma(ne.rgb);
  float lumaSw = Luma(sw.rgb);
  float lumaSe = Luma(se.rgb);
  float m = Luma(middle.rgb);
  float low = min(m, min(min(lumaNw, lumaNe), min(lumaSw, lumaSe)));
  float high = max(m, max(max(lumaNw, lumaNe), max(lumaSw, lumaSe)));
  // Flat areas, most of a dark frame, keep their pixel.
  if (high - low < max(0.04, high * 0.125)) return middle.rgb;
  vec2 dir = vec2(-((lumaNw + lumaNe) - (lumaSw + lumaSe)), (lumaNw + lumaSw) - (lumaNe + lumaSe));
  float reduce = max((lumaNw + lumaNe + lumaSw + lumaSe) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uSceneTexel;
  vec4 nearBack = SceneAt(uv - dir * (1.0 / 6.0));
  vec4 nearAhead = SceneAt(uv + dir * (1.0 / 6.0));
  vec4 farBack = SceneAt(uv - dir * 0.5);
  vec4 farAhead = SceneAt(uv + dir * 0.5);
  float outlined = min(min(min(middle.a, nw.a), min(ne.a, sw.a)),
                       min(min(se.a, nearBack.a), min(nearAhead.a, min(farBack.a, farAhead.a))));
  if (outlined < 0.998) return middle.rgb;
  vec3 inner = 0.5 * (nearBack.rgb + nearAhead.rgb);
  vec3 outer = inner * 0.5 + 0.25 * (farBack.rgb + farAhead.rgb);
  float lumaOuter = Luma(outer);
  return (lumaOuter < low || lumaOuter > high) ? inner : outer;
}
#endif

// White noise from the pixel and the frame: arithmetic only, cheaper than reading a noise texture.
float Grain() {
  uvec2 pixel = uvec2(gl_FragCoord.xy);
  uint h = pixel.x * 0x8da6b343u ^ pixel.y * 0xd8163841u ^ uGrainSeed;
  h = (h ^ (h >> 16u)) * 0x7feb352du;
  h = (h ^ (h >> 15u)) * 0x846ca68bu;
  h ^= h >> 16u;
  return float(h >> 8u) * (1.0 / 16777216.0) - 0.5;
}

void main() {
  // The pixel centre in the part of the scene in use.
  vec2 sceneUv = gl_FragCoord.xy * uSceneTexel;
#ifdef ANTIALIAS
  vec3 color = Smoothed(sceneUv);
#else
  vec3 color = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
  vec2 centered = (vUv - 0.5) * uVignetteAspect;
  color *= 1.0 - 0.55 * smoothstep(0.08, 0.7, dot(centered, centered));
  // Grain, strongest in the mid-tones.
  float noise = Grain();
  float luma = dot(color, vec3(0.299, 0.587, 0.114));
  color += noise * uGrainAmount * (0.35 + 0.65 * (1.0 - abs(luma * 2.0 - 1.0)));
  fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

// Looks for the object from each pixel outside it, in 16 directions a sixteenth of a turn apart,
// at the full and at half the width. With a width of 4, a pixel 3 from a straight edge finds the
// object with its outer read and takes its colour; one 6 away finds nothing and is discarded. The
// highest alpha wins, and on a tie the first one found stays. The mask must be cleared to alpha 0,
// and the box drawn has to reach past the objects by the outline's width, or the rim is cut off.
const char* const kOutlineFragment = R"(
// The highlight round outlined objects, blended into the scene before the post pass (which then reads
// the mask's picture no more and finishes the scene into it). Drawn over the outlined objects' box alone:
// software GL runs both sides of a branch, so these many reads would otherwise cost every pixel.
uniform sampler2D uMask;      // read nearest
uniform vec2 uSceneUvMax;     // half a texel inside the part in use
uniform vec2 uSceneTexel;     // one mask texel in uv
uniform float uOutlineWidth;  // in mask pixels
layout(location = 0) out vec4 fragColor;
void main() {
  // The outlined object itself keeps its look.
  if (texelFetch(uMask, ivec2(gl_FragCoord.xy), 0).a > 0.0) discard;
  vec2 sceneUv = gl_FragCoord.xy * uSceneTexel;
  vec4 best = vec4(0.0);
  for (int i = 0; i < 16; ++i) {
    float angle = float(i) * 0.3926991;
    vec2 dir = vec2(cos(angle), sin(angle)) * uOutlineWidth * uSceneTexel;
    vec4 outer = texture(uMask, min(sceneUv + dir, uSceneUvMax));
    vec4 inner = texture(uMask, min(sceneUv + dir * 0.5, uSceneUvMax));
    if (outer.a > best.a) best = outer;
    if (inner.a > best.a) best = inner;
  }
  if (best.a <= 0.0) discard;
  // Blended over the scene by its alpha, which also takes the scene's alpha below 1 there.
  fragColor = vec4(best.rgb, clamp(best.a, 0.0, 1.0));
}
)";

// Made for a strip of four vertices without attributes: ids 0 to 3 give (0,0), (1,0), (0,1) and
// (1,1). For a picture using 640 of 1280 texels, uUvMin.x is 0.5 / 1280 and uUvMax.x is 639.5 /
// 1280; going out to 640 / 1280 would mix in the unused texel beside it.
const char* const kUpscaleVertex = R"(
uniform vec2 uUvMin;  // the texel centres at the picture's corners, so that filtering stays inside it
uniform vec2 uUvMax;
out vec2 vUv;
void main() {
  // Two triangles over the whole window.
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vUv = mix(uUvMin, uUvMax, corner);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The smoothing comes from the texture's own filter setting, which must be linear; with nearest,
// texels would show as blocks.
const char* const kUpscaleFragment = R"(
// Nothing but the filtered read: this pass alone runs for every window pixel.
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

// Positions are in uScreen's units from the bottom left, with no flip: on a 1920 x 1080 screen
// (960, 270) becomes (0, -0.5). uScreen must not be 0. aParams holds the radial fill in x, its
// direction in y and the text shadow's strength in w, and should be the same at all corners of a
// quad, since it is interpolated.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vParams;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The results are premultiplied, so the blend must add the source as it is and scale what lies
// beneath by one minus alpha. The radial turn is 0 at the top: the middle of the right side has d
// = (0.5, 0), a quarter turn, giving 0.25 clockwise and 0.75 the other way, so a fill of 0.5 keeps
// it only when clockwise. An empty fill has its own test because a turn of exactly 0 would pass
// the first. A glyph's shadow fills just what its coverage leaves: coverage 0.5 with full shadow
// and colour alpha 1 gives alpha 1.
const char* const kUiFragment = R"(
// One variant per kind of quad, so that a pixel pays only for its own kind (software GL runs both sides
// of a branch): SOLID, a plain colour; GLYPHS, a text's coverage and shadow; RADIAL, an image filled
// round from the top; none of them, an image.
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
const float kTau = 6.2831853;
void main() {
#if defined(SOLID)
  fragColor = vColor;
#elif defined(GLYPHS)
  vec2 glyph = texture(uTexture, vUv).rg;
  float shadow = glyph.g * vParams.w * (1.0 - glyph.r);
  // vColor is premultiplied; the shadow is black under the glyphs.
  fragColor = vColor * glyph.r + vec4(0.0, 0.0, 0.0, vColor.a * shadow);
#else
#ifdef RADIAL
  // Clockwise (direction 1) or counter-clockwise (-1).
  vec2 d = vLocal - 0.5;
  float turn = fract(atan(d.x, d.y) / kTau * vParams.y + 1.0);
  if (turn > vParams.x || vParams.x <= 0.0) discard;
#endif
  vec4 texel = texture(uTexture, vUv);
  fragColor = vec4(texel.rgb * texel.a, texel.a) * vColor;
#endif
}
)";

}  // namespace platform::shaders
