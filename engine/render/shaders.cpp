// The renderer's GLSL. Lighting is per pixel: a three-colour ambient term blended by the
// normal, one directional light with an optional shadow map, and a few point lights.

#include "engine/render/gl_program.h"

namespace rt::gl {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
uniform float uOutline;
uniform vec2 uViewport;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vFillCoord;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world = aModel * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(aModel) * aNormal);
  vec4 clip = uViewProj * world;
  if (uOutline > 0.0) {
    // Push the hull out along the normal as seen on screen, a fixed number of pixels.
    vec2 dir = (uViewProj * vec4(n, 0.0)).xy;
    float len = length(dir);
    if (len > 1e-6) clip.xy += dir / len * uOutline * 2.0 / uViewport * clip.w;
  }
  gl_Position = clip;
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vFillCoord = aUv.x;
  vColor = aColor;
  vShadow = uShadowMatrix * world;
}
)";

// Features are compiled in (OUTLINE, USE_TEXTURE, UNLIT, USE_SHADOWS, USE_POINT_LIGHTS,
// USE_FILL, USE_FOG) rather than switched by uniforms: the software rasteriser runs both sides of a
// branch, so an unused texture or shadow lookup would cost every pixel anyway.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vFillCoord;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform float uFill;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start distance, 1 / (end - start), greatest share of fog
out vec4 fragColor;
void main() {
#ifdef USE_FILL
  // Only bars use this: a shader that can discard loses the early depth test.
  if (vFillCoord > uFill) discard;
#endif
#ifdef OUTLINE
  fragColor = uColor;
#else
  vec4 base = uColor * vColor;
#ifdef USE_TEXTURE
  base *= texture(uTex, vUv);
#endif
#ifdef UNLIT
  fragColor = vec4(base.rgb + uEmission, base.a);
#ifdef USE_FOG
  fragColor.rgb = mix(fragColor.rgb, uFogColor,
                      clamp((length(vWorld - uEye) - uFog.x) * uFog.y, 0.0, uFog.z));
#endif
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 ambient = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
  float ndl = max(dot(n, -uLightDir), 0.0);
  float lit = 1.0;
#ifdef USE_SHADOWS
  if (ndl > 0.0) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
      float bias = 0.0015 + 0.003 * (1.0 - ndl);
      // One filtered tap: the comparison of the 2x2 texels round the point, blended.
      float s = texture(uShadowMap, vec3(p.xy, p.z - bias));
      // Shadows fade out towards the map's edge instead of stopping at a line.
      vec2 edge = abs(p.xy * 2.0 - 1.0);
      float fade = smoothstep(0.85, 1.0, max(edge.x, edge.y));
      lit = mix(1.0, mix(s, 1.0, fade), uShadowStrength);
    }
  }
#endif
  vec3 direct = uLightColor * ndl * lit;
#ifdef USE_POINT_LIGHTS
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i].xyz - vWorld;
    float dist = length(d);
    float fade = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
    direct += uPointColor[i] * fade * fade * max(dot(n, d / max(dist, 1e-4)), 0.0);
  }
#endif
  fragColor = vec4(base.rgb * (ambient + direct) + uEmission, base.a);
#ifdef USE_FOG
  fragColor.rgb = mix(fragColor.rgb, uFogColor,
                      clamp((length(vWorld - uEye) - uFog.x) * uFog.y, 0.0, uFog.z));
#endif
#endif  // UNLIT
#endif  // OUTLINE
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky's colours come per vertex (a screen grid at the far plane).
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPos.xy, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Lines, sprites, particles and the UI: coloured, optionally textured, filled up to a
// per-vertex threshold.
const char* const kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aFill;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec2 vFill;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vUv = aUv;
  vColor = aColor;
  vFill = aFill;
}
)";

const char* const kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vFill;
uniform sampler2D uTex;
uniform float uFlipV;
out vec4 fragColor;
void main() {
  if (vFill.x > vFill.y) discard;
  // Untextured draws bind a white texel, so there is no branch to pay for twice.
  fragColor = vColor * texture(uTex, vec2(vUv.x, mix(vUv.y, 1.0 - vUv.y, uFlipV)));
}
)";

// The edge filter: a full-screen pass over the drawn scene that finds pixels on a contrast
// edge (by luma against their four neighbours) and blends each with the neighbour across the
// edge by how far it stands out, which turns stair-steps into ramps. No texture but the
// scene's, no branches but the early exit on flat areas.
const char* const kEdgeVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kEdgeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform float uFilter;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 c = texture(uScene, vUv).rgb;
  if (uFilter < 0.5) {
    fragColor = vec4(c, 1.0);
    return;
  }
  float lc = Luma(c);
  float ln = Luma(texture(uScene, vUv + vec2(0.0, uTexel.y)).rgb);
  float ls = Luma(texture(uScene, vUv - vec2(0.0, uTexel.y)).rgb);
  float le = Luma(texture(uScene, vUv + vec2(uTexel.x, 0.0)).rgb);
  float lw = Luma(texture(uScene, vUv - vec2(uTexel.x, 0.0)).rgb);
  float lo = min(lc, min(min(ln, ls), min(le, lw)));
  float hi = max(lc, max(max(ln, ls), max(le, lw)));
  float range = hi - lo;
  if (range < max(0.04, hi * 0.1)) {
    fragColor = vec4(c, 1.0);
    return;
  }
  bool horizontal = abs(ln + ls - 2.0 * lc) >= abs(le + lw - 2.0 * lc);
  vec2 across = horizontal ? vec2(0.0, uTexel.y) : vec2(uTexel.x, 0.0);
  float lp = horizontal ? ln : le, lm = horizontal ? ls : lw;
  if (abs(lm - lc) > abs(lp - lc)) across = -across;
  float stand = clamp(abs((ln + ls + le + lw) * 0.25 - lc) / range, 0.0, 1.0);
  float blend = smoothstep(0.0, 1.0, stand) * 0.5;
  // Half a texel across the edge samples between the two sides, through bilinear filtering.
  vec3 other = texture(uScene, vUv + across * 0.5).rgb;
  vec3 along = 0.5 * (texture(uScene, vUv + across.yx * 0.75).rgb +
                      texture(uScene, vUv - across.yx * 0.75).rgb);
  fragColor = vec4(mix(mix(c, along, 0.35), other, blend), 1.0);
}
)";

}  // namespace rt::gl
