/*
 * Turns a world's live components into sorted draw calls for a backend, and counts them. Render
 * either runs RenderFrame or only marks the counts stale, in which case stats runs it later.
 * RenderFrame orders the cameras and passes each to RenderCamera, which has Collect fill items_
 * and models_, groups the items into commands_ and instances_, then submits those and the
 * particles. These vectors are scratch space refilled for each camera, so indices into them hold
 * only within one RenderCamera call.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "platform/window/window.h"

namespace zv {

namespace {

Renderer* g_active = nullptr;

// The registries are shared by the whole process, so each loop over one must drop components of
// other worlds. A component without an object fails too.
bool InWorld(const Component* c, const World& world) {
  const GameObject* go = c->gameObject();
  return go && &go->world() == &world;
}

// Planes of the view volume (normals inwards) from a projection x view matrix.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  // glm indexes column first, so r0 to r3 gather the rows. A visible point has -w <= x <= w in
  // clip space, which makes r3 + r0 and r3 - r0 the two x planes; y and z follow alike.
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<glm::vec4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  // With unit normals, the plane equation gives a distance in world units, which Collect compares
  // with a radius.
  for (auto& q : p) q /= glm::length(glm::vec3(q));
  return p;
}

}  // namespace

Renderer::Renderer(Engine& engine, RendererOptions options)
    : engine_(engine), options_(options), screen_(options.screenWidth, options.screenHeight) {
  RenderBackendKind kind = options_.backend;
  const bool haveWindow = options_.window && options_.window->isOpen();
  if (kind == RenderBackendKind::Auto) kind = haveWindow ? RenderBackendKind::Gles : RenderBackendKind::Headless;
  if (kind == RenderBackendKind::Gles) {
    // The GLES backend works on the context current on this thread, so this must precede its
    // creation.
    if (options_.window) options_.window->MakeCurrent();
    backend_ = MakeGlesBackend(backendError_, options_.window && options_.window->isOffscreen());
  }
  // Covers both the headless choice and a failed GLES start. From here on backend_ is set, and the
  // other methods use it without a check.
  if (!backend_) backend_ = MakeNullBackend();
  skyDome_ = Mesh::Sphere(1.0f, 24, 12);
  // Kept so that the destructor can hand the active role back.
  previous_ = g_active;
  g_active = this;
}

Renderer::~Renderer() {
  if (g_active == this) g_active = previous_;
}

Renderer* Renderer::Active() { return g_active; }

bool Renderer::hasPictures() const { return backend_->hasPictures(); }
bool Renderer::rasterisesInSoftware() const { return backend_->rasterisesInSoftware(); }
void Renderer::BindScreenForReading() { backend_->BindScreenForReading(); }
std::string Renderer::backendName() const { return backend_->name(); }

// An open window's drawable size wins; screen_ counts only without one.
glm::ivec2 Renderer::screenSize() const {
  if (options_.window && options_.window->isOpen())
    return {options_.window->drawableWidth(), options_.window->drawableHeight()};
  return screen_;
}

void Renderer::SetScreenSize(int width, int height) { screen_ = {std::max(1, width), std::max(1, height)}; }

void Renderer::Animate() {
  const float dt = engine_.time().deltaTime();
  for (ParticleSystem* ps : RenderRegistry<ParticleSystem>::Items())
    if (InWorld(ps, engine_.world()) && ps->isActive()) ps->Simulate(dt);
}

bool Renderer::countsOnDemand() const { return options_.countOnDemand && !backend_->hasPictures(); }

// RenderFrame clears the stale flag, so repeated calls between frames cost one pass. That late
// pass also runs onOverlay, outside Render.
const RenderStats& Renderer::stats() {
  if (countsStale_) RenderFrame();
  return stats_;
}

void Renderer::Render() {
  if (countsOnDemand()) {
    // RenderFrame, which normally empties the overlay, is skipped here; without this, UI quads
    // would pile up frame after frame.
    overlay_.Clear();
    countsStale_ = true;
    return;
  }
  RenderFrame();
  if (onFrameDrawn && backend_->hasPictures()) onFrameDrawn();
  if (options_.autoPresent) Present();
}

void Renderer::Present() {
  if (options_.window && backend_->hasPictures()) options_.window->SwapBuffers();
}

void Renderer::RenderFrame() {
  countsStale_ = false;
  stats_ = {};
  const glm::ivec2 screen = screenSize();
  // Must come before RenderCamera asks the cameras for their projection and pixel rectangle.
  Camera::SetScreenSize(screen.x, screen.y);
  backend_->BeginFrame(screen.x, screen.y);

  std::vector<Camera*> cameras;
  for (Camera* c : RenderRegistry<Camera>::Items())
    if (InWorld(c, engine_.world()) && c->isActive()) cameras.push_back(c);
  // Cameras drawing into textures go first, so the screen can show their pictures this frame.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    if (ta != tb) return ta;
    // Lower depth draws earlier; the stable sort keeps registry order between equals.
    return a->depth < b->depth;
  });
  for (Camera* c : cameras) RenderCamera(*c);

  // The callback adds to whatever UI code has already queued, so it has to run before the empty
  // test.
  if (onOverlay) onOverlay(overlay_);
  if (!overlay_.empty()) {
    backend_->DrawOverlay(overlay_, screen.x, screen.y);
    stats_.overlayBatches = static_cast<int>(overlay_.batches().size());
    stats_.drawCalls += stats_.overlayBatches;
    stats_.triangles += static_cast<int>(overlay_.indices().size() / 3);
  }
  overlay_.Clear();
  backend_->EndFrame();
}

void Renderer::RenderCamera(Camera& camera) {
  ++stats_.cameras;
  const RenderSettings& rs = RenderSettings::Active();
  const glm::mat4 view = camera.worldToCameraMatrix();
  const glm::mat4 proj = camera.projectionMatrix();

  PassUniforms u;
  u.view = view;
  u.projection = proj;
  u.cameraPosition = camera.transform()->position();
  u.ambient = glm::vec3(rs.ambientLight);
  // The first active light in registry order is used. Removing an entry moves the last one into
  // its place, so the first can change. With no light, lightColor stays zero and ambient remains.
  for (Light* l : RenderRegistry<Light>::Items()) {
    if (!InWorld(l, engine_.world()) || !l->isActive()) continue;
    u.lightDirection = l->direction();
    u.lightColor = glm::vec3(l->color) * l->intensity;
    break;
  }
  u.fog = rs.fog;
  u.fogColor = glm::vec3(rs.fogColor);
  u.fogStart = rs.fogStartDistance;
  u.fogEnd = rs.fogEndDistance;
  u.bend = rs.bend.active();
  u.bendParams = {rs.bend.bendX, rs.bend.bendY, rs.bend.biasX, rs.bend.biasY};
  u.bendScale = rs.bend.scale;

  backend_->BeginPass(camera.targetTexture.get(), camera.pixelRect(), camera.clearFlags, camera.backgroundColor, u);

  instances_.clear();
  const bool sky = camera.clearFlags == CameraClear::Skybox && rs.skybox;
  if (sky) {
    // A dome around the eye, inside the far plane, turned by the material's rotation.
    const float radius = camera.farClipPlane * 0.5f;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), u.cameraPosition);
    m = glm::rotate(m, glm::radians(rs.skybox->GetFloat("_Rotation")), glm::vec3(0, 1, 0));
    // The dome must be the first matrix pushed, because drawSky refers to instance 0.
    instances_.push_back(glm::scale(m, glm::vec3(radius)));
  }

  Collect(camera, view, proj * view);

  // Opaque: like draws share one instanced call; the calls go front to back.
  auto opaqueEnd = std::partition(items_.begin(), items_.end(), [](const Item& i) {
    return !i.material->isTransparent() && !i.material->isBlended();
  });
  const auto key = [](const Item& i) {
    // Items with equal keys differ only in model matrix and depth, so one instanced call can draw
    // them.
    return std::make_tuple(i.queue, i.material->id(), i.mesh->id(), i.sub.firstIndex, i.sub.indexCount);
  };
  std::sort(items_.begin(), opaqueEnd, [&](const Item& a, const Item& b) {
    const auto ka = key(a), kb = key(b);
    return ka != kb ? ka < kb : a.depth < b.depth;
  });
  std::vector<Group> groups;
  const size_t nOpaque = static_cast<size_t>(opaqueEnd - items_.begin());
  // Each pass takes one run of equal keys. For keys A A B with instancing on, the groups are {0,
  // 2} and {2, 1}; without instancing every item forms its own group.
  for (size_t i = 0; i < nOpaque;) {
    size_t j = i + 1;
    if (items_[i].material->enableInstancing)
      while (j < nOpaque && key(items_[j]) == key(items_[i])) ++j;
    groups.push_back({i, j - i, items_[i].depth});  // sorted by depth inside: first is nearest
    i = j;
  }
  std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
    const int qa = items_[a.first].queue, qb = items_[b.first].queue;
    return qa != qb ? qa < qb : a.depth < b.depth;
  });

  // Taken before the blended groups are appended, to mark where the sky belongs in the command
  // list.
  const size_t opaqueGroups = groups.size();

  // Blended: back to front, merging neighbours that happen to match.
  std::sort(opaqueEnd, items_.end(), [](const Item& a, const Item& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.depth > b.depth;
  });
  for (size_t i = nOpaque; i < items_.size();) {
    size_t j = i + 1;
    // Only direct neighbours merge, which preserves the depth order. Items A, A, B, A from far to
    // near become three groups, not two.
    if (items_[i].material->enableInstancing)
      while (j < items_.size() && key(items_[j]) == key(items_[i])) ++j;
    groups.push_back({i, j - i, items_[i].depth});
    i = j;
  }

  // Opaque, sky, blended: build the commands and their instance matrices in draw order.
  commands_.clear();
  for (const Group& g : groups) {
    const Item& first = items_[g.first];
    DrawCommand c;
    c.mesh = first.mesh;
    c.subMesh = first.sub;
    c.material = first.material;
    // With a sky, groups of 3 and 2 items start at 1 and 4; without one, at 0 and 3.
    c.firstInstance = static_cast<uint32_t>(instances_.size());
    c.instanceCount = static_cast<uint32_t>(g.count);
    // Sub-meshes of one renderer share an entry in models_, but each item needs its own copy here
    // because a call reads consecutive matrices.
    for (size_t k = 0; k < g.count; ++k) instances_.push_back(models_[items_[g.first + k].model]);
    commands_.push_back(c);
  }
  backend_->SetInstances(instances_);
  // The sky goes after the opaque world, on the far plane under the depth test, so it
  // fills only the pixels the world left: most of a frame is not shaded twice.
  auto drawSky = [&] {
    backend_->DrawSky(*skyDome_, *rs.skybox, 0);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(skyDome_->triangleCount());
  };
  for (size_t i = 0; i < commands_.size(); ++i) {
    if (sky && i == opaqueGroups) drawSky();
    const DrawCommand& c = commands_[i];
    backend_->Draw(c);
    ++stats_.drawCalls;
    if (c.instanceCount > 1) ++stats_.instancedDraws;
    // A sub-mesh of 36 indices drawn 5 times counts 12 x 5 = 60 triangles.
    stats_.triangles += static_cast<int>(c.subMesh.indexCount / 3 * c.instanceCount);
  }
  // With no blended commands the loop ends before i reaches opaqueGroups, so the sky is drawn
  // here. This also covers an empty scene, where both are 0.
  if (sky && opaqueGroups == commands_.size()) drawSky();
  DrawParticles(camera, view);
}

// Fills items_ with one entry per drawable sub-mesh of each renderer that passes the frustum test.
// The view matrix supplies sorting depths, the combined matrix the planes.
void Renderer::Collect(const Camera& camera, const glm::mat4& view, const glm::mat4& viewProjection) {
  items_.clear();
  models_.clear();
  const auto planes = FrustumPlanes(viewProjection);
  const CurvedWorld& bend = RenderSettings::Active().bend;
  const bool bent = bend.active();
  for (MeshRenderer* r : RenderRegistry<MeshRenderer>::Items()) {
    // InWorld has to precede the layer test, since it rejects a null object before gameObject() is
    // dereferenced.
    if (!r->isVisible() || !InWorld(r, engine_.world()) || !camera.SeesLayer(r->gameObject()->layer())) continue;
    const glm::mat4& model = r->transform()->localToWorldMatrix();
    const Bounds b = r->mesh->bounds().Transformed(model);
    // The camera looks down negative z in view space, so a centre at z = -10 gets depth 10.
    const float depth = -(view * glm::vec4(b.center, 1.0f)).z;
    float radius = glm::length(b.extents);
    // Bent geometry is drawn away from where it is: widen the test by the largest shift.
    if (bent) radius += glm::length(bend.Offset(std::max(depth + radius, 0.0f)));
    bool outside = false;
    for (const auto& p : planes) {
      // The bounding sphere is dropped only when wholly behind a plane: with radius 2, a distance
      // of -1.5 stays and -2.5 goes.
      if (glm::dot(glm::vec3(p), b.center) + p.w < -radius) {
        outside = true;
        break;
      }
    }
    if (outside) {
      ++stats_.renderersCulled;
      continue;
    }
    // Both counters add up over cameras, so a renderer seen by two of them counts twice.
    ++stats_.renderersDrawn;
    const auto modelIndex = static_cast<uint32_t>(models_.size());
    models_.push_back(model);
    const int subs = r->mesh->subMeshCount();
    for (int s = 0; s < subs; ++s) {
      // Surplus sub-meshes reuse the last material: four sub-meshes with two materials take 0, 1,
      // 1, 1.
      const size_t mi = std::min(static_cast<size_t>(s), r->materials.size() - 1);
      const Material* mat = r->materials[mi].get();
      if (!mat) continue;
      const SubMesh sm = r->mesh->subMesh(s);
      if (sm.indexCount == 0) continue;
      items_.push_back({r->mesh.get(), sm, mat, modelIndex, depth, mat->renderQueue()});
    }
  }
}

void Renderer::DrawParticles(const Camera& camera, const glm::mat4& view) {
  const glm::quat rot = camera.transform()->rotation();
  // Spanning the quads with the camera's own axes turns them to face it.
  const glm::vec3 right = rot * glm::vec3(1, 0, 0), up = rot * glm::vec3(0, 1, 0);
  std::vector<std::pair<float, ParticleSystem*>> systems;
  for (ParticleSystem* ps : RenderRegistry<ParticleSystem>::Items()) {
    if (!InWorld(ps, engine_.world()) || !ps->isActive() || !ps->material || ps->particleCount() == 0) continue;
    if (!camera.SeesLayer(ps->gameObject()->layer())) continue;
    const float d = -(view * glm::vec4(ps->transform()->position(), 1.0f)).z;
    systems.emplace_back(d, ps);
  }
  // Whole systems are sorted far to near by their object's position; particles inside one keep
  // their stored order.
  std::sort(systems.begin(), systems.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [d, ps] : systems) {
    particleQuads_.clear();
    // World-space particles already hold world positions, so applying the object's matrix would
    // move them twice.
    const glm::mat4 toWorld = ps->worldSpace ? glm::mat4(1.0f) : ps->transform()->localToWorldMatrix();
    for (const Particle& p : ps->particles()) {
      const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      const glm::vec4 color = glm::mix(p.color, ps->endColor, t);
      // Half the side length: size 0.5 with endSizeFactor 0 at half its life gives 0.5 x 0.5 x 0.5
      // = 0.125.
      const float half = 0.5f * p.size * glm::mix(1.0f, ps->endSizeFactor, t);
      const glm::vec3 c = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
      const glm::vec3 r = right * half, u = up * half;
      particleQuads_.push_back({c - r - u, {0, 0}, color});
      particleQuads_.push_back({c + r - u, {1, 0}, color});
      particleQuads_.push_back({c + r + u, {1, 1}, color});
      particleQuads_.push_back({c - r + u, {0, 1}, color});
    }
    // Submitted inside the loop because the next system clears and reuses particleQuads_.
    backend_->DrawParticles(particleQuads_, *ps->material);
    ++stats_.drawCalls;
    stats_.particles += ps->particleCount();
    stats_.triangles += ps->particleCount() * 2;
  }
}

std::vector<uint8_t> Renderer::ReadPixels(const RenderTexture* target, const glm::ivec4& rect) {
  return backend_->ReadPixels(target, rect);
}

std::vector<uint8_t> Renderer::ReadScreen() {
  // Uses the size at the time of the call, not the one the last frame was drawn with.
  const glm::ivec2 s = screenSize();
  return backend_->ReadPixels(nullptr, {0, 0, s.x, s.y});
}

}  // namespace zv
