/*
 * Holds the GLSL sources that draw a lit scene, mark objects for an outline and finish the
 * picture. The lit vertex shader suits both the lit and the mask fragment shader, which declare
 * the same four inputs, while the line pair passes on just a colour. The post pair then reads the
 * drawn scene and the mask, so the alpha the mask shader writes decides where an outline appears.
 * The strings have no #version line yet use layout locations and in/out variables, so one has to
 * be put in front before they compile.
 */
#include "platform/SceneShaders.h"

namespace platform::shaders {

// uUvRect picks a part of the texture, xy as its corner and zw as its size: with (0.5, 0, 0.25, 1)
// an aUv.x of 1 lands at 0.75. Normals have a matrix of their own because uModel would tilt them
// under uneven scaling; their length is put right in the fragment shader.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvRect;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = uUvRect.xy + aUv * uUvRect.zw;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSpecular;
uniform float uUnlit;
uniform float uLiquid;
uniform float uAlphaCutoff;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uLightCount;
uniform vec4 uLightPosition[8];   // xyz, w = range
uniform vec4 uLightDirection[8];  // xyz, w = type: 0 spot, 1 point, 2 directional
uniform vec4 uLightColor[8];      // rgb x intensity, squared
uniform vec4 uLightCone[8];       // x = cosine of the half angle, y = 1 / (1 - x), z = cosine of the spill's edge, w = 1 / (x - z)
uniform float uDetail;            // 1 soft light with its reflector rings, 0 plain
uniform float uTime;
layout(location = 0) out vec4 fragColor;

float Falloff(float distance, float range) {
  float r = distance / range;
  float window = clamp(1.0 - r * r * r * r, 0.0, 1.0);
  return window * window / (1.0 + 0.05 * distance * distance);
}

float Cone(float cosAngle, vec4 cone) {
  // t runs from 0 at the rim to 1 on the axis.
  float t = clamp((cosAngle - cone.x) * cone.y, 0.0, 1.0);
  float rim = smoothstep(0.0, mix(0.08, 0.5, uDetail), t);
  float core = mix(0.4, 1.15, smoothstep(0.3, 0.98, t));
  float rings = 1.0 + uDetail * 0.07 * sin(t * 23.0);
  // A faint spill around the beam, as from a real torch's reflector, shows what is at hand.
  float spill = 0.06 * clamp((cosAngle - cone.z) * cone.w, 0.0, 1.0);
  return max(rim * core * rings, spill);
}

vec3 LiquidNormal(vec3 p) {
  // Slow crossing ripples on a flat surface.
  float a = sin(p.x * 1.7 + uTime * 0.9) + sin((p.x + p.z) * 2.3 - uTime * 1.3);
  float b = sin(p.z * 1.9 - uTime * 0.7) + sin((p.z - p.x) * 2.9 + uTime * 1.1);
  return normalize(vec3(a * 0.06, 1.0, b * 0.06));
}

void main() {
  vec4 albedo = texture(uTexture, vUv) * uColor * vColor;
  if (albedo.a < uAlphaCutoff) discard;
  vec3 base = albedo.rgb * albedo.rgb;
  vec3 toCamera = uCameraPosition - vWorld;
  float distance = length(toCamera);
  vec3 color = base;
  if (uUnlit < 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    if (uLiquid > 0.5) n = LiquidNormal(vWorld);
    vec3 v = toCamera / max(distance, 0.0001);
    vec3 diffuse = uAmbient;
    vec3 shine = vec3(0.0);
    float gloss = uLiquid > 0.5 ? 90.0 : 24.0;
    for (int i = 0; i < 8; ++i) {
      if (i >= uLightCount) break;
      vec3 l;
      float amount = 1.0;
      float type = uLightDirection[i].w;
      if (type > 1.5) {
        l = -uLightDirection[i].xyz;
      } else {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        l = d / max(dist, 0.0001);
        amount = Falloff(dist, uLightPosition[i].w);
        if (type < 0.5) amount *= Cone(dot(-l, uLightDirection[i].xyz), uLightCone[i]);
      }
      if (amount <= 0.0) continue;
      // A little wrap keeps surfaces lit at a grazing angle from going flat black at once.
      float lambert = clamp((dot(n, l) + 0.15) / 1.15, 0.0, 1.0);
      diffuse += uLightColor[i].rgb * lambert * amount;
      vec3 h = normalize(l + v);
      shine += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), gloss) * amount * uSpecular * step(0.0, dot(n, l));
    }
    color = base * diffuse + shine;
  }
  color += uEmission;
  float fog = exp(-(uFogDensity * distance) * (uFogDensity * distance));
  color = mix(uFogColor, color, fog);
  fragColor = vec4(sqrt(max(color, vec3(0.0))), albedo.a);
}
)";

