// The OpenGL ES 3.0 backend: the only render file that talks to GL. GLSL ES 3.00 only, so
// the same code runs on phones.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string_view>
#include <unordered_map>

#include <glm/gtc/packing.hpp>

#include "platform/log/log.h"
#include "platform/render/gpu_release.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_settings.h"

namespace zv {

namespace {

// Variant switches of the shared shader source.
constexpr uint32_t kLit = 1u << 0;
// These bits combine into the key of programs_, and WorldProgram turns each set bit into one
// #define, so a new switch needs a free bit, a line there and an #ifdef in the source. A lit,
// textured, bent and fogged material gives 1 + 2 + 4 + 8 = 15, the number a failed variant is
// logged under.
constexpr uint32_t kTextured = 1u << 1;
constexpr uint32_t kBend = 1u << 2;
constexpr uint32_t kFog = 1u << 3;
constexpr uint32_t kSky = 1u << 4;
constexpr uint32_t kAdditive = 1u << 5;
constexpr uint32_t kParticle = 1u << 6;

// Bends by the same formula as CurvedWorld::Offset, with d the distance ahead of the camera, so a
// change to one must be made in the other or Offset stops matching the picture. With bendY = 2,
// biasY = 10 and scale = 0.001, a point at d = 110 has dx = 100 and moves right by 2 * 0.001 * 100
// * 100 = 20 units. Particles skip aModel because their vertices are already in world space.
const char* kVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in mat4 aModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uBend;        // bendX, bendY, biasX, biasY
uniform float uBendScale;
uniform vec4 uUVTransform; // scale xy, offset zw
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
out vec2 vUV;
out vec3 vLocal;
out float vDepth;
void main() {
#ifdef PARTICLE
  vec4 world = vec4(aPosition, 1.0);
#else
  vec4 world = aModel * vec4(aPosition, 1.0);
#endif
  vec4 v = uView * world;
  float d = -v.z;
#ifdef BEND
  float dx = max(d - uBend.w, 0.0);
  float dy = max(d - uBend.z, 0.0);
  v.x += uBend.y * uBendScale * dx * dx;
  v.y += uBend.x * uBendScale * dy * dy;
#endif
  vDepth = d;
  vColor = aColor;
#if defined(LIT) && !defined(PARTICLE)
  // Lit once a vertex: the models are flat shaded (a face's corners share its normal), so
  // this matches lighting every pixel at a fraction of the cost. The cofactor matrix turns
  // normals as the inverse transpose does, up to a scale the normalize removes.
  vec3 m0 = aModel[0].xyz, m1 = aModel[1].xyz, m2 = aModel[2].xyz;
  vec3 n = mat3(cross(m1, m2), cross(m2, m0), cross(m0, m1)) * aNormal;
  float ndl = max(dot(normalize(n), -uLightDirection), 0.0);
  vColor.rgb *= uAmbient + uLightColor * ndl;
#endif
  vUV = aUV * uUVTransform.xy + uUVTransform.zw;
  vLocal = aPosition;
  gl_Position = uProjection * v;
#ifdef SKY
  // On the far plane: the dome is drawn after the opaque world and fills only what it left.
  gl_Position.z = gl_Position.w;
#endif
}
)";

// Fog keeps the share f of the surface colour: with a range of 50 to 150, a fragment at depth 125
// has f = (150 - 125) / 100 = 0.25. The 0.0001 floor keeps the division finite when both ends of
// the range are equal. The sky variant bypasses vertex colour and fog altogether and picks its
// gradient from the height of the view direction.
const char* kFragmentSource = R"(
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uSkyTop;
uniform vec4 uSkyHorizon;
uniform vec4 uSkyBottom;
uniform float uSkyExponent;
in vec4 vColor;
in vec2 vUV;
in vec3 vLocal;
in float vDepth;
out vec4 fragColor;
void main() {
#ifdef SKY
  vec3 dir = normalize(vLocal);
  float h = dir.y;
  vec4 c = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(h, uSkyExponent))
                    : mix(uSkyHorizon, uSkyBottom, pow(-h, uSkyExponent));
#ifdef TEXTURED
  vec2 equirect = vec2(atan(dir.x, dir.z) * 0.15915494 + 0.5, h * 0.5 + 0.5);
  c *= texture(uTexture, equirect);
#endif
  c *= uColor;
#else
  vec4 c = vColor * uColor;
#ifdef TEXTURED
  c *= texture(uTexture, vUV);
#endif
#ifdef FOG
  float f = clamp((uFogRange.y - vDepth) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
#ifdef ADDITIVE
  c.rgb *= f;  // a glow fades out in the fog rather than turning fog-coloured
#else
  c.rgb = mix(uFogColor, c.rgb, f);
#endif
#endif
#endif
  fragColor = c;
}
)";

