/*
 * Gathers materials, meshes, nodes and clips in plain lists, then turns them into one tinygltf
 * model and a binary file. The Add methods return list positions, and because Build writes each
 * list in order, those numbers are also the final glTF indices for materials, meshes and nodes.
 * WriteGlb runs Build on a fresh model. Build passes vertex, index and key data to Packer, which
 * appends it to the model's single buffer and returns the accessor index that primitives and
 * samplers refer to.
 */
#include "gltf_builder.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace zv::gen {
namespace {

// Appends raw bytes as a new buffer view (4-byte aligned) and an accessor over it.
class Packer {
 public:
  // Creates buffer 0 up front, because Add writes there without checking. The model is held by
  // reference and must outlive the packer.
  explicit Packer(tinygltf::Model& model) : model_(model) { model_.buffers.emplace_back(); }

  template <typename T>
  int Add(const std::vector<T>& items, int componentType, int type, int components, int target) {
    // Padding goes in before the new data, not after it: three 16-bit indices take 6 bytes, so the
    // next view starts at offset 8. Without this a float view could start off a 4-byte boundary,
    // which glTF forbids.
    auto& bytes = model_.buffers[0].data;
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    std::size_t offset = bytes.size();
    std::size_t size = items.size() * sizeof(T);
    bytes.resize(offset + size);
    // An empty vector may have a null data pointer, so the copy is skipped for it.
    if (size > 0) std::memcpy(bytes.data() + offset, items.data(), size);

    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = size;
    // Zero means no target. Key times and values use it, since they are not vertex or index data.
    if (target != 0) view.target = target;
    model_.bufferViews.push_back(view);

    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(model_.bufferViews.size()) - 1;
    accessor.componentType = componentType;
    accessor.type = type;
    // The count is in elements, not in vector items, because callers pass flattened data. For
    // example, 72 floats read as VEC3 give 288 / 4 / 3 = 24.
    accessor.count = items.size() * sizeof(T) / ComponentSize(componentType) / static_cast<std::size_t>(components);
    model_.accessors.push_back(accessor);
    return static_cast<int>(model_.accessors.size()) - 1;
  }

  // Positions and key times must carry min/max.
  void SetBounds(int accessor, const std::vector<float>& flat, int components) {
    std::vector<double> lo(components, std::numeric_limits<double>::max());
    std::vector<double> hi(components, std::numeric_limits<double>::lowest());
    // The values are interleaved, so the remainder picks the component. Positions (1, 2, 3) and
    // (-1, 5, 0) give min (-1, 2, 0) and max (1, 5, 3). Empty input leaves the starting extremes
    // in place.
    for (std::size_t i = 0; i < flat.size(); ++i) {
      auto c = i % static_cast<std::size_t>(components);
      lo[c] = std::min(lo[c], static_cast<double>(flat[i]));
      hi[c] = std::max(hi[c], static_cast<double>(flat[i]));
    }
    model_.accessors[accessor].minValues = lo;
    model_.accessors[accessor].maxValues = hi;
  }

 private:
  // The default covers float and unsigned int, both four bytes. A component type of another size
  // needs its own case, or the element count in Add comes out wrong.
  static std::size_t ComponentSize(int componentType) {
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
      default: return 4;
    }
  }
  tinygltf::Model& model_;
};

// Keeps the first components values of each item and drops the rest, so a vec4 track value loses
// its w for translation and scale but keeps it for a rotation.
template <typename V>
std::vector<float> Flatten(const std::vector<V>& items, int components) {
  std::vector<float> flat;
  flat.reserve(items.size() * components);
  for (const V& v : items)
    for (int c = 0; c < components; ++c) flat.push_back(v[c]);
  return flat;
}

}  // namespace

int GltfBuilder::AddMaterial(const MaterialSpec& material) {
  materials_.push_back(material);
  return static_cast<int>(materials_.size()) - 1;
}

int GltfBuilder::AddMesh(const std::string& name, const MeshBuilder& mesh, int material) {
  meshes_.push_back({name, mesh, material});
  return static_cast<int>(meshes_.size()) - 1;
}

int GltfBuilder::AddNode(const std::string& name, int parent, glm::vec3 translation, int mesh, glm::quat rotation) {
  nodes_.push_back({name, parent, translation, rotation, mesh});
  return static_cast<int>(nodes_.size()) - 1;
}

void GltfBuilder::AddClip(const ClipSpec& clip) { clips_.push_back(clip); }

