/*
 * Reads glTF models through tinygltf and converts them into plain model data. Both entry points
 * parse into a tinygltf model and pass it to Convert, which handles nodes first, then meshes, then
 * clips; clips need the finished nodes for their paths. Accessor data passes through WalkAccessor,
 * which checks the byte range before an element is read. Problems found during conversion are
 * thrown as LoadError and caught in Convert, so callers get an error string and an empty model in
 * place of a half-filled one.
 */
#include "platform/assets/model_loader.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace zv {

int ModelData::FindNode(const std::string& name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

const ClipData* ModelData::FindClip(const std::string& name) const {
  for (const ClipData& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

// Climbs from the node to its root, putting each parent's name in front: Chest, then Spine/Chest,
// then Hips/Spine/Chest. A root's parent of -1 ends the climb, and an out-of-range index gives an
// empty string. Nothing here stops a loop, so the parent links must be acyclic.
std::string ModelData::NodePath(int node) const {
  std::string path;
  for (int n = node; n >= 0 && n < static_cast<int>(nodes.size()); n = nodes[n].parent)
    path = path.empty() ? nodes[n].name : nodes[n].name + "/" + path;
  return path;
}

namespace {

// Failures inside the conversion; caught at the top and turned into the result's error.
struct LoadError {
  std::string message;
};

[[noreturn]] void Fail(std::string message) { throw LoadError{std::move(message)}; }

// Converts one stored number to float. Multi-byte values are copied with memcpy because the
// pointer may be unaligned for their type. Normalized bytes and shorts are scaled to 0..1 when
// unsigned and -1..1 when signed.
float ReadComponent(const std::uint8_t* p, int componentType, bool normalized) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float v;
      std::memcpy(&v, p, 4);
      return v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : *p;
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      auto v = static_cast<float>(static_cast<std::int8_t>(*p));
      // The signed range has one extra negative value: -128 / 127 is about -1.008, so it is
      // clamped to -1.
      return normalized ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0f, -1.0f) : static_cast<float>(v);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return static_cast<float>(v);
    }
    default: Fail("unsupported accessor component type " + std::to_string(componentType));
  }
}

// Checks an accessor's bytes lie inside its view and buffer, then calls `visit(element, data)`
// for each element with a pointer to its first component.
template <typename Visit>
void WalkAccessor(const tinygltf::Model& m, int index, const char* what, Visit visit, int* components = nullptr,
                  int* componentType = nullptr) {
  if (index < 0 || index >= static_cast<int>(m.accessors.size())) Fail(std::string(what) + ": no such accessor");
  const tinygltf::Accessor& a = m.accessors[index];
  if (a.sparse.isSparse) Fail(std::string(what) + ": sparse accessors are not supported");
  if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size()))
    Fail(std::string(what) + ": accessor has no buffer view");
  const tinygltf::BufferView& view = m.bufferViews[a.bufferView];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size()))
    Fail(std::string(what) + ": buffer view points at no buffer");
  const std::vector<unsigned char>& data = m.buffers[view.buffer].data;
  const int count = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  if (count <= 0 || size <= 0) Fail(std::string(what) + ": accessor has an unknown type");
  const std::size_t element = static_cast<std::size_t>(count) * static_cast<std::size_t>(size);
  const std::size_t stride = view.byteStride != 0 ? view.byteStride : element;
  const std::size_t start = view.byteOffset + a.byteOffset;
  const std::size_t viewEnd = view.byteOffset + view.byteLength;
  // An empty accessor skips the check, since count - 1 would wrap around. The last element counts
  // with its own size rather than a full stride: three 12-byte elements at stride 16 need 2 * 16 +
  // 12 = 44 bytes, not 48. A stride below the element size is refused, as elements would overlap.
  if (a.count > 0) {
    const std::size_t last = start + stride * (a.count - 1) + element;
    if (stride < element || last > viewEnd || viewEnd > data.size())
      Fail(std::string(what) + ": accessor reads past the end of its buffer");
  }
  // Set before the first visit because the visitor in ReadVectors reads the component count while
  // the walk is still running.
  if (components) *components = count;
  if (componentType) *componentType = a.componentType;
  for (std::size_t i = 0; i < a.count; ++i) visit(i, data.data() + start + stride * i, size);
}

