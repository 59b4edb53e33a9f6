/*
 * Runs the page from opening to leaving. CallStart picks the run's figures or the stored totals,
 * starts the count-ups, places the hero, starts the score upload and then polls for its end before
 * the three boards are requested. Update advances the counters, while the blink and the poll
 * re-arm themselves through Invoke. The double-coins button leads through the rewarded video to
 * CallReward, whose guard is the button's interactable flag. OnDisable stops the timers and
 * routines, and the leaving buttons switch the page containers in Modules.
 */
#include "online/page_achievement.h"

#include <cmath>

#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_controller.h"
#include "localisation/all_languages.h"
#include "platform/services/rewarded_video.h"
#include "online/score_protocol.h"
#include "online/score_uploader.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode: 12.5 gives 12 and 13.5 gives 14.
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::nearbyint(value))); }

// The font changes along with the text, because each language has its own entry in listFontLangA.
// An unset label is skipped.
void Relabel(const Ref<Text>& label, const std::string& text) {
  if (!label) return;
  label->text = text;
  label->font = AllLanguages::Get(AllLanguages::listFontLangA, Modules::indexLanguage);
}

void Relabel(const std::vector<Ref<Text>>& labels, const AllLanguages::Texts& words) {
  for (const Ref<Text>& label : labels) Relabel(label, AllLanguages::Get(words, Modules::indexLanguage));
}

void SetShown(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// False for an unset container as well as a hidden one, so callers need no null check of their
// own.
bool RootActive() { return Modules::containAchievement && Modules::containAchievement->activeInHierarchy(); }

}  // namespace

// Lets other objects call the page by method name. Only CallReward reads the argument, and
// anything but "true" or "True" counts as not watched. An unknown name returns false.
bool PageAchievement::ReceiveMessage(const std::string& method, const std::string& arg) {
  if (method == "CallStart") CallStart();
  else if (method == "Update_UI") Update_UI();
  else if (method == "CallReward") CallReward(arg == "true" || arg == "True");
  else return false;
  return true;
}

// Every Ref the page holds has to be listed here, including those inside the tabs and the two
// counters; a newly added field needs its own entry.
void PageAchievement::VisitRefs(RefVisitor& v) {
  v(textKey), v(textCoin), v(textHighScore), v(textHighCoin), v(fbScore), v(mainCharacter), v(doubleCoin);
  v(imageDoubleCoin);
  for (Tab* tab : {&country, &world, &multiplayer}) tab->VisitRefs(v);
  v(parentListFriend), v(panelLoadingA), v(panelFBLogin);
  v(textPlay), v(textScore), v(textDoubleCoin), v(textNoName), v(textLoginFB), v(textNoteBonus);
  for (auto* list : {&textTopFriend, &textTopCountry, &textTopWorld, &textTopMultiplayer, &textLoading})
    for (Ref<Text>& t : *list) v(t);
  v(upScore_.text), v(upCoin_.text);
}

void PageAchievement::CallStart() {
  ChangeAllLanguage();
  // Ends a blink left from an earlier opening, so that the call below does not start a second
  // chain beside it.
  CancelInvoke("BlinkDoubleCoin");
  // Read once here and cleared further down, so only the first opening after a run shows that
  // run's figures; later ones show the totals.
  const bool afterRun = Modules::showScorePlay;
  float score = Modules::totalScore;
  float coins = static_cast<float>(Modules::totalCoin);
  if (afterRun) {
    score = Modules::scorePlayer;
    coins = static_cast<float>(Modules::coinPlayer);
    if (doubleCoin) doubleCoin->interactable = true;
    BlinkDoubleCoin();
  } else if (doubleCoin) {
    doubleCoin->interactable = false;
    SetBlink(false);
  }
  // The offer is visible only after a run that earned coins, since doubling zero would give
  // nothing.
  if (doubleCoin) doubleCoin->gameObject()->SetActive(afterRun && Modules::coinPlayer > 0);
  Update_UI();
  // A time of 0 starts a counter and a negative one means idle, so these assignments also restart
  // a count that was still running.
  upScore_ = {textHighScore, score, 0.0f};
  upCoin_ = {textHighCoin, coins, 0.0f};
  if (fbScore) fbScore->text = Whole(Modules::totalScore);
  ShowHero(afterRun);
  Modules::showScorePlay = false;

  // A tab that still has a board from before keeps showing it while the new list loads; only tabs
  // without one show the indicator.
  for (Tab* tab : {&country, &world, &multiplayer}) tab->ShowLoading(!tab->panelTop);
  SetShown(panelFBLogin, true);
  SetShown(panelLoadingA, false);

  if (RootActive()) StartCoroutine(PostScore());
  PostScoreWorld();
}

