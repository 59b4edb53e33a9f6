// The parsing of the accepted mission and challenge records at every run's start, and their
// in-run banners.
#include "core/modules.h"
#include "missions/goal_records.h"
#include "platform/device/random.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

constexpr glm::vec4 kLetterCollected{1.0f, 0.92f, 0.016f, 1.0f};
constexpr glm::vec4 kLetterToCollect{0.0f, 40.0f / 255.0f, 70.0f / 255.0f, 1.0f};

// The field, or "" when the record is shorter (a stale saved record must parse harmlessly).
std::string FieldOf(const std::vector<std::string>& fields, size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

}  // namespace

// With no accepted mission the earlier values stay as they are, so callers must look at
// dataMissionsUse first. For "7;a;1;10;0;500" this sets kind 1, 10 tokens to collect, reward kind
// 0 and amount 500, and the run's count starts again at zero.
void Modules::ResetMissions() {
  if (dataMissionsUse.empty()) return;
  const std::vector<std::string> f = SplitRecord(dataMissionsUse);
  indexItemMissions = IntParseFast(FieldOf(f, 2));
  totalItemMissions = IntParseFast(FieldOf(f, 3));
  indexBonusMissions = IntParseFast(FieldOf(f, 4));
  totalBonusMissions = IntParseFast(FieldOf(f, 5));
  runItemMissions = 0;
}

void Modules::ResetChallenge() {
  if (dataChallengeUse.empty()) return;
  listTextRequire.clear();
  listTextColect.clear();
  const std::vector<std::string> f = SplitRecord(dataChallengeUse);
  // One entry per character: "CAT" becomes "C", "A", "T", in the order they are shown.
  for (const char c : FieldOf(f, 2)) listTextRequire.emplace_back(1, c);
  indexBonusChallenge = IntParseFast(FieldOf(f, 3));
  const std::vector<std::string> range = SplitRecord(FieldOf(f, 4), ',');
  const int low = IntParseFast(FieldOf(range, 0));
  const int high = IntParseFast(FieldOf(range, 1));
  // The amount is drawn anew at each parse. Range is called only for a real span; for "300,300" or
  // a reversed pair the low value is taken as it stands.
  totalBonusChallenge = high > low ? Random::Global().Range(low, high) : low;
}

void Modules::UpdateValueMissions() {
  GameObject* panel = panelMissions.get();
  if (!panel) return;
  if (GameObject* icon = GetChildGameObject(panel, "IconMissions"))
    if (auto* image = icon->GetComponent<Image>()) image->sprite = MissionIcon(indexItemMissions);
  // The label and the object around it have the same name, hence the nested lookup.
  if (GameObject* outer = GetChildGameObject(panel, "TextMissions"))
    if (GameObject* inner = GetChildGameObject(outer, "TextMissions"))
      if (auto* text = inner->GetComponent<Text>())
        text->text = std::to_string(runItemMissions) + "/" + std::to_string(totalItemMissions);
}

// Rebuilds the row of letters from one kept child. The first child named "Text" survives as the
// pattern and the others are destroyed, so letters left from an earlier call do not pile up.
void Modules::UpdateValueChallenge() {
  GameObject* content = GetChildGameObject(panelChallenge.get(), "Content");
  if (!content) return;
  GameObject* letterTemplate = nullptr;
  for (Transform* child : content->transform()->children()) {
    if (child->gameObject()->name() == "Text" && !letterTemplate)
      letterTemplate = child->gameObject();
    else
      content->world().Destroy(child->gameObject());
  }
  if (!letterTemplate) return;
  const size_t collected = listTextColect.size();
  for (size_t i = 0; i < listTextRequire.size(); ++i) {
    // The pattern itself shows the first letter and is cloned for the rest, so a later call finds
    // it again.
    GameObject* letter = i == 0 ? letterTemplate : content->world().Instantiate(*letterTemplate, content->transform());
    letter->SetActive(true);
    if (auto* text = letter->GetComponent<Text>()) {
      text->text = listTextRequire[i];
      // Colouring goes by position, not by comparing letters: with "CAT" and one letter collected,
      // only the "C" gets the collected colour.
      text->color = i < collected ? kLetterCollected : kLetterToCollect;
    }
  }
}

}  // namespace zv