// Positions are pixels with the origin at the bottom left: on a screen 1920 wide, x = 480 becomes
// 480 / 1920 * 2 - 1 = -0.5 in clip space.
const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(
uniform sampler2D uTexture;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

// One linked variant with its uniform locations. An id of 0 records a variant that failed to
// build. A location of -1 means the variant has no such uniform; GL ignores writes to -1, which
// lets Use set the whole list without asking which variant it holds.
struct Program {
  GLuint id = 0;
  GLint view = -1, projection = -1, bend = -1, bendScale = -1, uvTransform = -1, color = -1, texture = -1,
        lightDirection = -1, lightColor = -1, ambient = -1, fogColor = -1, fogRange = -1, skyTop = -1,
        skyHorizon = -1, skyBottom = -1, skyExponent = -1, screen = -1;
  // The pass whose uniforms this program last received. BeginPass raises the backend's counter
  // before anything is drawn, so a new program's 0 counts as out of date.
  uint64_t passSerial = 0;
};

// The GL copy of one mesh. A vao of 0 means nothing has been created yet; version is the mesh
// version last uploaded, and MeshFor uploads again when it differs.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
  bool shortIndices = false;  // 16-bit indices: every mesh of fewer than 65536 vertices
};

// The GL copy of one texture. The framebuffer and depth buffer stay 0 until TargetFbo first needs
// to draw into it.
struct GpuTexture {
  GLuint texture = 0, fbo = 0, depth = 0;
  uint64_t version = 0;
  int width = 0, height = 0;
};

// Returns 0 on failure, with the driver's log in error, cut to fit the 2048-byte buffer. On
// success the caller owns the shader.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const std::string& defines, const char* vs, const char* fs, std::string& error) {
  // GLSL ES wants the #version line before anything else, so the defines follow it. Fragment
  // shaders have no default float precision in ES, hence the precision line, which both stages
  // share.
  const std::string head = "#version 300 es\nprecision highp float;\n" + defines;
  GLuint v = Compile(GL_VERTEX_SHADER, head + vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, head + fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // A shader attached to a program is only marked for deletion here and goes away with the
  // program, so these calls are right whether or not the link succeeded.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Mesa's CPU rasterisers, Google's SwiftShader, and Mesa's name for software in general.
bool IsSoftwareRenderer(std::string_view name) {
  // A case-sensitive search for a part of the name, because drivers put more text around it, such
  // as version and CPU details.
  for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "swrast", "Software Rasterizer"})
    if (name.find(soft) != std::string_view::npos) return true;
  return false;
}

// Owns every GL object it creates, and needs the same GL context current for all its calls, the
// destructor included. It remembers the program, blending, culling and depth writing it last set
// and skips GL calls that would change nothing. Code that changes one of these directly must
// update or reset the remembered value, or later draws run with the wrong state.
class GlesBackend final : public RenderBackend {
 public:
  explicit GlesBackend(bool offscreen) : offscreen_(offscreen) {}

  bool Init(std::string& error) {
    // GL returns null here when no context is current, which makes this the test to pass before
    // any other GL call.
    if (!glGetString(GL_VERSION)) {
      error = "no current GL context";
      return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software_ = renderer && IsSoftwareRenderer(renderer);
    // Every variant the game can ask for must compile; check the richest two now so a broken
    // driver shows at start-up, not mid-run.
    if (!WorldProgram(kLit | kTextured | kBend | kFog, &error) || !WorldProgram(kSky | kTextured, &error)) return false;
    overlay_.id = Link("", kOverlayVertex, kOverlayFragment, error);
    if (!overlay_.id) return false;
    Locate(overlay_);

    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &quadIbo_);
    // A vertex array remembers its index buffer and attribute layout, so the draw functions later
    // bind just the array. The index buffer has to be bound while its own array is current,
    // otherwise it attaches to another one.
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    constexpr GLsizei ps = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    // Particle vertices have no normal, so location 1 stays without an array and reads this
    // constant. The value belongs to the context, not to the vertex array.
    glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glGenBuffers(1, &overlayIbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
    constexpr GLsizei os = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);

    // Bound whenever a draw has no texture. Sampling it gives 1 in every channel, so the
    // multiplication in the shader leaves the colour as it was.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with this single level the texture would count
    // as incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Comes last, so an Init that fails midway has not turned tracking on. BeginFrame collects the
    // released ids from then on.
    GpuRelease::SetTracking(true);
    return true;
  }

  ~GlesBackend() override {
    GpuRelease::SetTracking(false);
    for (GLsync f : inFlight_) glDeleteSync(f);
    FreeScreenBuffer();
    for (auto& [id, m] : meshes_) FreeMesh(m);
    for (auto& [id, t] : textures_) FreeTexture(t);
    for (auto& [key, p] : programs_) glDeleteProgram(p.id);
    glDeleteProgram(overlay_.id);
    GLuint buffers[] = {instanceVbo_, particleVbo_, quadIbo_, overlayVbo_, overlayIbo_};
    glDeleteBuffers(5, buffers);
    GLuint vaos[] = {particleVao_, overlayVao_};
    glDeleteVertexArrays(2, vaos);
    glDeleteTextures(1, &white_);
  }