// Reads float-ish data: each element widened to `want` components (missing ones from `fill`).
std::vector<glm::vec4> ReadVectors(const tinygltf::Model& m, int index, const char* what, int minComponents,
                                   glm::vec4 fill = glm::vec4(0.0f)) {
  std::vector<glm::vec4> out;
  const tinygltf::Accessor* a = index >= 0 && index < static_cast<int>(m.accessors.size()) ? &m.accessors[index] : nullptr;
  const bool normalized = a ? a->normalized : false;
  const int type = a ? a->componentType : 0;
  int components = 0;
  WalkAccessor(m, index, what, [&](std::size_t, const std::uint8_t* p, int size) {
    glm::vec4 v = fill;
    // Components the file lacks keep the fill value, so an RGB colour read with a fill of 1 gets
    // alpha 1. The cap at four keeps writes inside the vec4 when an element has more, such as the
    // 16 of a mat4, which is refused after the walk.
    for (int c = 0; c < components && c < 4; ++c) v[c] = ReadComponent(p + c * size, type, normalized);
    out.push_back(v);
  }, &components);
  if (components < minComponents || components > 4)
    Fail(std::string(what) + ": expected at least " + std::to_string(minComponents) + " components, got " +
         std::to_string(components));
  return out;
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& m, int index) {
  std::vector<std::uint32_t> out;
  int components = 0, type = 0;
  WalkAccessor(m, index, "indices", [&](std::size_t, const std::uint8_t* p, int) {
    // Indices are read as integers instead of through ReadComponent, because a float can't hold
    // every whole number above 16777216.
    switch (m.accessors[index].componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out.push_back(*p); break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        out.push_back(v);
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        out.push_back(v);
        break;
      }
      default: Fail("indices: must be unsigned byte, short or int");
    }
  }, &components, &type);
  if (components != 1) Fail("indices: must be scalars");
  return out;
}

