#pragma once
// On the board a hero carries on the back: each time it shows, its parent takes the deck of
// the board in use (Modules::codeSkisUse); a code with no entry leaves it as it is.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace zv {

class Material;
class Mesh;

struct SetupMeshHoverboard {
  std::string id;
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> material;
};

class ChangeMeshHoverboard final : public Behaviour {
 public:
  std::vector<SetupMeshHoverboard> listHoverboard;

  void OnEnable() override;
};

}  // namespace zv