  std::string name() const override { return "gles3"; }
  bool hasPictures() const override { return true; }
  bool rasterisesInSoftware() const override { return software_; }
  // ScreenPicture runs before the bind because it is the argument. That order matters: it may
  // resolve the samples first, which leaves framebuffer 0 bound.
  void BindScreenForReading() override { glBindFramebuffer(GL_READ_FRAMEBUFFER, ScreenPicture()); }

  // Call once a frame before the first pass: it settles which screen buffer the passes draw into
  // and deletes the GL copies of released meshes and textures. An id with no entry belongs to
  // something that was not uploaded here, so it is skipped.
  void BeginFrame(int width, int height) override {
    PrepareScreenBuffer(width, height, RenderSettings::Active().multisample);
    for (uint64_t id : GpuRelease::Take(GpuResourceKind::Mesh)) {
      auto it = meshes_.find(id);
      if (it == meshes_.end()) continue;
      FreeMesh(it->second);
      meshes_.erase(it);
    }
    for (uint64_t id : GpuRelease::Take(GpuResourceKind::Texture)) {
      auto it = textures_.find(id);
      if (it == textures_.end()) continue;
      FreeTexture(it->second);
      textures_.erase(it);
    }
  }

  void BeginPass(RenderTexture* target, const glm::ivec4& vp, CameraClear clear, const glm::vec4& clearColor,
                 const PassUniforms& u) override {
    glBindFramebuffer(GL_FRAMEBUFFER, target ? TargetFbo(*target) : screen_.fbo);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport but obeys the scissor. Without it, a camera covering part of
    // the screen would wipe what other cameras drew beside it.
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    // Skybox clears colour as well as depth, DepthOnly keeps the colours of earlier cameras and
    // draws over them, and Nothing keeps both.
    GLbitfield bits = 0;
    if (clear == CameraClear::SolidColor || clear == CameraClear::Skybox) {
      glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clear != CameraClear::Nothing) bits |= GL_DEPTH_BUFFER_BIT;
    if (bits) {
      // A depth clear obeys the depth mask, and the last draw may have been a transparent one that
      // turned it off. Skipping this would leave the old depths in place and hide parts of the new
      // pass.
      SetDepthWrite(true);
      glClear(bits);
    }
    pass_ = u;
    // Makes the pass values of every program stale at once; Use sends them again when a program is
    // next needed.
    ++passSerial_;
  }