// Linear search that returns the first match, so with duplicate names the earliest node wins; -1
// means none.
int GltfBuilder::FindNode(const std::string& name) const {
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Expects an empty model, since buffer 0 and all the indices are counted from zero. Materials,
// meshes and nodes must keep their list order here, or the indices handed out earlier would point
// at the wrong entries.
void GltfBuilder::Build(tinygltf::Model& model) const {
  model.asset.version = "2.0";
  model.asset.generator = "zelvoran asset_gen";
  Packer packer(model);

  for (const MaterialSpec& spec : materials_) {
    tinygltf::Material m;
    m.name = spec.name;
    m.pbrMetallicRoughness.baseColorFactor = {spec.baseColour.r, spec.baseColour.g, spec.baseColour.b,
                                              spec.baseColour.a};
    m.pbrMetallicRoughness.metallicFactor = spec.metallic;
    m.pbrMetallicRoughness.roughnessFactor = spec.roughness;
    model.materials.push_back(m);
  }

  for (const Mesh& mesh : meshes_) {
    const MeshBuilder& d = mesh.data;
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.material = mesh.material;
    std::vector<float> pos = Flatten(d.positions(), 3);
    int posAcc = packer.Add(pos, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3, TINYGLTF_TARGET_ARRAY_BUFFER);
    packer.SetBounds(posAcc, pos, 3);
    prim.attributes["POSITION"] = posAcc;
    prim.attributes["NORMAL"] = packer.Add(Flatten(d.normals(), 3), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                           3, TINYGLTF_TARGET_ARRAY_BUFFER);
    // Colours as normalised bytes: a quarter of the size and plenty for a flat palette.
    std::vector<std::uint8_t> colours;
    // Clamping comes before the cast so that a channel above 1 cannot wrap round to a dark byte. A
    // channel of 0.5 becomes 127.5 and rounds to 128.
    for (const glm::vec4& c : d.colours())
      for (int k = 0; k < 4; ++k) colours.push_back(static_cast<std::uint8_t>(std::lround(glm::clamp(c[k], 0.0f, 1.0f) * 255.0f)));
    int colAcc = packer.Add(colours, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, 4,
                            TINYGLTF_TARGET_ARRAY_BUFFER);
    // Tells readers to divide by 255; otherwise a full channel would be read as 255 rather than 1.
    model.accessors[colAcc].normalized = true;
    prim.attributes["COLOR_0"] = colAcc;
    // With 65535 vertices the highest index is 65534. The value 65535 must stay unused, as it is
    // the primitive restart value for 16-bit indices.
    if (d.positions().size() <= 65535) {
      std::vector<std::uint16_t> small(d.indices().begin(), d.indices().end());
      prim.indices = packer.Add(small, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 1,
                                TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    } else {
      prim.indices = packer.Add(d.indices(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, 1,
                                TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    }
    tinygltf::Mesh m;
    m.name = mesh.name;
    m.primitives.push_back(prim);
    model.meshes.push_back(m);
  }

  tinygltf::Scene scene;
  scene.name = "Scene";
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& src = nodes_[i];
    tinygltf::Node n;
    n.name = src.name;
    n.mesh = src.mesh;
    // Zero translation and identity rotation are the glTF defaults, so they are left out.
    if (src.translation != glm::vec3(0.0f)) n.translation = {src.translation.x, src.translation.y, src.translation.z};
    if (src.rotation != glm::quat(1, 0, 0, 0))
      n.rotation = {src.rotation.x, src.rotation.y, src.rotation.z, src.rotation.w};
    // Nodes store their parent but glTF wants child lists, so each node scans the whole list for
    // its children. A child may therefore come before or after its parent.
    for (std::size_t c = 0; c < nodes_.size(); ++c)
      if (nodes_[c].parent == static_cast<int>(i)) n.children.push_back(static_cast<int>(c));
    model.nodes.push_back(n);
    if (src.parent < 0) scene.nodes.push_back(static_cast<int>(i));
  }
  model.scenes.push_back(scene);
  model.defaultScene = 0;

  for (const ClipSpec& clip : clips_) {
    tinygltf::Animation anim;
    anim.name = clip.name;
    // Keys are compared as exact floats, and the map lives for one clip, so sharing does not cross
    // clips.
    std::map<std::vector<float>, int> timeAccessors;  // tracks sharing key times share the accessor
    for (const TrackSpec& track : clip.tracks) {
      auto found = timeAccessors.find(track.times);
      int input;
      if (found != timeAccessors.end()) {
        input = found->second;
      } else {
        input = packer.Add(track.times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 1, 0);
        packer.SetBounds(input, track.times, 1);
        timeAccessors.emplace(track.times, input);
      }
      int components = track.property == Property::Rotation ? 4 : 3;
      int output = packer.Add(Flatten(track.values, components), TINYGLTF_COMPONENT_TYPE_FLOAT,
                              components == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, components, 0);
      tinygltf::AnimationSampler sampler;
      sampler.input = input;
      sampler.output = output;
      sampler.interpolation = track.interpolation == Interpolation::Step ? "STEP" : "LINEAR";
      anim.samplers.push_back(sampler);
      tinygltf::AnimationChannel channel;
      // Each track gets its own sampler and channel, even when the key times are shared.
      channel.sampler = static_cast<int>(anim.samplers.size()) - 1;
      channel.target_node = track.node;
      channel.target_path = track.property == Property::Translation ? "translation"
                            : track.property == Property::Rotation  ? "rotation"
                                                                    : "scale";
      anim.channels.push_back(channel);
    }
    model.animations.push_back(anim);
  }
  model.buffers[0].name = "Geometry";
}

// Serialises to memory first, so a failure there leaves any existing file untouched. error is
// written only on failure and must then be a valid pointer.
bool GltfBuilder::WriteGlb(const std::string& path, std::string* error) const {
  tinygltf::Model model;
  Build(model);
  tinygltf::TinyGLTF writer;
  std::ostringstream out;
  if (!writer.WriteGltfSceneToStream(&model, out, false, true)) {
    *error = "could not serialise " + path;
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = out.str();
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so it is caught here too.
  if (!file) {
    *error = "could not write " + path;
    return false;
  }
  return true;
}

}  // namespace zv::gen
