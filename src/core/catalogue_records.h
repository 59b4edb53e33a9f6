#pragma once
#include <string>

#include "platform/scene/game_object.h"

namespace zv {

// One mission kind of the resource registry: the icon of its dialog and banner, and the model
// of its token on the track.
struct ListMissionsClass {
  std::string icon;  // sprite name
  Ref<GameObject> model;

  ListMissionsClass() = default;
  ListMissionsClass(std::string icon_, Ref<GameObject> model_) : icon(std::move(icon_)), model(model_) {}
};

// One challenge letter: its text and the model of its token.
struct ListChallengeClass {
  std::string value;
  Ref<GameObject> model;

  ListChallengeClass() = default;
  ListChallengeClass(std::string value_, Ref<GameObject> model_) : value(std::move(value_)), model(model_) {}
};

}  // namespace zv
