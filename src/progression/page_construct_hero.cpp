/*
 * Runs the page where heroes and hoverboards are looked at, bought and chosen. CallStart copies
 * the codes in use into the page's own choice and opens the heroes panel; a panel switch restarts
 * that panel's list, which FixedUpdate then fills, and loads the preview. A tap on an entry
 * arrives through ReceiveMessage and changes only the previewed choice; BuyOrChoose takes the
 * coins and writes the choice to Modules. Both panels share one preview hero, heroChooseShow,
 * while list counters, captions and refusal flags are kept separately for each.
 */
#include "progression/page_construct_hero.h"

#include <algorithm>
#include <cmath>

#include "core/hero_catalogue.h"
#include "core/modules.h"
#include "hero/hero_controller.h"
#include "hero/skis_controller.h"
#include "localisation/all_languages.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"
#include "platform/scene/layers.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/change_image_click.h"
#include "progression/page_navigation.h"
#include "progression/reading_direction.h"
#include "progression/save_load_data.h"
#include "world/rotate_z_models.h"

namespace zv {
namespace {

constexpr const char* kPreviewLayer = "KVT-Hero";

bool Owns(const std::vector<std::string>& owned, const std::string& code) {
  return std::find(owned.begin(), owned.end(), code) != owned.end();
}

void LoopClip(GameObject* model, const std::string& clip) {
  if (auto* player = model ? model->GetComponent<Animation>() : nullptr) player->PlayFromStart(clip, 1.0f, WrapMode::Loop);
}

void ShowSale(const Ref<Image>& badge, const std::string& sprite) {
  if (!badge) return;
  badge->sprite = sprite;
  // Without a sprite the badge is made fully transparent; its object stays active.
  badge->color.a = sprite.empty() ? 0.0f : 1.0f;
}

// The entry's name: the description's first line after its label ("Name: Max" reads "Max").
std::string NameOf(const std::vector<AllLanguages::Texts>& infos, int note, int lang) {
  if (note < 0 || note >= static_cast<int>(infos.size())) return {};
  const std::string& info = AllLanguages::Get(infos[static_cast<size_t>(note)], lang);
  // A text without a line break is taken whole, because find then returns npos and substr runs to
  // the end.
  std::string line = info.substr(0, info.find('\n'));
  // The order matters: ": " is tried before ":" so that "Name: Max" gives "Max" without a leading
  // space. Adding colon.size() skips the whole separator, including the wide colon, which takes
  // several bytes.
  for (const std::string colon : {"：", ": ", ":"})
    if (size_t at = line.find(colon); at != std::string::npos) return line.substr(at + colon.size());
  return line;
}

std::string InfoOf(const std::vector<AllLanguages::Texts>& infos, int note, int lang) {
  if (note < 0 || note >= static_cast<int>(infos.size())) return {};
  return AllLanguages::Get(infos[static_cast<size_t>(note)], lang);
}

// A copy that only stands to be looked at: posed for display, out of the run's lanes.
void ShowOnly(HeroController& hero) {
  hero.SetupShowMenu(2);
  hero.SetEnabled(false);
}

// A small camera in front of a thumbnail's slot, filming it into a picture of its own.
std::string FilmSlot(GameObject& slot, glm::vec3 at, const std::string& name) {
  // The camera is a child of the slot, so its position is relative to the slot and it goes away
  // with the slot when the list is cleared.
  GameObject* eye = slot.world().CreateGameObject("Camera", slot.transform());
  eye->transform()->SetLocalPosition(at);
  auto* camera = eye->AddComponent<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0.16f, 0.21f, 0.4f, 1.0f};
  camera->fieldOfView = 22.0f;
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 30.0f;
  // The camera draws the preview layer alone, so a model that is not moved to that layer stays out
  // of its thumbnail.
  camera->cullingMask = static_cast<uint32_t>(Layers::Mask(kPreviewLayer));
  camera->targetTexture = std::make_shared<RenderTexture>(184, 200);
  TextureLibrary::Global().Register(name, camera->targetTexture);
  return name;
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

std::string ActionText(const std::string& code, const std::string& codeUse, const std::vector<std::string>& owned,
                       float cost, int indexLanguage) {
  // The item in use is tested first, so it reads as selected rather than merely unlocked.
  if (code == codeUse) return AllLanguages::Get(AllLanguages::heroSelected, indexLanguage);
  if (Owns(owned, code)) return AllLanguages::Get(AllLanguages::heroUnlocked, indexLanguage);
  // Rounds the way CatalogueEntry does, so the number shown is the number charged: a cost of
  // 2499.6 shows and costs 2500.
  return std::to_string(static_cast<long long>(std::nearbyint(cost)));
}

void PageConstructHero::Update() {
  const Input* input = Input::Of(Engine::Current());
  if (input && input->GetKeyDown(Key::Escape)) ButtonGoHomeClick();
}

// The result tells the sender whether the call was taken. ChangeImageClick climbs from parent to
// parent until a holder returns true, so an unknown method has to return false for the search to
// go on.
bool PageConstructHero::ReceiveMessage(const std::string& method, const std::string& arg) {
  if (method == "CallStart") CallStart();
  else if (method == "ButtonHeroClick") ButtonHeroClick(arg);
  else if (method == "ButtonSkisClick") ButtonSkisClick(arg);
  else return false;
  return true;
}

void PageConstructHero::CallStart() {
  ChangeAllLanguage();
  if (textValueHero) colorOriginButBuyHero = textValueHero->color;
  if (textValueSkis) colorOriginButBuySkis = textValueSkis->color;
  SetText(textKey, std::to_string(Modules::totalKey));
  SetText(textCoin, std::to_string(Modules::totalCoin));
  // The best score is counted up here by the score count-up effect once it exists; until
  // then it is shown at once.
  SetText(textHighScore, std::to_string(static_cast<long long>(std::nearbyint(Modules::totalScore))));
  // Both choices are set before the panel opens, because the preview and the list builder read
  // them to decide what to show and which entry to light.
  codeHeroChoose = Modules::codeHeroUse;
  codeSkisChoose = Modules::codeSkisUse;
  // The page opens this panel by itself, so no button sound is played.
  ButtonBuyHeroClick(false);
}

void PageConstructHero::ChangeAllLanguage() {
  const int lang = Modules::indexLanguage;
  const std::string& fontA = AllLanguages::Get(AllLanguages::listFontLangA, lang);
  const std::string& fontB = AllLanguages::Get(AllLanguages::listFontLangB, lang);
  auto label = [&](const Ref<Text>& t, const AllLanguages::Texts& texts) {
    if (!t) return;
    t->text = AllLanguages::Get(texts, lang);
    t->font = fontA;
  };
  label(textHeroA, AllLanguages::heroCharacters);
  label(textHeroB, AllLanguages::heroCharacters);
  label(textSkisA, AllLanguages::heroHoverboard);
  label(textSkisB, AllLanguages::heroHoverboard);
  label(textPlay, AllLanguages::menuPlay);
  // The price and note texts get only their font, and the notes their alignment, here; their words
  // are written by LoadHeroChoose and LoadSkisChoose, which have to run again after a language
  // change. The same goes for the names in the lists, which are set as each entry is built.
  for (const Ref<Text>* t : {&textValueHero, &textValueSkis, &textNoteHero, &textNoteSkis})
    if (*t) (*t)->font = fontB;
  for (const Ref<Text>* t : {&textNoteHero, &textNoteSkis})
    if (*t) (*t)->alignment = UpperStart(lang);
}

// Each switch rebuilds the shown list from its first entry and loads the preview again, so changes
// made on the other panel are picked up. The two panels, tabs and thumbnail rows are switched in
// opposite pairs.
void PageConstructHero::ShowPanel(bool heroes, bool playAudio) {
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (panelBuyHero) panelBuyHero->SetActive(heroes);
  if (panelBuySkis) panelBuySkis->SetActive(!heroes);
  if (tabHeroOn) tabHeroOn->SetActive(heroes);
  if (tabSkisOn) tabSkisOn->SetActive(!heroes);
  // Only the shown list's thumbnails are filmed.
  if (containThumHero) containThumHero->SetActive(heroes);
  if (containThumSkis) containThumSkis->SetActive(!heroes);
  if (heroes) {
    LoadListHero();
    LoadHeroChoose();
  } else {
    LoadListSkis();
    LoadSkisChoose();
  }
}

void PageConstructHero::ButtonBuyHeroClick(bool playAudio) { ShowPanel(true, playAudio); }
void PageConstructHero::ButtonBuySkisClick(bool playAudio) { ShowPanel(false, playAudio); }

// Entries and their thumbnails live under different holders and have to be cleared together;
// otherwise old slots would stand in the row beside the new ones. Either holder may be missing.
void PageConstructHero::ClearList(GameObject* content, GameObject* thumbs) {
  World& world = gameObject()->world();
  for (GameObject* holder : {content, thumbs})
    if (holder)
      for (Transform* child : holder->transform()->children()) world.Destroy(child->gameObject());
}

// Only empties the list and rewinds the counter; the raised flag makes FixedUpdate add the entries
// afterwards. A call during a build simply starts again from the first entry.
void PageConstructHero::LoadListHero() {
  ClearList(contentHero.get(), containThumHero.get());
  runLoadListHero = 0;
  mesLoadListHero = true;
}

void PageConstructHero::LoadListSkis() {
  ClearList(contentSkis.get(), containThumSkis.get());
  runLoadListSkis = 0;
  mesLoadListSkis = true;
}

void PageConstructHero::OnDisable() {
  ClearList(contentHero.get(), containThumHero.get());
  ClearList(contentSkis.get(), containThumSkis.get());
  // Lowering both flags keeps a half-built list from carrying on where it stopped once the page is
  // enabled again, with its earlier entries gone.
  mesLoadListHero = mesLoadListSkis = false;
  if (heroChooseShow) gameObject()->world().Destroy(heroChooseShow.get());
  heroChooseShow = nullptr;
  // Cancelling also drops the timed call that would end a refusal, so the flags are lowered by
  // hand; left up, they would make BuyOrChoose ignore further presses.
  CancelInvoke();
  showErrorHero = showErrorSkis = false;
}

// Both flags can be up at once when the player changes panels during a build. Each list has its
// own counter and holders, so they fill side by side without mixing.
void PageConstructHero::FixedUpdate() {
  if (mesLoadListHero) BuildNextEntry(true);
  if (mesLoadListSkis) BuildNextEntry(false);
}

// One entry per physics step, so a long catalogue fills in without a stall.
void PageConstructHero::BuildNextEntry(bool heroes) {
  const auto& catalogue = heroes ? Modules::listHeroUse : Modules::listSkisUse;
  int& next = heroes ? runLoadListHero : runLoadListSkis;
  GameObject* content = (heroes ? contentHero : contentSkis).get();
  GameObject* temp = (heroes ? itemTempHero : itemTempSkis).get();
  GameObject* thumbs = (heroes ? containThumHero : containThumSkis).get();
  const std::string& chosen = heroes ? codeHeroChoose : codeSkisChoose;
  const int lang = Modules::indexLanguage;
  // The step after the last entry closes the build: a catalogue of five takes five steps for the
  // entries and a sixth to lower the flag and scroll. By then the chosen entry has been met and
  // its index is known.
  if (next >= static_cast<int>(catalogue.size())) {
    (heroes ? mesLoadListHero : mesLoadListSkis) = false;
    const auto& scroll = heroes ? valueScrollHero : valueScrollSkis;
    const int index = heroes ? indexChooseHero : indexChooseSkis;
    // The scroll table is indexed by catalogue position; an index outside it leaves the strip
    // where it is.
    if (content && index >= 0 && index < static_cast<int>(scroll.size()))
      if (auto* rect = content->GetComponent<RectTransform>()) {
        // A strip turned round for right-to-left reading hangs from its right end and
        // scrolls the other way.
        const float towards = rect->anchorMin.x > 0.5f ? -1.0f : 1.0f;
        // A table value of -300 stays -300 on a strip hung from the left and becomes 300 on one
        // hung from the right.
        rect->anchoredPosition.x = towards * scroll[static_cast<size_t>(index)];
      }
    return;
  }
  // The counter moves on before the checks below, so a catalogue slot that is empty or lacks its
  // controller is passed over instead of being tried again at each step. It still uses up a
  // position, which keeps the scroll table and thumbnail places in line with the catalogue.
  const int position = next++;
  GameObject* model = catalogue[static_cast<size_t>(position)].get();
  if (!model || !content || !temp) return;
  std::string code, sale, name;
  if (heroes) {
    const auto* hero = model->GetComponent<HeroController>();
    if (!hero) return;
    code = hero->idHero;
    sale = hero->iconSale;
    name = NameOf(AllLanguages::heroInfoHero, hero->noteHero, lang);
  } else {
    const auto* skis = model->GetComponent<SkisController>();
    if (!skis) return;
    code = skis->idSkis;
    sale = skis->iconSale;
    name = NameOf(AllLanguages::heroInfoHoverboard, skis->noteSkis, lang);
  }
  World& world = gameObject()->world();
  GameObject* entry = world.Instantiate(*temp, content->transform());
  entry->SetName("Entry" + code);
  // Set explicitly because the copy is made from a template, which may itself be kept hidden.
  entry->SetActive(true);
  auto* look = entry->GetComponent<ChangeImageClick>();
  if (look) {
    look->codeObject = code;
    // Copies start without listeners: the entry's tap is wired here.
    if (auto* button = entry->GetComponent<Button>()) {
      // The listener holds a Ref and tests it at the tap, rather than keeping a bare pointer to a
      // component that may have been destroyed since.
      Ref<ChangeImageClick> ref = look;
      const std::string function = heroes ? "ButtonHeroClick" : "ButtonSkisClick";
      button->onClick.AddListener([ref, function] {
        if (ChangeImageClick* c = ref.get()) c->ButtonClick(function);
      });
    }
  }
  if (GameObject* label = Modules::GetChildGameObject(entry, "Name"))
    if (auto* t = label->GetComponent<Text>()) {
      t->text = name;
      t->font = AllLanguages::Get(AllLanguages::listFontLangA, lang);
    }
  if (GameObject* badge = Modules::GetChildGameObject(entry, "Sale"))
    if (auto* image = badge->GetComponent<Image>()) {
      image->sprite = sale;
      image->color.a = sale.empty() ? 0.0f : 1.0f;
    }
  const bool owned = Owns(heroes ? Modules::listHeroUnlock : Modules::listSkisUnlock, code);
  if (GameObject* lock = Modules::GetChildGameObject(entry, "Lock")) lock->SetActive(!owned);

  // The thumbnail stands in its slot of the row the list's camera films; the entry shows
  // that slot of the picture.
  if (thumbs) {
    // Places are counted from the first point: with a step of 2 along x, position 0 stands on the
    // point itself and position 3 stands 6 further on.
    const glm::vec3 point = (heroes ? pointShowThumHero : pointShowThumSkis) +
                            static_cast<float>(position) * (heroes ? stepThumHero : stepThumSkis);
    // The slot holds the place: a model's clips may move its own root.
    GameObject* slot = world.CreateGameObject("Slot" + code, thumbs->transform());
    slot->transform()->SetLocalPosition(point);
    GameObject* thumb = world.Instantiate(*model, slot->transform());
    thumb->SetName("Thumb" + code);
    thumb->transform()->SetLocalPosition(glm::vec3(0.0f));
    thumb->transform()->SetLocalScale(heroes ? scaleShowThumHero : scaleShowThumSkis);
    const glm::vec3 turn = heroes ? glm::vec3(0, 180, 0) : glm::vec3(50, -215, -10);
    thumb->transform()->SetLocalEulerAngles(turn);
    // FilmSlot's camera sees this layer only, so the whole copy is moved to it.
    Modules::SetLayer(thumb, kPreviewLayer, true);
    thumb->SetActive(true);
    if (heroes) {
      if (auto* hero = thumb->GetComponent<HeroController>()) ShowOnly(*hero);
      if (auto* hero = model->GetComponent<HeroController>()) LoopClip(thumb, hero->aniIdleMenu);
    } else {
      // Boards turn and heroes do not. Storing the component in spinThumb lets the entry start and
      // stop the turning along with its look.
      auto* spin = thumb->AddComponent<RotateZModels>();
      spin->originAngle = turn;
      if (look) look->spinThumb = spin;
    }
    // The code makes the picture's name differ from entry to entry, and the prefix keeps heroes
    // apart from boards. The entry's window refers to the picture by this name.
    const std::string picture = FilmSlot(*slot, heroes ? thumbCameraHero : thumbCameraSkis,
                                         std::string(heroes ? "RT/ThumbHero" : "RT/ThumbSkis") + code);
    if (GameObject* window = Modules::GetChildGameObject(entry, "Thumb"))
      if (auto* raw = window->GetComponent<RawImage>()) raw->texture = picture;
  }
  // Comes after the thumbnail is made, because setting the look also starts or stops spinThumb,
  // which has to be linked by then. The chosen entry's position is noted for the scroll at the end
  // of the build.
  if (look) {
    if (code == chosen) {
      look->OpenImageFront();
      (heroes ? indexChooseHero : indexChooseSkis) = position;
    } else {
      look->CloseImageFront();
    }
  }
}

// Covers only the entries built so far; later ones compare themselves with the current choice in
// BuildNextEntry and take the right look there.
void PageConstructHero::HighlightEntries(GameObject* content, const std::string& code) {
  if (!content) return;
  for (Transform* child : content->transform()->children())
    if (auto* look = child->gameObject()->GetComponent<ChangeImageClick>()) {
      if (look->codeObject == code)
        look->OpenImageFront();
      else
        look->CloseImageFront();
    }
}

// Replaces the shared preview with a fresh copy of a catalogue hero. The old copy goes first, so
// an unknown code returns null and leaves no preview. Posing the copy is left to the caller, as
// each panel shows it differently.
GameObject* PageConstructHero::MakePreviewHero(const std::string& code) {
  if (heroChooseShow) gameObject()->world().Destroy(heroChooseShow.get());
  heroChooseShow = nullptr;
  int price = 0;
  const GameObject* found = CatalogueEntry(true, code, &price);
  if (!found) return nullptr;
  Transform* holder = containPreview ? containPreview->transform() : transform();
  GameObject* copy = gameObject()->world().Instantiate(*found, holder);
  copy->SetName("HeroPreview");
  copy->SetActive(true);
  heroChooseShow = copy;
  return copy;
}

void PageConstructHero::LoadHeroChoose() {
  // A new copy is made even for the same hero, which also drops the board, pose and hidden parts
  // that LoadSkisChoose may have given the previous one.
  GameObject* copy = MakePreviewHero(codeHeroChoose);
  if (!copy) return;
  auto* hero = copy->GetComponent<HeroController>();
  copy->transform()->SetLocalPosition(pointShowHero);
  copy->transform()->SetLocalScale(scaleShowHero);
  copy->transform()->SetLocalEulerAngles({0, 180, 0});
  Modules::SetLayer(copy, kPreviewLayer, true);
  if (hero) {
    ShowOnly(*hero);
    LoopClip(copy, hero->aniIdleMenu);
  }
  const int lang = Modules::indexLanguage;
  ShowSale(iconHeroSale, hero ? hero->iconSale : std::string());
  SetText(textNoteHero, hero ? InfoOf(AllLanguages::heroInfoHero, hero->noteHero, lang) : std::string());
  valueOriginButBuyHero = ActionText(codeHeroChoose, Modules::codeHeroUse, Modules::listHeroUnlock,
                                     hero ? hero->costHero : 0.0f, lang);
  // While a refusal is on the button, the new caption is only stored; ResetValueOrigin shows it
  // when the time is up.
  if (!showErrorHero) SetText(textValueHero, valueOriginButBuyHero);
  int index = 0;
  // Finds the hero's place in the catalogue, empty slots included, because the voice clips are
  // looked up by that place.
  for (const Ref<GameObject>& entry : Modules::listHeroUse) {
    if (const auto* h = entry ? entry->GetComponent<HeroController>() : nullptr; h && h->idHero == codeHeroChoose) break;
    ++index;
  }
  PlayAudioHero(index);
}

void PageConstructHero::LoadSkisChoose() {
  int price = 0;
  // This is the catalogue's own model, not a copy, so it must not be posed or changed here.
  GameObject* board = CatalogueEntry(false, codeSkisChoose, &price);
  if (!board) return;
  // The board is shown under the hero last looked at on the heroes panel.
  GameObject* model = heroChooseShow ? heroChooseShow.get() : MakePreviewHero(codeHeroChoose);
  if (!model) return;
  auto* hero = model->GetComponent<HeroController>();
  model->transform()->SetLocalPosition(pointShowSkis);
  model->transform()->SetLocalScale(scaleShowSkis);
  model->transform()->SetLocalEulerAngles({20, 180, 0});
  if (hero) {
    hero->mySkis = board;
    ShowOnly(*hero);
    LoopClip(model, hero->aniRunSkis);
  }
  const auto* skis = board->GetComponent<SkisController>();
  ShowSale(iconSkisSale, skis ? skis->iconSale : std::string());
  // The preview hero is reused from one board to the next, so the previous board is taken off
  // before the new one is attached; otherwise they would pile up.
  Modules::RemoveModelUseItem(model, "Skis");
  Modules::SetModelUseItem(model, hero ? hero->codeBody : std::string(), board, "Skis", true);
  // Runs after the board is attached, so the board is already part of the model when the layer is
  // set.
  Modules::SetLayer(model, kPreviewLayer, true);
  // The parts are hidden on the preview copy only; the heroes panel gets them back by making a new
  // copy.
  if (hero)
    for (const Ref<GameObject>& hide : hero->listObjectHide)
      if (hide) hide->SetActive(false);
  const int lang = Modules::indexLanguage;
  SetText(textNoteSkis, skis ? InfoOf(AllLanguages::heroInfoHoverboard, skis->noteSkis, lang) : std::string());
  valueOriginButBuySkis = ActionText(codeSkisChoose, Modules::codeSkisUse, Modules::listSkisUnlock,
                                     skis ? skis->costSkis : 0.0f, lang);
  // As on the heroes panel, a refusal still showing is not overwritten; the stored caption follows
  // it.
  if (!showErrorSkis) SetText(textValueSkis, valueOriginButBuySkis);
}

void PageConstructHero::ButtonHeroClick(const std::string& codeHero) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // Changes the page's choice only. Modules::codeHeroUse stays as it is until the buy button is
  // pressed, so looking at a hero does not select it for the run.
  codeHeroChoose = codeHero;
  LoadHeroChoose();
  HighlightEntries(contentHero.get(), codeHero);
}

void PageConstructHero::ButtonSkisClick(const std::string& codeSkis) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The choice is set before the loading call, which reads it to find the board, its caption and
  // its note.
  codeSkisChoose = codeSkis;
  LoadSkisChoose();
  HighlightEntries(contentSkis.get(), codeSkis);
}