// Area-weighted vertex normals for files that carry none.
std::vector<glm::vec3> ComputeNormals(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices) {
  // The cross product's length is twice the triangle's area, so adding it unscaled gives larger
  // triangles more weight. Indices must already be in range; ConvertMesh checks them before
  // calling.
  std::vector<glm::vec3> normals(positions.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const glm::vec3& a = positions[indices[i]];
    glm::vec3 n = glm::cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
    for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
  }
  // A vertex with no triangles, or whose contributions cancel out, has a zero sum that can't be
  // normalized and gets straight up instead.
  for (glm::vec3& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
  return normals;
}

// Merges all primitives of a mesh into one set of arrays. Each primitive is read and checked on
// its own, then appended, so after every round the position, normal and colour arrays have equal
// lengths, and uvs either match them or stay empty.
MeshData ConvertMesh(const tinygltf::Model& m, const tinygltf::Mesh& mesh) {
  MeshData out;
  out.name = mesh.name;
  std::vector<glm::vec4> primitiveColours;
  bool anyUvs = false;
  // Settled before the merge, so that a primitive without uvs is padded even when the first one
  // with uvs comes later.
  for (const tinygltf::Primitive& prim : mesh.primitives)
    anyUvs = anyUvs || prim.attributes.count("TEXCOORD_0") != 0;

  for (const tinygltf::Primitive& prim : mesh.primitives) {
    // A mode of -1 is accepted as the unset value, for which glTF's default is triangles.
    if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES)
      Fail("mesh '" + mesh.name + "': only triangle lists are supported");
    auto position = prim.attributes.find("POSITION");
    if (position == prim.attributes.end()) Fail("mesh '" + mesh.name + "': primitive without POSITION");
    std::vector<glm::vec4> pos = ReadVectors(m, position->second, "POSITION", 3);
    // Each primitive's indices start at 0, so they are shifted by the vertices already merged:
    // after a 24-vertex primitive, index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    const auto count = static_cast<std::uint32_t>(pos.size());

    std::vector<std::uint32_t> indices;
    if (prim.indices >= 0) {
      indices = ReadIndices(m, prim.indices);
    } else {
      for (std::uint32_t i = 0; i < count; ++i) indices.push_back(i);
    }
    if (indices.size() % 3 != 0) Fail("mesh '" + mesh.name + "': index count is not a multiple of 3");
    // Checked against this primitive's own count, before the shift; afterwards a bad index could
    // land on another primitive's vertex. ComputeNormals below also depends on it.
    for (std::uint32_t i : indices)
      if (i >= count) Fail("mesh '" + mesh.name + "': index " + std::to_string(i) + " out of range");

    std::vector<glm::vec3> local;
    for (const glm::vec4& p : pos) local.emplace_back(p);
    std::vector<glm::vec3> normals;
    if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
      for (const glm::vec4& n : ReadVectors(m, it->second, "NORMAL", 3)) normals.emplace_back(n);
      if (normals.size() != count) Fail("mesh '" + mesh.name + "': NORMAL count differs from POSITION");
    } else {
      normals = ComputeNormals(local, indices);
    }
    std::vector<glm::vec4> colours(count, glm::vec4(1.0f));
    if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end()) {
      colours = ReadVectors(m, it->second, "COLOR_0", 3, glm::vec4(1.0f));
      if (colours.size() != count) Fail("mesh '" + mesh.name + "': COLOR_0 count differs from POSITION");
    }
    std::vector<glm::vec2> uvs;
    if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end()) {
      for (const glm::vec4& uv : ReadVectors(m, it->second, "TEXCOORD_0", 2)) uvs.emplace_back(uv);
      if (uvs.size() != count) Fail("mesh '" + mesh.name + "': TEXCOORD_0 count differs from POSITION");
    } else if (anyUvs) {
      uvs.assign(count, glm::vec2(0.0f));  // keep the merged arrays aligned
    }

    glm::vec4 materialColour(1.0f);
    // A primitive without a valid material counts as white. Metallic and roughness are single
    // values per mesh, so the last primitive with a material decides them.
    if (prim.material >= 0 && prim.material < static_cast<int>(m.materials.size())) {
      const auto& pbr = m.materials[prim.material].pbrMetallicRoughness;
      for (int c = 0; c < 4 && c < static_cast<int>(pbr.baseColorFactor.size()); ++c)
        materialColour[c] = static_cast<float>(pbr.baseColorFactor[c]);
      out.metallic = static_cast<float>(pbr.metallicFactor);
      out.roughness = static_cast<float>(pbr.roughnessFactor);
    }
    primitiveColours.insert(primitiveColours.end(), count, materialColour);

    out.positions.insert(out.positions.end(), local.begin(), local.end());
    out.normals.insert(out.normals.end(), normals.begin(), normals.end());
    out.colours.insert(out.colours.end(), colours.begin(), colours.end());
    out.uvs.insert(out.uvs.end(), uvs.begin(), uvs.end());
    for (std::uint32_t i : indices) out.indices.push_back(base + i);
  }
  // One base colour per mesh: when merged primitives disagree, bake theirs into the vertices.
  bool uniform = std::all_of(primitiveColours.begin(), primitiveColours.end(),
                             [&](const glm::vec4& c) { return c == primitiveColours.front(); });
  // all_of is true for an empty list, so a mesh without vertices arrives here and must not call
  // front.
  if (uniform) {
    if (!primitiveColours.empty()) out.baseColour = primitiveColours.front();
  } else {
    // A vertex colour of 0.5 under a material colour of 0.8 is stored as 0.4. The base colour
    // stays white here, so the material isn't applied twice.
    for (std::size_t i = 0; i < out.colours.size(); ++i) out.colours[i] *= primitiveColours[i];
  }
  return out;
}