void PageAchievement::ChangeAllLanguage() {
  const int lang = Modules::indexLanguage;
  Relabel(textPlay, AllLanguages::Get(AllLanguages::menuPlay, lang));
  Relabel(textScore, AllLanguages::Get(AllLanguages::topScore, lang));
  Relabel(textDoubleCoin, AllLanguages::Get(AllLanguages::topDoubleCoin, lang));
  Relabel(textNoName, AllLanguages::Get(AllLanguages::topNoName, lang));
  Relabel(textTopFriend, AllLanguages::topTopFriend);
  Relabel(textTopCountry, AllLanguages::topTopCountry);
  Relabel(textTopWorld, AllLanguages::topTopWorld);
  Relabel(textTopMultiplayer, AllLanguages::topTopMultiplayer);
  Relabel(textLoading, AllLanguages::topLoading);
  Relabel(textLoginFB, AllLanguages::Get(AllLanguages::topLoginFacebook, lang));
  Relabel(textNoteBonus, AllLanguages::Get(AllLanguages::topNoteGetStart, lang) + " 10000 " +
                             AllLanguages::Get(AllLanguages::topNoteGetEnd, lang));
}

void PageAchievement::Update_UI() {
  if (textKey) textKey->text = std::to_string(Modules::totalKey);
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
}

// Each running counter shows its target scaled by the elapsed share of timeCountUp. With target 75
// and a duration of 1 s, 0.5 s gives 37.5, shown as 37. The share is capped at 1, so a long frame
// cannot overshoot, and a duration of 0 or less jumps straight to the end.
void PageAchievement::Update() {
  const float dt = Engine::Current().time().deltaTime();
  for (CountUp* c : {&upScore_, &upCoin_}) {
    if (c->time < 0.0f || !c->text) continue;
    c->time += dt;
    const float t = timeCountUp > 0.0f ? std::min(c->time / timeCountUp, 1.0f) : 1.0f;
    c->text->text = Whole(std::floor(c->target * t));
    // The final value has just been written, so the counter goes idle and leaves the text alone
    // from now on.
    if (t >= 1.0f) c->time = -1.0f;
  }
}

void PageAchievement::OnDisable() {
  // Leaving the page ends its blink, its follow-up and whatever it was still fetching.
  CancelInvoke();
  StopAllCoroutines();
  // A stopped routine never reaches the line that removes its own request, so the lists are
  // emptied here; otherwise pending() would keep counting them.
  for (Tab* tab : {&country, &world, &multiplayer}) tab->Forget();
}

// ---------------------------------------------------------------- double coins

void PageAchievement::SetBlink(bool coloured) {
  if (Image* face = imageDoubleCoin.get()) face->color = coloured ? colorBlinkCoinB : colorBlinkCoinA;
  if (Text* label = textDoubleCoin.get()) label->color = coloured ? colorBlinkTextB : colorBlinkTextA;
}

// The button's current colour is the only record of the phase: colour A switches to B, anything
// else back to A. Each call books the next one half a second later, until CancelInvoke breaks the
// chain.
void PageAchievement::BlinkDoubleCoin() {
  const bool coloured = !imageDoubleCoin || imageDoubleCoin->color == colorBlinkCoinA;
  SetBlink(coloured);
  Invoke("BlinkDoubleCoin", 0.5f, [this] { BlinkDoubleCoin(); });
}

void PageAchievement::ButtonDoubleCoinClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!doubleCoin || !doubleCoin->interactable) return;
  // The video's answer comes later, when the page may be gone, so the callback holds a Ref and
  // checks it instead of capturing this.
  RewardedVideo::Current().Play("doubleCoins", [self = Ref<PageAchievement>(this)](bool watched) {
    if (PageAchievement* page = self.get()) page->CallReward(watched);
  });
}

// Pays only if the video was watched and the page is still on screen. With 500 coins in the wallet
// and 120 from the run, the wallet becomes 620 and the run's counter starts again from 0 towards
// 240.
void PageAchievement::CallReward(bool obj) {
  if (!RootActive() || !obj) return;
  if (doubleCoin && !doubleCoin->interactable) return;  // paid once per run
  Modules::totalCoin += Modules::coinPlayer;
  Modules::SaveCoin();  // the second payment is the player's as surely as the first
  Update_UI();
  upCoin_ = {textHighCoin, 2.0f * static_cast<float>(Modules::coinPlayer), 0.0f};
  SetBlink(false);
  // This closes the guard at the top of the method. CallStart opens it again only for the next
  // finished run.
  if (doubleCoin) doubleCoin->interactable = false;
  CancelInvoke("BlinkDoubleCoin");
}

// ---------------------------------------------------------------- the hero on display

void PageAchievement::ShowHero(bool afterRun) {
  World& w = gameObject()->world();
  if (GameObject* old = mainCharacter.get()) w.Destroy(old);
  mainCharacter = nullptr;
  const HeroController* chosen = nullptr;
  for (const Ref<GameObject>& hero : Modules::listHeroUse)
    if (auto* c = hero ? hero->GetComponent<HeroController>() : nullptr; c && c->idHero == Modules::codeHeroUse) {
      chosen = c;
      break;
    }
  if (!chosen) return;
  const GameObject* model = afterRun && chosen->modelIdelStun ? chosen->modelIdelStun.get() : chosen->gameObject();
  GameObject* copy;
  {
    // The braces end the batch once the copy is parented, scaled, turned and active, before the
    // menu animation below is requested.
    World::LifecycleBatch batch(w);
    // glm takes w first, so this is the identity rotation; the half turn is set two steps later.
    copy = w.Instantiate(*model, pointShowHero, glm::quat(1, 0, 0, 0));
    if (Modules::containAchievement) copy->transform()->SetParent(Modules::containAchievement->transform(), true);
    copy->transform()->SetLocalScale(scaleShowHero);
    copy->transform()->SetLocalEulerAngles({0, 180, 0});
    copy->SetActive(true);
  }
  mainCharacter = copy;
  if (afterRun) return;
  if (auto* c = copy->GetComponent<HeroController>()) {
    c->SetupShowMenu(2);
    c->CallAniMenu(c->aniIdleMenu, 1.0f, true);
  }
}