  // Replaces the whole array, so the firstInstance of later Draw and DrawSky calls counts from the
  // start of this list. Draws already issued keep the matrices they were given.
  void SetInstances(const std::vector<glm::mat4>& models) override {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(glm::mat4)), models.data(),
                 GL_STREAM_DRAW);
  }

  // Picks the variant in two steps: the shader kind sets the base switches, then the material's
  // texture, bend and fog add theirs. Bend and fog need both the material and the current pass to
  // ask for them. A variant that failed to build makes the draw a silent no-op.
  void Draw(const DrawCommand& c) override {
    const Material& m = *c.material;
    uint32_t v = 0;
    switch (m.shader) {
      case ShaderKind::LitVertexColor: v = kLit; break;
      case ShaderKind::Unlit: break;
      // Textured even when the material has no texture, in which case BindTexture supplies the
      // white pixel and the result is the plain colour.
      case ShaderKind::TexturedLit: v = kLit | kTextured; break;
      case ShaderKind::TexturedUnlit: v = kTextured; break;
      case ShaderKind::Transparent: v = m.texture ? kTextured : 0; break;
      case ShaderKind::Additive: v = kAdditive | (m.texture ? kTextured : 0); break;
      case ShaderKind::Sky: v = kSky | (m.texture ? kTextured : 0); break;
    }
    if (m.texture && m.shader != ShaderKind::Sky) v |= kTextured;
    if (m.worldBend && pass_.bend) v |= kBend;
    if (m.fog && pass_.fog) v |= kFog;
    Program* p = Use(v, m);
    if (!p) return;
    ApplyState(m);
    GpuMesh& g = MeshFor(*c.mesh);
    glBindVertexArray(g.vao);
    // ES 3.0 has no first-instance argument for a draw, so the matrix attributes are pointed at
    // the right place in the buffer instead. The pointers take whichever array buffer is bound at
    // that moment, hence the bind first. For firstInstance = 2, column 1 starts at byte 2 * 64 +
    // 16 = 144.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint i = 0; i < 4; ++i)
      glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<void*>(c.firstInstance * sizeof(glm::mat4) + i * sizeof(glm::vec4)));
    // GL takes the start of the index range in bytes: firstIndex = 300 is byte 600 with 16-bit
    // indices and byte 1200 with 32-bit ones.
    const size_t indexSize = g.shortIndices ? sizeof(uint16_t) : sizeof(uint32_t);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(c.subMesh.indexCount),
                            g.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(c.subMesh.firstIndex * indexSize),
                            static_cast<GLsizei>(c.instanceCount));
  }

  // Goes through Draw, so the sky gets its variant and state the same way as other meshes. The
  // instance is a position in the list last given to SetInstances, and just the dome's first
  // submesh is drawn.
  void DrawSky(const Mesh& dome, const Material& m, uint32_t instance) override {
    DrawCommand c;
    c.mesh = &dome;
    c.subMesh = dome.subMesh(0);
    c.material = &m;
    c.firstInstance = instance;
    Draw(c);
  }

  void DrawParticles(const std::vector<ParticleVertex>& quads, const Material& m) override {
    // Four vertices make a quad. A remainder is not drawn: 10 vertices give 2 quads and 12
    // indices.
    const size_t quadCount = quads.size() / 4;
    if (quadCount == 0) return;
    uint32_t v = kParticle | (m.shader == ShaderKind::Additive ? kAdditive : 0u) | (m.texture ? kTextured : 0u);
    if (m.worldBend && pass_.bend) v |= kBend;
    if (m.fog && pass_.fog) v |= kFog;
    Program* p = Use(v, m);
    if (!p) return;
    ApplyState(m);
    glBindVertexArray(particleVao_);
    // Must follow the bind of particleVao_, since it writes to the index buffer of whichever
    // vertex array is current.
    EnsureQuadIndices(quadCount);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(ParticleVertex)), quads.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT, nullptr);
  }

  // Draws over the finished screen, so it belongs after the camera passes. Depth testing is off
  // and the batches run in list order, which puts later ones on top.
  void DrawOverlay(const OverlayBatcher& o, int w, int h) override {
    if (o.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Culling and blending were just changed without ApplyState. The value -1 means unknown and
    // makes the next ApplyState set them again; leaving the old values would let it skip calls
    // that are needed.
    cull_ = -1;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blend_ = -1;
    glUseProgram(overlay_.id);
    currentProgram_ = overlay_.id;
    glUniform2f(overlay_.screen, static_cast<float>(w), static_cast<float>(h));
    glUniform1i(overlay_.texture, 0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(o.vertices().size() * sizeof(OverlayVertex)),
                 o.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(o.indices().size() * sizeof(uint32_t)),
                 o.indices().data(), GL_STREAM_DRAW);
    // The batches are ranges of one shared vertex and index buffer, uploaded once above. Each sets
    // the scissor afresh, so a clip does not carry over to the next batch.
    for (const OverlayBatch& b : o.batches()) {
      if (b.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(b.clip.x, b.clip.y, b.clip.z, b.clip.w);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      BindTexture(b.texture.get());
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(b.firstIndex * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
  }

  std::vector<uint8_t> ReadPixels(const RenderTexture* target, const glm::ivec4& r) override {
    if (r.z <= 0 || r.w <= 0) return {};
    glBindFramebuffer(GL_FRAMEBUFFER, target ? TargetFbo(*target) : ScreenPicture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Widened before multiplying, so a large picture does not overflow int.
    std::vector<uint8_t> out(static_cast<size_t>(r.z) * static_cast<size_t>(r.w) * 4);
    glReadPixels(r.x, r.y, r.z, r.w, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL hands rows bottom first; pictures everywhere else are top first.
    const auto row = static_cast<ptrdiff_t>(r.z) * 4;
    // Swaps rows from both ends towards the middle, in place. With three rows, 0 and 2 trade
    // places and row 1 stays.
    for (int top = 0, bottom = r.w - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(out.begin() + top * row, out.begin() + (top + 1) * row, out.begin() + bottom * row);
    return out;
  }

  void EndFrame() override {
    glBindVertexArray(0);
    // A blit obeys the scissor too. Left on from the last pass, it would let Resolve copy just
    // that camera's rectangle to the window.
    glDisable(GL_SCISSOR_TEST);
    // A window presents its own buffer next: resolve the samples onto it now. Off screen the
    // picture stays where it was drawn until somebody reads it.
    resolved_ = false;
    if (screen_.fbo && !offscreen_) Resolve(0);
    // Hand the frame to the driver now. Off screen nothing swaps, and a software driver left
    // unflushed queues frame after frame (hundreds of megabytes over a run).
    glFlush();
    LimitFramesInFlight();
  }

 private:
  static void Locate(Program& p) {
    auto at = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.view = at("uView");
    p.projection = at("uProjection");
    p.bend = at("uBend");
    p.bendScale = at("uBendScale");
    p.uvTransform = at("uUVTransform");
    p.color = at("uColor");
    p.texture = at("uTexture");
    p.lightDirection = at("uLightDirection");
    p.lightColor = at("uLightColor");
    p.ambient = at("uAmbient");
    p.fogColor = at("uFogColor");
    p.fogRange = at("uFogRange");
    p.skyTop = at("uSkyTop");
    p.skyHorizon = at("uSkyHorizon");
    p.skyBottom = at("uSkyBottom");
    p.skyExponent = at("uSkyExponent");
    p.screen = at("uScreen");
  }

  // Builds a variant on first use and keeps the result, failures included. A broken variant is
  // therefore compiled and logged once, and later requests get null at once.
  Program* WorldProgram(uint32_t v, std::string* error = nullptr) {
    auto it = programs_.find(v);
    if (it != programs_.end()) return it->second.id ? &it->second : nullptr;
    std::string defines;
    if (v & kLit) defines += "#define LIT\n";
    if (v & kTextured) defines += "#define TEXTURED\n";
    if (v & kBend) defines += "#define BEND\n";
    if (v & kFog) defines += "#define FOG\n";
    if (v & kSky) defines += "#define SKY\n";
    if (v & kAdditive) defines += "#define ADDITIVE\n";
    if (v & kParticle) defines += "#define PARTICLE\n";
    std::string err;
    Program p;
    p.id = Link(defines, kVertexSource, kFragmentSource, err);
    if (!p.id) {
      Log("render: shader variant " + std::to_string(v) + " failed: " + err);
      if (error) *error = err;
    } else {
      Locate(p);
    }
    // The returned pointer stays valid as more variants are added, because unordered_map does not
    // move its elements.
    auto& slot = programs_[v] = p;
    return slot.id ? &slot : nullptr;
  }

  // Makes a variant current with its uniforms and texture set, or returns null when it does not
  // build. It does not touch blending, depth or culling; callers follow it with ApplyState.
  Program* Use(uint32_t v, const Material& m) {
    Program* p = WorldProgram(v);
    if (!p) return nullptr;
    if (currentProgram_ != p->id) {
      glUseProgram(p->id);
      currentProgram_ = p->id;
    }
    // Uniform values stay with their program between draws, so the camera, light and fog values
    // are sent once per program and pass. Forty draws with one program cost one upload, and a
    // second camera triggers another.
    if (p->passSerial != passSerial_) {
      p->passSerial = passSerial_;
      glUniformMatrix4fv(p->view, 1, GL_FALSE, &pass_.view[0][0]);
      glUniformMatrix4fv(p->projection, 1, GL_FALSE, &pass_.projection[0][0]);
      glUniform4fv(p->bend, 1, &pass_.bendParams[0]);
      glUniform1f(p->bendScale, pass_.bendScale);
      glUniform3fv(p->lightDirection, 1, &pass_.lightDirection[0]);
      glUniform3fv(p->lightColor, 1, &pass_.lightColor[0]);
      glUniform3fv(p->ambient, 1, &pass_.ambient[0]);
      glUniform3fv(p->fogColor, 1, &pass_.fogColor[0]);
      glUniform2f(p->fogRange, pass_.fogStart, pass_.fogEnd);
      glUniform1i(p->texture, 0);
    }
    // These belong to the material, and two materials can share a program, so they are sent for
    // every draw.
    glUniform4fv(p->color, 1, &m.color[0]);
    glUniform4f(p->uvTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    if (v & kSky) {
      const glm::vec4 top = m.GetColor("_SkyColor", glm::vec4(0.25f, 0.5f, 0.9f, 1.0f));
      const glm::vec4 horizon = m.GetColor("_HorizonColor", glm::vec4(0.8f, 0.9f, 1.0f, 1.0f));
      // Without a ground colour the lower half takes the horizon colour, which makes everything
      // below the horizon one flat tone.
      const glm::vec4 bottom = m.GetColor("_GroundColor", horizon);
      glUniform4fv(p->skyTop, 1, &top[0]);
      glUniform4fv(p->skyHorizon, 1, &horizon[0]);
      glUniform4fv(p->skyBottom, 1, &bottom[0]);
      glUniform1f(p->skyExponent, m.GetFloat("_Exponent", 0.6f));
    }
    BindTexture(m.texture.get());
    return p;
  }

  // The remembered value is an int so that -1 can mean unknown, which lets the first call through
  // whatever it asks for.
  void SetDepthWrite(bool on) {
    if (depthWrite_ == static_cast<int>(on)) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    depthWrite_ = on;
  }

  void ApplyState(const Material& m) {
    // 0 is opaque, 1 is ordinary transparency and 2 is additive. Colour and alpha blend
    // separately: with mode 1, alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1, so the
    // target stays opaque, where one shared rule would give 0.75. Mode 2 leaves the target's alpha
    // untouched.
    const int blend = m.shader == ShaderKind::Additive ? 2 : (m.shader == ShaderKind::Transparent ? 1 : 0);
    if (blend != blend_) {
      if (blend == 0) {
        glDisable(GL_BLEND);
      } else {
        glEnable(GL_BLEND);
        if (blend == 1)
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      }
      blend_ = blend;
    }
    // Blended surfaces and the sky are tested against depth but do not write it, so they cannot
    // hide things drawn after them.
    SetDepthWrite(blend == 0 && m.shader != ShaderKind::Sky);
    glEnable(GL_DEPTH_TEST);
    // The sky sits exactly on the far plane, at depth 1, the same value the depth clear leaves. It
    // passes with less-or-equal and would vanish with a strict less.
    glDepthFunc(GL_LEQUAL);
    const int cull = static_cast<int>(m.cull);
    if (cull != cull_) {
      if (m.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(m.cull == CullMode::Back ? GL_BACK : GL_FRONT);
      }
      cull_ = cull;
    }
  }

  // Gives the GL copy of a mesh, creating or refreshing it first when needed. A refresh reuses the
  // same GL names and fills them again. Leaves the mesh's vertex array bound only when it uploads,
  // so callers bind it themselves.
  GpuMesh& MeshFor(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    // The version alone is not enough: a fresh entry starts at 0, which could equal the mesh's own
    // version before anything was uploaded.
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
    }
    g.version = mesh.version();
    // Interleaved position, normal, colour, uv; missing streams get neutral values.
    const size_t n = mesh.positions.size();
    std::vector<glm::vec3> computedNormals;
    const std::vector<glm::vec3>* normals = &mesh.normals;
    // Normals that do not match the positions one for one are worked out again, on a copy because
    // the mesh is const here.
    if (mesh.normals.size() != n) {
      Mesh tmp(mesh);
      tmp.RecalculateNormals();
      computedNormals = tmp.normals;
      normals = &computedNormals;
    }
    // Packed to two thirds of plain floats: the normal in 10 bits a component, the colour in
    // half floats (models may brighten past 1), position and uv as they are.
    struct PackedVertex {
      glm::vec3 position;
      uint32_t normal;
      glm::uvec2 color;
      glm::vec2 uv;
    };
    // 12 + 4 + 8 + 8 bytes, against 12 + 12 + 16 + 8 = 48 as plain floats. The attribute formats
    // below describe this exact layout, so the two must change together.
    static_assert(sizeof(PackedVertex) == 32);
    std::vector<PackedVertex> data(n);
    for (size_t i = 0; i < n; ++i) {
      const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
      // A vertex with no colour becomes white, which leaves the material's colour unchanged. Each
      // packHalf2x16 puts its first value in the low half, so in little-endian memory the four
      // halves lie in the order r, g, b, a that the attribute reads.
      data[i] = {mesh.positions[i], glm::packSnorm3x10_1x2(glm::vec4((*normals)[i], 0.0f)),
                 glm::uvec2(glm::packHalf2x16({c.r, c.g}), glm::packHalf2x16({c.b, c.a})),
                 i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f)};
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(PackedVertex)), data.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    // Matches packSnorm3x10_1x2: x in the lowest bits, and normalised so that 511 reads back as
    // 1.0. The fourth component is padding, and the shader's vec3 drops it.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_HALF_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // A mat4 attribute takes four locations, one per column, here 4 to 7. The divisor of 1 moves
    // to the next matrix per instance rather than per vertex. Draw sets the pointers, since they
    // depend on firstInstance.
    for (GLuint i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(4 + i);
      glVertexAttribDivisor(4 + i, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // With 65535 vertices the highest index is 65534 and fits in 16 bits; one more vertex switches
    // to 32. This relies on every index being below the vertex count, as a larger one would be cut
    // short by the copy.
    g.shortIndices = n <= 0xFFFF;
    if (g.shortIndices) {
      const std::vector<uint16_t> shortIndices(mesh.indices.begin(), mesh.indices.end());
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * sizeof(uint16_t)),
                   shortIndices.data(), GL_STATIC_DRAW);
    } else {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    }
    return g;
  }

  void BindTexture(const Texture* t) {
    GLuint id = white_;
    if (t) id = TextureFor(*t).texture;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
  }

  // Same scheme as MeshFor: reuse when the version matches, otherwise fill the same GL name again.
  // An upload leaves the texture bound to the active unit, so BindTexture binds after calling
  // this.
  GpuTexture& TextureFor(const Texture& t) {
    GpuTexture& g = textures_[t.id()];
    if (g.texture && g.version == t.version()) return g;
    if (!g.texture) glGenTextures(1, &g.texture);
    g.version = t.version();
    g.width = t.width();
    g.height = t.height();
    glBindTexture(GL_TEXTURE_2D, g.texture);
    // Render targets get no mipmaps: their content comes from drawing, and nothing here would
    // rebuild the smaller levels afterwards.
    const bool mips = t.mipmaps && !t.isRenderTarget();
    const GLint mag = t.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint min = mips ? (mag == GL_NEAREST ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
    const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.isRenderTarget()) {
      // Null data reserves storage without filling it; a pass supplies the content later.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
      Upload(t, mips);
    }
    // The storage may have changed size and the depth buffer would no longer match, so both are
    // dropped and TargetFbo builds them again on demand.
    if (g.fbo) {
      glDeleteFramebuffers(1, &g.fbo);
      glDeleteRenderbuffers(1, &g.depth);
      g.fbo = g.depth = 0;
    }
    return g;
  }

  // Bottom row first, so v = 0 is the bottom of the picture as in render targets. A coverage
  // picture is one red byte a pixel, read as white with that alpha.
  static void Upload(const Texture& t, bool mips) {
    const bool coverage = t.format() == TextureFormat::Coverage8;
    const size_t row = static_cast<size_t>(t.width()) * (coverage ? 1 : 4);
    std::vector<uint8_t> flipped(t.pixels().size());
    for (int y = 0; y < t.height(); ++y)
      std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                  t.pixels().data() + static_cast<size_t>(t.height() - 1 - y) * row, row);
    // Rows are packed without padding. At GL's default alignment of 4, a coverage picture 5 pixels
    // wide would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (coverage)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width(), t.height(), 0, GL_RED, GL_UNSIGNED_BYTE, flipped.data());
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // A coverage byte of 128 samples as (1, 1, 1, 0.5), so the shaders need no special case for
    // it.
    const GLint coverageSwizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    // Set explicitly because the swizzle stays with the texture, and a name once filled with a
    // coverage picture may be filled again with colour.
    const GLint plainSwizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    for (GLenum i = 0; i < 4; ++i)
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, coverage ? coverageSwizzle[i] : plainSwizzle[i]);
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    t.ReleasePixels();
  }

  // The framebuffer for drawing into or reading a render target, made on first use and kept until
  // TextureFor drops it. Building one leaves it bound, but an existing one is just returned, so
  // callers bind the result. A target without depth gets no depth buffer.
  GLuint TargetFbo(const RenderTexture& rt) {
    GpuTexture& g = TextureFor(rt);
    if (g.fbo) return g.fbo;
    glGenFramebuffers(1, &g.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
    if (rt.hasDepth()) {
      glGenRenderbuffers(1, &g.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.width(), rt.height());
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log("render: render target " + std::to_string(rt.width()) + "x" + std::to_string(rt.height()) +
                               " is incomplete");
    return g.fbo;
  }

  // A frame the driver still works on holds its binned triangles (tens of megabytes on a
  // software rasteriser); the next frame may be built meanwhile, but no more than that.
  void LimitFramesInFlight() {
    // The fence marks the end of this frame's commands. With a limit of 1, ending frame 2 leaves
    // two fences, so it waits for frame 1 and returns while frame 2 may still be running. After a
    // timeout the fence is dropped all the same and the run goes on.
    inFlight_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    while (inFlight_.size() > kFramesInFlight) {
      glClientWaitSync(inFlight_.front(), GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
      glDeleteSync(inFlight_.front());
      inFlight_.pop_front();
    }
  }

  // Where the screen's picture of the last frame can be read: the window's buffer, or off
  // screen the buffer drawn into (resolved first into a plain one when multisampled).
  GLuint ScreenPicture() {
    // With a window, EndFrame has already resolved any samples into framebuffer 0.
    if (!screen_.fbo || !offscreen_) return 0;
    if (screen_.samples <= 1) return screen_.fbo;
    // Samples cannot be read directly with glReadPixels, so they are resolved on the first read
    // after a frame; further reads of that frame reuse the result.
    if (!resolved_) Resolve(ResolveTarget());
    return screen_.resolveFbo;
  }

  void Resolve(GLuint into) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    // GL requires equal source and target rectangles when resolving samples, so this cannot scale
    // as well.
    glBlitFramebuffer(0, 0, screen_.width, screen_.height, 0, 0, screen_.width, screen_.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Leaves framebuffer 0 bound for drawing and reading, so callers bind what they need next.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    resolved_ = true;
  }

  // Created on the first read, so a run that reads nothing does not pay for it. FreeScreenBuffer
  // drops it along with the main buffer, which keeps the two the same size.
  GLuint ResolveTarget() {
    if (screen_.resolveFbo) return screen_.resolveFbo;
    glGenFramebuffers(1, &screen_.resolveFbo);
    glGenRenderbuffers(1, &screen_.resolveColor);
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.resolveFbo);
    glBindRenderbuffer(GL_RENDERBUFFER, screen_.resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, screen_.width, screen_.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screen_.resolveColor);
    return screen_.resolveFbo;
  }

  // The stand-in for the screen, rebuilt when the size or sample count changes: multisampled
  // when asked, and off screen always (the window system's buffer of an off-screen context is
  // never shown, and a software driver keeps extra copies of it frame after frame). A window
  // drawn with one sample draws straight into its own buffer.
  void PrepareScreenBuffer(int width, int height, int samples) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Clamped before the comparison below: asking for 8 where the driver allows 4 is stored as 4
    // and matches the next frame, rather than rebuilding each time.
    samples = std::clamp(samples, 1, std::max(1, static_cast<int>(most)));
    if (samples == screen_.samples && width == screen_.width && height == screen_.height) return;
    FreeScreenBuffer();
    // Set after FreeScreenBuffer, which resets the whole record. Its cleared sample count of 0
    // cannot equal a clamped count, so the first frame gets past the check above.
    screen_.samples = samples;
    screen_.width = width;
    screen_.height = height;
    // fbo stays 0, which is the window's own buffer. The size and sample count are still
    // remembered, so later frames return early.
    if (samples <= 1 && !offscreen_) return;
    glGenFramebuffers(1, &screen_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.fbo);
    glGenRenderbuffers(2, screen_.buffers);
    // 0 asks for plain storage, which can be read without a resolve; GL may answer a request for 1
    // with a multisampled buffer.
    const GLsizei storedSamples = samples > 1 ? samples : 0;
    glBindRenderbuffer(GL_RENDERBUFFER, screen_.buffers[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screen_.buffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, screen_.buffers[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screen_.buffers[1]);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      Log("render: no " + std::to_string(samples) + "x multisampled screen buffer; drawing without");
      FreeScreenBuffer();
      screen_.samples = samples;  // do not try again every frame
    }
  }

  void FreeScreenBuffer() {
    if (screen_.fbo) glDeleteFramebuffers(1, &screen_.fbo);
    if (screen_.buffers[0]) glDeleteRenderbuffers(2, screen_.buffers);
    if (screen_.resolveFbo) glDeleteFramebuffers(1, &screen_.resolveFbo);
    if (screen_.resolveColor) glDeleteRenderbuffers(1, &screen_.resolveColor);
    screen_ = {};
  }

  // Makes room for at least this many quads, and at least doubles so that slow growth does not
  // refill the buffer each frame: capacity 100 asked for 101 becomes 200, or 1200 indices. Quad 1
  // gets 4, 5, 6, 4, 6, 7, two triangles sharing a diagonal. The pattern does not depend on the
  // vertices, so it is kept between draws.
  void EnsureQuadIndices(size_t quads) {
    if (quads <= quadIndexCapacity_) return;
    quadIndexCapacity_ = std::max(quads, quadIndexCapacity_ * 2);
    std::vector<uint32_t> idx;
    idx.reserve(quadIndexCapacity_ * 6);
    for (uint32_t q = 0; q < quadIndexCapacity_; ++q)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  }

  static void FreeMesh(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint b[] = {m.vbo, m.ibo};
    glDeleteBuffers(2, b);
  }
  static void FreeTexture(GpuTexture& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    glDeleteTextures(1, &t.texture);
  }

  bool software_ = false;
  std::unordered_map<uint32_t, Program> programs_;
  Program overlay_;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  GLuint instanceVbo_ = 0, particleVao_ = 0, particleVbo_ = 0, quadIbo_ = 0;
  size_t quadIndexCapacity_ = 0;
  GLuint overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0, white_ = 0;
  GLuint currentProgram_ = 0;
  // Blending, culling and depth writing as last set; -1 is unknown and forces the next call
  // through.
  int blend_ = -1, cull_ = -1, depthWrite_ = -1;
  // A copy of the values given to BeginPass, kept because programs pick them up later, at their
  // first use in the pass.
  PassUniforms pass_;
  uint64_t passSerial_ = 0;
  struct ScreenBuffer {
    GLuint fbo = 0;
    GLuint buffers[2] = {0, 0};  // colour, depth
    GLuint resolveFbo = 0, resolveColor = 0;  // off screen: the samples resolved for reading
    int width = 0, height = 0, samples = 0;
  } screen_;
  bool offscreen_;
  // Whether the samples of the last frame have been copied out. EndFrame clears it, so a picture
  // read earlier is not returned for a newer frame.
  bool resolved_ = false;
  static constexpr size_t kFramesInFlight = 1;
  static constexpr GLuint64 kFenceTimeoutNs = 1000000000;  // a second: a driver that hangs does not hang us
  std::deque<GLsync> inFlight_;  // the resolve target holds the last frame
};

}  // namespace

// Needs a current GL context. Returns null with the reason in error when Init fails; setup lives
// there rather than in the constructor so that it can report failure this way.
std::unique_ptr<RenderBackend> MakeGlesBackend(std::string& error, bool offscreen) {
  auto b = std::make_unique<GlesBackend>(offscreen);
  if (!b->Init(error)) return nullptr;
  return b;
}

}  // namespace zv