// Keeps nodes at their file indices, so child, scene and channel references carry over as they
// are. The first pass fills in names and transforms, the second links parents and children, and
// only then are loops and roots looked at.
void ConvertNodes(const tinygltf::Model& m, ModelData& out) {
  const int count = static_cast<int>(m.nodes.size());
  out.nodes.resize(m.nodes.size());
  for (int i = 0; i < count; ++i) {
    const tinygltf::Node& src = m.nodes[i];
    NodeData& node = out.nodes[i];
    node.name = src.name.empty() ? "Node" + std::to_string(i) : src.name;
    if (src.mesh >= static_cast<int>(m.meshes.size())) Fail("node '" + node.name + "': no such mesh");
    node.mesh = src.mesh;
    if (src.matrix.size() == 16) {
      glm::mat4 matrix;
      // Both sides are column by column: element 12 goes to column 3, row 0, the x translation.
      for (int k = 0; k < 16; ++k) matrix[k / 4][k % 4] = static_cast<float>(src.matrix[k]);
      glm::vec3 skew;
      glm::vec4 perspective;
      glm::decompose(matrix, node.scale, node.rotation, node.translation, skew, perspective);
    } else {
      if (src.translation.size() == 3)
        node.translation = glm::vec3(src.translation[0], src.translation[1], src.translation[2]);
      // The file stores x, y, z, w, while this glm constructor takes w first.
      if (src.rotation.size() == 4)
        node.rotation = glm::quat(static_cast<float>(src.rotation[3]), static_cast<float>(src.rotation[0]),
                                  static_cast<float>(src.rotation[1]), static_cast<float>(src.rotation[2]));
      if (src.scale.size() == 3) node.scale = glm::vec3(src.scale[0], src.scale[1], src.scale[2]);
    }
  }
  for (int i = 0; i < count; ++i) {
    for (int child : m.nodes[i].children) {
      if (child < 0 || child >= count) Fail("node '" + out.nodes[i].name + "': child index out of range");
      // A set parent means the child was already claimed, which also catches a child listed twice
      // by the same node.
      if (out.nodes[child].parent != -1 || child == i) Fail("node '" + out.nodes[child].name + "' has two parents");
      out.nodes[child].parent = i;
      out.nodes[i].children.push_back(child);
    }
  }
  // With one parent each, a loop is the only way a walk up never reaches a root.
  for (int i = 0; i < count; ++i) {
    // A loop-free climb through count nodes has at most count - 1 steps. With two nodes that are
    // each other's parent, the third step exceeds the count and fails. This must pass before
    // NodePath is used, which would otherwise not end.
    int steps = 0;
    for (int n = out.nodes[i].parent; n >= 0; n = out.nodes[n].parent)
      if (++steps > count) Fail("node '" + out.nodes[i].name + "' is its own ancestor");
  }
  // No default scene selects scene 0. If the chosen scene doesn't exist, the roots are all nodes
  // without a parent.
  int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
  if (scene < static_cast<int>(m.scenes.size())) {
    for (int root : m.scenes[scene].nodes) {
      if (root < 0 || root >= count) Fail("scene root index out of range");
      out.roots.push_back(root);
    }
  } else {
    for (int i = 0; i < count; ++i)
      if (out.nodes[i].parent < 0) out.roots.push_back(i);
  }
}