// The post shader takes a mask alpha above zero as the object itself, so alpha is kept at 0.004 or
// more even for an invisible outline colour. In an 8-bit target that is 0.004 x 255 = 1.02, stored
// as 1; a smaller floor could round down to 0 and lose the object.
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

// Positions are already in world space, as there is no model matrix. Position and colour keep
// locations 0 and 3, the same as in the lit vertex shader.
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

// No lighting, fog or square root here: the colour goes out as it was given.
const char* const kLineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Needs no vertex data, just a draw of three vertices. Ids 0, 1 and 2 give the corners (0, 0), (2,
// 0) and (0, 2), which become (-1, -1), (3, -1) and (-1, 3); the part inside the screen has vUv
// from 0 to 1.
const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
  // One triangle over the whole target.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A pixel outside the objects looks in 16 directions, 0.3926991 being a sixteenth of a full turn,
// at the full and at half the outline width, and takes the colour with the highest alpha. The half
// step catches thin shapes that the outer ring jumps over. The box spares the rest of the screen
// these 32 reads. The vignette is corrected for the aspect ratio, so it stays round; at 16:9 the
// corners drop to 0.45 of their brightness. Grain has full weight at a luma of 0.5 and 0.35 of it
// at black and white.
const char* const kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uMask;
uniform float uHasOutline;
uniform vec4 uOutlineBox;     // uv min and max of the outlined objects, widened by the outline
uniform vec2 uMaskTexel;      // one mask pixel in uv
uniform float uOutlineWidth;  // in mask pixels
uniform vec2 uResolution;
uniform float uTime;
uniform float uGrain;
layout(location = 0) out vec4 fragColor;

float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

void main() {
  vec3 color = texture(uScene, vUv).rgb;
  if (uHasOutline > 0.5 && all(greaterThanEqual(vUv, uOutlineBox.xy)) && all(lessThanEqual(vUv, uOutlineBox.zw))) {
    if (texture(uMask, vUv).a <= 0.0) {
      vec4 best = vec4(0.0);
      for (int i = 0; i < 16; ++i) {
        float angle = float(i) * 0.3926991;
        vec2 dir = vec2(cos(angle), sin(angle));
        vec4 outer = texture(uMask, vUv + dir * uOutlineWidth * uMaskTexel);
        vec4 inner = texture(uMask, vUv + dir * uOutlineWidth * 0.5 * uMaskTexel);
        if (outer.a > best.a) best = outer;
        if (inner.a > best.a) best = inner;
      }
      color = mix(color, best.rgb, clamp(best.a, 0.0, 1.0));
    }
  }
  vec2 centered = vUv - 0.5;
  float vignette = 1.0 - 0.55 * smoothstep(0.25, 0.75, length(centered * vec2(uResolution.x / uResolution.y, 1.0)) * 0.9);
  color *= vignette;
  // Grain, strongest in the mid-tones, moves every frame like film.
  float noise = Hash(gl_FragCoord.xy + fract(uTime * 7.13) * 517.0) - 0.5;
  float luma = dot(color, vec3(0.299, 0.587, 0.114));
  color += noise * uGrain * (0.35 + 0.65 * (1.0 - abs(luma * 2.0 - 1.0)));
  fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

}  // namespace platform::shaders