// The catalogue model of a code on one panel, and its price; null when there is none.
GameObject* PageConstructHero::CatalogueEntry(bool heroes, const std::string& code, int* price) const {
  // The price is written only on a match, so callers set it beforehand. Empty catalogue slots and
  // models without the right controller are skipped, and the first matching code wins.
  for (const Ref<GameObject>& entry : heroes ? Modules::listHeroUse : Modules::listSkisUse) {
    if (!entry) continue;
    if (heroes) {
      if (const auto* h = entry->GetComponent<HeroController>(); h && h->idHero == code) {
        *price = static_cast<int>(std::nearbyint(h->costHero));
        return entry.get();
      }
    } else if (const auto* b = entry->GetComponent<SkisController>(); b && b->idSkis == code) {
      *price = static_cast<int>(std::nearbyint(b->costSkis));
      return entry.get();
    }
  }
  return nullptr;
}

// Buys the previewed item when it is not owned yet, then chooses it for the next run.
void PageConstructHero::BuyOrChoose(bool heroes) {
  // Presses during a refusal are dropped before the sound, so they neither restart its timer nor
  // buy anything. Each panel checks its own flag.
  if (heroes ? showErrorHero : showErrorSkis) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  const int lang = Modules::indexLanguage;
  const std::string& code = heroes ? codeHeroChoose : codeSkisChoose;
  std::vector<std::string>& owned = heroes ? Modules::listHeroUnlock : Modules::listSkisUnlock;
  SaveLoadData::Batch batch;  // coins, the unlock list and the choice go to the disk together
  // An owned item skips the payment and goes straight to being chosen, so one button serves both
  // purposes and a second press costs nothing.
  if (!Owns(owned, code)) {
    // The catalogue's price, the number the button shows; its text is never read back.
    int price = 0;
    // A code without a catalogue entry ends here, before coins or the unlock list are touched.
    if (!CatalogueEntry(heroes, code, &price)) return;
    // Having exactly the price is enough: 500 coins buy an item for 500 and leave 0.
    if (Modules::totalCoin < price) {
      ShowMessageError(heroes, AllLanguages::Get(AllLanguages::heroNotEnough, lang));
      return;
    }
    Modules::totalCoin -= price;
    Modules::SaveCoin();
    SetText(textCoin, std::to_string(Modules::totalCoin));
    owned.push_back(code);
    if (heroes)
      Modules::SaveListHeroUnlock();
    else
      Modules::SaveListSkisUnlock();
    Trace::Event(heroes ? "hero.buy" : "hoverboard.buy", {{"code", code}, {"price", price}});
  }
  if (heroes) {
    Modules::codeHeroUse = code;
    Modules::SaveBodyHero();
  } else {
    Modules::codeSkisUse = code;
    Modules::SaveSkisHero();
  }
  // The stored caption changes together with the shown one, because ResetValueOrigin writes the
  // stored one back after a later refusal.
  std::string& origin = heroes ? valueOriginButBuyHero : valueOriginButBuySkis;
  origin = AllLanguages::Get(AllLanguages::heroSelected, lang);
  SetText(heroes ? textValueHero : textValueSkis, origin);
  // The menu's staging is rebuilt with the new choice when the page is left.
  Modules::statusGame = StatusGame::over;
}