// Turns each animation into a clip, with one channel per supported target. An animation that
// drives nothing supported still yields a clip, with no channels and length 0, so clip indices
// match the file.
void ConvertClips(const tinygltf::Model& m, ModelData& out) {
  for (std::size_t a = 0; a < m.animations.size(); ++a) {
    const tinygltf::Animation& anim = m.animations[a];
    ClipData clip;
    clip.name = anim.name.empty() ? "Clip" + std::to_string(a) : anim.name;
    const std::string where = "clip '" + clip.name + "'";
    for (const tinygltf::AnimationChannel& ch : anim.channels) {
      ChannelData channel;
      if (ch.target_path == "translation") channel.property = ChannelProperty::Translation;
      else if (ch.target_path == "rotation") channel.property = ChannelProperty::Rotation;
      else if (ch.target_path == "scale") channel.property = ChannelProperty::Scale;
      else continue;  // morph weights: nothing of ours uses them
      if (ch.target_node < 0 || ch.target_node >= static_cast<int>(out.nodes.size()))
        Fail(where + ": channel targets no node");
      if (ch.sampler < 0 || ch.sampler >= static_cast<int>(anim.samplers.size())) Fail(where + ": no such sampler");
      const tinygltf::AnimationSampler& sampler = anim.samplers[ch.sampler];
      channel.node = ch.target_node;
      channel.nodePath = out.NodePath(ch.target_node);
      for (const glm::vec4& t : ReadVectors(m, sampler.input, "animation input", 1)) channel.times.push_back(t.x);
      const bool rotation = channel.property == ChannelProperty::Rotation;
      std::vector<glm::vec4> values = ReadVectors(m, sampler.output, "animation output", rotation ? 4 : 3);
      if (sampler.interpolation == "CUBICSPLINE") {
        // Keys come as (in-tangent, value, out-tangent): keep the values.
        if (values.size() != channel.times.size() * 3) Fail(where + ": cubic key count mismatch");
        // Key k's value sits at 3k + 1, so key 2 comes from entry 7. Interpolation keeps its
        // default, Linear.
        for (std::size_t k = 0; k < channel.times.size(); ++k) channel.values.push_back(values[k * 3 + 1]);
      } else {
        if (values.size() != channel.times.size()) Fail(where + ": key times and values differ in count");
        channel.values = std::move(values);
        channel.interpolation =
            sampler.interpolation == "STEP" ? ChannelInterpolation::Step : ChannelInterpolation::Linear;
      }
      if (channel.times.empty()) Fail(where + ": channel without keys");
      // Equal neighbouring times pass, as is_sorted only refuses a decrease.
      if (channel.times.front() < 0.0f || !std::is_sorted(channel.times.begin(), channel.times.end()))
        Fail(where + ": key times must be ascending and not negative");
      clip.length = std::max(clip.length, channel.times.back());
      clip.channels.push_back(std::move(channel));
    }
    out.clips.push_back(std::move(clip));
  }
}

bool IgnoreImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;  // our models are vertex coloured; textures are not part of ModelData
}

// Every error starts with the name given, and the parser's message replaces the general one when
// there is one. Only LoadError is caught; other exceptions, such as bad_alloc, pass through.
ModelLoadResult Convert(bool parsed, const tinygltf::Model& model, const std::string& err, const std::string& name) {
  ModelLoadResult result;
  if (!parsed) {
    result.error = name + ": " + (err.empty() ? "not a valid glTF file" : err);
    return result;
  }
  try {
    ConvertNodes(model, result.model);
    for (const tinygltf::Mesh& mesh : model.meshes) result.model.meshes.push_back(ConvertMesh(model, mesh));
    ConvertClips(model, result.model);
  } catch (const LoadError& e) {
    result = ModelLoadResult{};
    result.error = name + ": " + e.message;
  }
  return result;
}

}  // namespace

ModelLoadResult LoadModel(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {{}, path + ": file not found"};
  // Zeroed so that a file shorter than four bytes compares as not binary and goes to the text
  // parser.
  char magic[4] = {};
  std::ifstream(path, std::ios::binary).read(magic, 4);
  tinygltf::TinyGLTF loader;
  // Installed before parsing so that image data is accepted without being decoded.
  loader.SetImageLoader(IgnoreImages, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  const bool binary = std::memcmp(magic, "glTF", 4) == 0;
  const bool parsed =
      binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path) : loader.LoadASCIIFromFile(&model, &err, &warn, path);
  return Convert(parsed, model, err, path);
}

ModelLoadResult LoadModelFromMemory(std::span<const std::uint8_t> glb, const std::string& name) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(IgnoreImages, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  const bool parsed = loader.LoadBinaryFromMemory(&model, &err, &warn, glb.data(), static_cast<unsigned>(glb.size()));
  return Convert(parsed, model, err, name);
}

}  // namespace zv