// ---------------------------------------------------------------- boards

Coroutine PageAchievement::PostScore() {
  Coroutine upload = PostScoreRoutine(&statusPost, &uploadEnded_, requestTime, maxTime);
  co_await upload;
}

// Looks again every second until either flag is set, then asks for the lists once, provided the
// page is still showing.
void PageAchievement::PostScoreWorld() {
  // A failed upload does not keep the boards from loading: the lists follow its end.
  if (!uploadEnded_ && !statusPost) {
    Invoke("PostScoreWorld", 1.0f, [this] { PostScoreWorld(); });
    return;
  }
  if (!RootActive()) return;
  RequestList(country, Modules::linkGetCountry, ScoreProtocol::CountryListForm(ScoreProtocol::StoredCountry()));
  RequestList(multiplayer, Modules::linkGetDataMultiplayer, ScoreProtocol::ListForm());
  RequestList(world, Modules::linkGet, ScoreProtocol::ListForm());
}

// The colours are copied when a list is requested, so changing them later affects the next
// request, not one already in flight.
RankingBoard::Look PageAchievement::BoardLook() const {
  return {colorListLine, {colorRank[0], colorRank[1], colorRank[2]}};
}

void PageAchievement::RequestList(Tab& tab, const std::string& url, const HttpFormFields& form) {
  tab.Request(*this, url, form, requestTime, maxTime, BoardLook(), nullptr);
}

void PageAchievement::BuildBoard(Tab& tab, const std::string& answer) { tab.Build(*this, answer, BoardLook()); }

// ---------------------------------------------------------------- tabs and leaving

void PageAchievement::ShowTab(GameObject* friends, GameObject* countryContent, GameObject* worldContent,
                              GameObject* multiplayerContent) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  GameObject* contents[] = {parentListFriend.get(), country.parentList.get(), world.parentList.get(),
                            multiplayer.parentList.get()};
  GameObject* shown[] = {friends, countryContent, worldContent, multiplayerContent};
  for (int i = 0; i < 4; ++i)
    if (contents[i]) contents[i]->SetActive(shown[i] == contents[i]);
}

void PageAchievement::ButtonTopFacebookClick() { ShowTab(parentListFriend.get(), nullptr, nullptr, nullptr); }
void PageAchievement::ButtonTopCountryClick() { ShowTab(nullptr, country.parentList.get(), nullptr, nullptr); }
void PageAchievement::ButtonTopWorldClick() { ShowTab(nullptr, nullptr, world.parentList.get(), nullptr); }
void PageAchievement::ButtonTopMultiplayerClick() { ShowTab(nullptr, nullptr, nullptr, multiplayer.parentList.get()); }
// Only the click sound; no tab or page changes.
void PageAchievement::ButtonLoginFacebook() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

// The next page is switched on before this one goes off. A null target still closes this page.
void PageAchievement::LeavePage(GameObject* to) {
  if (to) to->SetActive(true);
  if (Modules::containAchievement) Modules::containAchievement->SetActive(false);
}

namespace {

// The main page's behaviour rides on the main camera.
PageMainGame* MainPage() {
  Camera* main = Camera::Main();
  return main ? main->gameObject()->GetComponent<PageMainGame>() : nullptr;
}

}  // namespace

void PageAchievement::ButtonGoHomeClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  LeavePage(Modules::containMainGame.get());
  // Only a finished run is reset; in any other state the main page comes back as it was.
  if (Modules::statusGame == StatusGame::over)
    if (PageMainGame* page = MainPage()) page->ResetGame();
}

void PageAchievement::ButtonPlayClick() {
  Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  // Set before ResetGame or CheckTapNow is called, so both run with the flag already up.
  Modules::autoTapPlay = true;
  LeavePage(Modules::containMainGame.get());
  PageMainGame* page = MainPage();
  if (!page) return;
  if (Modules::statusGame == StatusGame::over) page->ResetGame();
  else page->CheckTapNow();
}

void PageAchievement::ButtonShopClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  LeavePage(Modules::containShopItem.get());
  // The shop is told to start only after LeavePage has activated it. The message goes to its
  // "MainCamera" child if there is one, else to the shop object itself.
  if (GameObject* shop = Modules::containShopItem.get()) {
    if (GameObject* cam = Modules::GetChildGameObject(shop, "MainCamera")) cam->SendMessage("CallStart");
    else shop->SendMessage("CallStart");
  }
}

}  // namespace zv