void PageConstructHero::ShowMessageError(bool heroes, const std::string& textError) {
  (heroes ? showErrorHero : showErrorSkis) = true;
  // The flag raised above does two jobs: it blocks the buy button and keeps a newly previewed item
  // from overwriting the message.
  Trace::Event("hero.refused", {{"code", heroes ? codeHeroChoose : codeSkisChoose}, {"message", textError}});
  if (const Ref<Text>& text = heroes ? textValueHero : textValueSkis) {
    text->text = textError;
    text->color = colorError;
  }
  // Each panel has a timed call under its own name, so a refusal on one can run out while the
  // other's is still showing.
  if (heroes)
    Invoke("ResetValueOriginHero", timeShowError, [this] { ResetValueOriginHero(); });
  else
    Invoke("ResetValueOriginSkis", timeShowError, [this] { ResetValueOriginSkis(); });
}

void PageConstructHero::ResetValueOrigin(bool heroes) {
  (heroes ? showErrorHero : showErrorSkis) = false;
  if (const Ref<Text>& text = heroes ? textValueHero : textValueSkis) {
    // Takes the caption as stored now, not as it was when the refusal began: if another item was
    // picked meanwhile, that item's price or state appears.
    text->text = heroes ? valueOriginButBuyHero : valueOriginButBuySkis;
    text->color = heroes ? colorOriginButBuyHero : colorOriginButBuySkis;
  }
}

