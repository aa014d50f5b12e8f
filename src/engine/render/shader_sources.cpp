/*
 * Holds GLSL stages that pair up by the names they pass on. The mesh stage hands vNormal and
 * vColor to the lit or unlit stage, the dynamic one hands over vUv and vColor, and the full-screen
 * one feeds vUv to greyscale. Renaming an output means renaming the matching input.
 */
#include "engine/render/shader_sources.h"

namespace engine::shader_sources {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  // The inverse transpose keeps normals perpendicular under non-uniform scale.
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vColor = aColor * aTint;
  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";

// uLightDir points the way the light travels, hence the minus. A face side-on to the light (dot 0)
// still gets 0.25 / 1.25 = 0.2, and light ends at dot -0.25.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  // Wrapped diffuse: faces turned slightly away still get some light, so shading stays soft.
  float diffuse = clamp((dot(n, -uLightDir) + 0.25) / 1.25, 0.0, 1.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 rgb = vColor.rgb * (ambient + uLightColor * diffuse);
  fragColor = vec4(min(rgb, vec3(1.0)), vColor.a);
}
)";

const char* const kUnlitFragment = R"(
in vec3 vNormal;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The rim is 1 up to three quarters of the radius and 0 from the full radius, so a quad's corners
// are discarded. With uRound 0 the vertex alpha passes unchanged.
const char* const kDynamicFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform float uRound;
layout(location = 0) out vec4 fragColor;
void main() {
  float rim = 1.0 - smoothstep(0.75, 1.0, length(vUv * 2.0 - 1.0));
  float alpha = vColor.a * mix(1.0, rim, uRound);
  if (alpha <= 0.003) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

// Vertices 0, 1 and 2 give corners (0,0), (2,0) and (0,2), so positions (-1,-1), (3,-1) and
// (-1,3): one triangle covers the screen, with vUv running 0 to 1 across it.
const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kGreyscaleFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uAmount;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = texture(uSource, vUv);
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(c.rgb, vec3(grey), clamp(uAmount, 0.0, 1.0)), c.a);
}
)";

}  // namespace engine::shader_sources
