/*
 * Works through three parallel lists in Modules (names, scores, pictures) from the back, with
 * totalScoreNow as the score to beat. CheckOvertake either refreshes the points still missing or
 * celebrates the passed target and loads the next one into the panel. An empty ladder means the
 * own best was the last target, so the panel closes. The popup and the picture request are
 * throttled separately, through time stamps kept on the TerrainController.
 */
#include "online/opponent_ladder.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/modules.h"
#include "core/page_main_game.h"
#include "core/timed_destroy.h"
#include "localisation/all_languages.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "world/terrain_controller.h"

namespace zv {
namespace {

// Seconds of game time, applied to popups and picture loads against separate stamps, so one does
// not hold back the other.
constexpr float kMinGap = 0.2f;

float Now() { return Engine::Current().time().time(); }

template <class T>
T* ChildOf(GameObject* parent, const std::string& name) {
  GameObject* child = parent ? Modules::GetChildGameObject(parent, name) : nullptr;
  return child ? child->GetComponent<T>() : nullptr;
}

// The cast to unsigned char matters: toupper is undefined for the negative values a plain char can
// hold in non-ASCII names.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void ShowMissing() {
  if (Text* t = Modules::textHighScore.get())
    t->text = std::to_string(static_cast<long long>(std::nearbyint(Modules::totalScoreNow - Modules::scorePlayer)));
}

// The lists share one index per player, so they must shrink together. Callers make sure none is
// empty, since pop_back on an empty vector is undefined.
void DropLast() {
  Modules::fbNameEnemy.pop_back();
  Modules::fbHighScore.pop_back();
  Modules::fbAvatarEnemy.pop_back();
}

}  // namespace

void OpponentLadder::CheckOvertake(TerrainController& track) {
  GameObject* panel = Modules::panelHighScoreNow.get();
  if (!panel) return;
  const size_t n = std::min({Modules::fbNameEnemy.size(), Modules::fbHighScore.size(), Modules::fbAvatarEnemy.size()});
  if (Modules::scorePlayer < Modules::totalScoreNow) {
    ShowMissing();
    return;
  }
  // The panel still shows the passed player here. Picture and name are read before the lines below
  // overwrite them with the next target's.
  auto* avatar = ChildOf<Image>(panel, "Avatar");
  const std::string passedSprite = avatar ? avatar->sprite : std::string();
  if (n == 0) {
    CreateEffectAvatar(track, passedSprite, AllLanguages::Get(AllLanguages::playHighScore, Modules::indexLanguage));
    panel->SetActive(false);
    return;
  }
  auto* name = ChildOf<Text>(panel, "TextHighScore");
  CreateEffectAvatar(track, passedSprite, name ? name->text : std::string());
  // The target is the ladder's last player unless the ladder arrived after the panel had
  // started on the own best: then nobody on it was passed yet, and its last player is next.
  const bool passedLast = Modules::fbHighScore[n - 1] == Modules::totalScoreNow;
  if (passedLast) DropLast();
  if (Modules::fbHighScore.empty()) {
    panel->SetActive(false);
    return;
  }
  // With scores {900, 500}, target 500 and the run at 510, 500 is dropped, next becomes 0, the
  // target becomes 900 and the panel shows 390 missing.
  const size_t next = Modules::fbHighScore.size() - 1;
  if (avatar) avatar->sprite = Modules::iconAvatarNull;
  LoadImage(track, Modules::fbAvatarEnemy[next]);
  if (name) name->text = Upper(Modules::fbNameEnemy[next]);
  Modules::totalScoreNow = Modules::fbHighScore[next];
  ShowMissing();
}

void OpponentLadder::CreateEffectAvatar(TerrainController& track, const std::string& newSprite,
                                        const std::string& newName) {
  const float now = Now();
  // A stamp of 0 means no popup yet, so the first one passes even in the first 0.2 s. Calls inside
  // the gap are dropped, not queued.
  if (track.oldTimeEffect > 0.0f && now - track.oldTimeEffect < kMinGap) return;
  track.oldTimeEffect = now;
  GameObject* templ = track.effectAvatar.get();
  GameObject* parent = track.containEffectAvatar.get();
  if (!templ || !parent) return;
  GameObject* pop = track.gameObject()->world().Instantiate(*templ, parent->transform());
  pop->transform()->SetLocalPosition({0, 0, 0});
  pop->SetActive(true);
  if (auto* image = ChildOf<Image>(pop, "Avatar")) image->sprite = newSprite;
  if (auto* text = ChildOf<Text>(pop, "TextHighScore")) text->text = newName;
  Trace::Event("overtake.popup", {{"name", newName}, {"score", Modules::scorePlayer}});
  auto* timer = pop->GetComponent<TimedDestroy>();
  // A timer already on the template is reused, so a popup does not get a second one; the delay is
  // set in both cases.
  if (!timer) timer = pop->AddComponent<TimedDestroy>();
  timer->delay = 1.0f;
}

void OpponentLadder::LoadImage(TerrainController& track, const std::string& url) {
  const float now = Now();
  if (track.oldTimeLoad > 0.0f && now - track.oldTimeLoad < kMinGap) return;
  track.oldTimeLoad = now;
  Camera* main = Camera::Main();
  // The download is the main page's work, and that component sits on the main camera; without
  // either, nothing is requested.
  if (auto* page = main ? main->gameObject()->GetComponent<PageMainGame>() : nullptr) page->LoadImage(url);
}

}  // namespace zv
