#pragma once
// The menu's free hoverboard and free key: once secondsCooldown has passed since the last
// request, a watched rewarded video gives one or two of them. CooldownSkis and CooldownKey
// differ only in the stored time key, their texts and the wallet they fill.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Image;
class Text;

class CooldownGift : public Behaviour {
 public:
  int secondsCooldown = 600;
  Ref<Image> runProgress;    // the fill towards the next gift
  Ref<Text> textNumMenu;     // the menu's counter of the wallet
  Ref<GameObject> messageBox;
  bool allowClick = false;
  Ref<Text> textTitle, textInfo, textStatus;
  Ref<Image> faceViewAds;    // the view button's face: bright when the gift is ready
  glm::vec4 colorReady{0.3f, 0.8f, 0.35f, 1.0f}, colorWaiting{0.36f, 0.42f, 0.55f, 1.0f};

  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;
  // However the dialog went (its close button, the back key), the ticking stops with it.
  void OnDisable() override { CancelInvoke("UpdateTime"); }

  void ShowMessageBox();
  void UpdateTime();
  void ButtonViewAdsClick();
  // The rewarded video's answer: watched or not.
  void CallReward(bool obj);
  void ButtonCloseClick();

  // What tells the two gifts apart.
  struct Kind {
    std::string timeKey;       // the stored time of the last request
    std::string rewardName;    // put in itemBonusViewAds
    std::string placement;     // the rewarded video's placement
    const std::vector<std::string>* title;
    const std::vector<std::string>* info;
    int* wallet;
  };

 protected:
  explicit CooldownGift(Kind kind) : kind_(std::move(kind)) {}

 private:
  Kind kind_;
  bool videoPlaying_ = false;

  void SetStatus(bool ready);
  void ShowWallet();
};

class CooldownSkis final : public CooldownGift {
 public:
  CooldownSkis();
};

class CooldownKey final : public CooldownGift {
 public:
  CooldownKey();
};

}  // namespace zv
