#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/assets/model_data.h"

namespace zv {

struct ModelLoadResult {
  ModelData model;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// Reads a glTF 2.0 model (.glb or .gltf with its buffers) into ModelData. Malformed or missing
// files give an error naming the file and the problem, never a crash. Triangles only; several
// primitives of one mesh are merged; CUBICSPLINE clips keep their key values and play linear.
ModelLoadResult LoadModel(const std::string& path);
// The same for a file already in memory; `name` only labels errors. Binary glTF only.
ModelLoadResult LoadModelFromMemory(std::span<const std::uint8_t> glb, const std::string& name);

}  // namespace zv