void PageConstructHero::ButtonCoinHeroClick() { BuyOrChoose(true); }
void PageConstructHero::ButtonCoinSkisClick() { BuyOrChoose(false); }
void PageConstructHero::ShowMessageErrorHero(const std::string& textError) { ShowMessageError(true, textError); }
void PageConstructHero::ShowMessageErrorSkis(const std::string& textError) { ShowMessageError(false, textError); }
void PageConstructHero::ResetValueOriginHero() { ResetValueOrigin(true); }
void PageConstructHero::ResetValueOriginSkis() { ResetValueOrigin(false); }

// Voices play whatever the effects setting: they are the heroes introducing themselves.
void PageConstructHero::PlayAudioHero(int index) {
  // A missing source, an index outside the list or an empty clip returns before the source is
  // touched.
  AudioSource* source = audioSourceHero.get();
  if (!source || index < 0 || index >= static_cast<int>(audioHero.size()) || !audioHero[static_cast<size_t>(index)])
    return;
  source->SetClip(audioHero[static_cast<size_t>(index)]);
  source->Play();
}

void PageConstructHero::ButtonPlayClick() { page_navigation::Play(*gameObject()); }
void PageConstructHero::ButtonGoHomeClick() { page_navigation::GoHome(*gameObject()); }
void PageConstructHero::ButtonRankClick() { page_navigation::Rank(*gameObject()); }

void PageConstructHero::VisitRefs(RefVisitor& v) {
  // The lists hold pointers to the members, so the visitor is handed the fields themselves and not
  // copies of them.
  for (Ref<GameObject>* g : {&heroChooseShow, &contentHero, &contentSkis, &itemTempHero, &itemTempSkis, &panelBuyHero,
                             &panelBuySkis, &containPreview, &containThumHero, &containThumSkis, &tabHeroOn, &tabSkisOn})
    v(*g);
  for (Ref<Text>* t : {&textValueHero, &textValueSkis, &textNoteHero, &textNoteSkis, &textKey, &textCoin,
                       &textHighScore, &textHeroA, &textHeroB, &textSkisA, &textSkisB, &textPlay})
    v(*t);
  v(iconHeroSale);
  v(iconSkisSale);
  v(audioSourceHero);
}

}  // namespace zv
