/*
 * Builds the head start dialog and the two free-gift dialogs on top of BuildDialog. Each one gets
 * a behaviour component on its box, has its widgets stored in that component's fields, has its
 * buttons bound to the component's handlers, and is then recorded on the page. The page's
 * countdown object, buy panel and menu counters are read once during building, so they have to be
 * set before these functions run.
 */
#include "app/scenes/main_game_wallet_dialogs.h"

#include "app/scenes/main_game_ui.h"
#include "core/button_item_buy.h"
#include "core/cooldown_gift.h"
#include "core/message_use_prop.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "core/pause_dialogs.h"
#include "localisation/all_languages.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv::app {
namespace {

using namespace ui;

// The box is square, and preserveAspect keeps a sprite of another shape from being stretched to
// fill it.
Image* Icon(World& world, const std::string& name, Transform* parent, glm::vec2 pos, float size,
            const SpriteName& sprite) {
  GameObject* go = Node(world, name, parent, {0.5f, 0.5f}, {size, size}, pos);
  auto* image = go->AddComponent<Image>();
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// A bar that fills towards the next gift.
Image* ProgressBar(World& world, Transform* card, glm::vec2 pos, glm::vec4 colour) {
  GameObject* track = Panel(world, "Progress", card, {0.5f, 0.5f}, {300, 30}, pos, {0.04f, 0.06f, 0.14f, 0.9f}, false);
  // The 290 by 20 fill leaves a 5 unit border of the 300 by 30 track visible.
  GameObject* fill = Node(world, "Fill", track->transform(), {0.5f, 0.5f}, {290, 20}, {0, 0});
  auto* image = fill->AddComponent<Image>();
  image->sprite = "UI/White";
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  image->color = colour;
  image->raycastTarget = false;
  image->SetFillAmount(0.0f);
  return image;
}

// Gift must derive from CooldownGift, since its handlers are bound through that base. The total
// label is written through totalField, which points at a field of the page and must not be null,
// while the menu counter is passed as a Ref by value.
template <class Gift>
GameObject* BuildGift(World& world, Transform* dialogs, PageMainGame* page, const std::string& name,
                      const AllLanguages::Texts& title, const AllLanguages::Texts& info, glm::vec4 accent,
                      const std::string& glyph, Ref<Text>* totalField, Ref<Text> menuCounter) {
  GameObject* box = BuildDialog(world, dialogs, name, title, info, accent, page, {400, 400});
  Transform* card = box->transform()->Find("Card");
  Text* note = card->Find("Note")->gameObject()->GetComponent<Text>();
  // BuildDialog's own note box would be 250 high on this 400 card and reach from 56 to 306 below
  // its top, across the total and the progress bar. This box ends at 136.
  note->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {350, 84}, {0, -52});
  note->alignment = TextAnchor::MiddleCenter;

  auto* gift = box->AddComponent<Gift>();
  gift->messageBox = box;
  gift->textTitle = TitleOf(box);
  gift->textInfo = note;
  gift->textNumMenu = menuCounter;

  // What the player owns, then the wait.
  Label(world, "Glyph", card, {0.5f, 0.5f}, {70, 70}, {-50, 40}, glyph, 46, kWhite, "en-Body");
  *totalField = Label(world, "Total", card, {0.5f, 0.5f}, {120, 60}, {40, 40}, std::to_string(0), 40, kGold);
  gift->runProgress = ProgressBar(world, card, {0, -24}, accent);

  Text* status = nullptr;
  Button* view = WideButton(world, "ButtonViewAds", card, {0.5f, 0.0f}, {260, 64}, {0, 30}, kGreen, &status);
  gift->textStatus = status;
  gift->faceViewAds = view->transform()->Find("Face")->gameObject()->GetComponent<Image>();
  // The same green the button is built with, so the ready colour matches its first look.
  gift->colorReady = kGreen;
  OnClickOf(view, static_cast<CooldownGift*>(gift), &CooldownGift::ButtonViewAdsClick);
  // CloseButtonOf has removed the listener that went straight to the page, so closing now runs
  // through the gift's handler alone.
  OnClickOf(CloseButtonOf(box), static_cast<CooldownGift*>(gift), &CooldownGift::ButtonCloseClick);
  return box;
}

}  // namespace

void BuildUsePropDialog(World& world, Transform* dialogs, PageMainGame* page) {
  GameObject* box = BuildDialog(world, dialogs, "UseHuoJianProp", AllLanguages::shopHeadStart, kNoText,
                                {0.2f, 0.3f, 0.6f, 1}, page, {380, 420});
  auto* prop = box->AddComponent<MessageUseProp>();
  prop->textSetting = TitleOf(box);
  // The countdown is optional. If it is absent or has no MessageTimeCount, neither field is
  // assigned and both keep the component's own initial values.
  if (auto* timer = page->mesCountTime ? page->mesCountTime->GetComponent<MessageTimeCount>() : nullptr) {
    prop->countTimeResume = page->mesCountTime;
    prop->effectCount = timer->effectTimeShow;
  }
  Transform* card = box->transform()->Find("Card");
  GameObject* halo = Disc(world, "Halo", card, {0.5f, 0.5f}, 116, {0, 92}, {0.25f, 0.55f, 0.98f, 0.35f}, false);
  Icon(world, "IconHeadStart", halo->transform(), {0, 0}, 96, Modules::iconHeadStart);

  Text* launch = nullptr;
  Button* use = WideButton(world, "ButtonUse", card, {0.5f, 0.5f}, {260, 64}, {0, -6}, kGreen, &launch);
  Localised(launch, AllLanguages::playLaunchHeadStart);
  // Despite its name, textGoHome receives the launch button's caption; the home button below has a
  // glyph and no caption.
  prop->textGoHome = launch;
  Text* video = nullptr;
  Button* ads = WideButton(world, "ButtonVideo", card, {0.5f, 0.5f}, {260, 52}, {0, -72}, kOrange, &video);
  // This caption is symbols rather than words, so it is set directly, with its matching font, and
  // does not go through the language tables.
  video->text = kWatchVideoCaption;
  video->font = kWatchVideoFont;
  prop->textButUpVideo = video;
  prop->butShareVideo = ads->gameObject();

  Button* resume = RoundButton(world, "ButtonResume", card, {0.5f, 0.0f}, {-60, 46}, 60, kBlue, "▶");
  Button* home = RoundButton(world, "ButtonHome", card, {0.5f, 0.0f}, {60, 46}, 60, kPink, "🏠");
  OnClickOf(use, prop, &MessageUseProp::use);
  OnClickOf(ads, prop, &MessageUseProp::ads);
  // Resume and the corner close button share one handler, so both leave the dialog in the same
  // way.
  OnClickOf(resume, prop, &MessageUseProp::ButtonCloseClick);
  OnClickOf(CloseButtonOf(box), prop, &MessageUseProp::ButtonCloseClick);
  OnClickOf(home, prop, &MessageUseProp::ButtonHomeClick);

  page->useHuoJianProp = box;
  // The buy panel keeps its own reference to the same box, and is skipped if it is absent or lacks
  // the ButtonItemBuy component.
  if (GameObject* item = page->panelShowBuyItems.get())
    if (auto* button = item->GetComponent<ButtonItemBuy>()) button->useHuoJianProp = box;
}

void BuildFreeGiftDialogs(World& world, Transform* dialogs, PageMainGame* page) {
  // The address of the page's total field is passed so that BuildGift can fill it, but the menu
  // counter is copied at this moment; setting textSkis later would not reach the gift.
  page->getSkisBox = BuildGift<CooldownSkis>(world, dialogs, page, "GetSkisBox", AllLanguages::menuGetHoverboard,
                                             AllLanguages::menuNoteHoverboard, kBlue, "🛹", &page->textTotalSkis,
                                             page->textSkis);
  page->getKeysBox = BuildGift<CooldownKey>(world, dialogs, page, "GetKeysBox", AllLanguages::menuGetKeys,
                                            AllLanguages::menuNoteKeys, kOrange, "🔑", &page->textTotalKeys,
                                            page->textKey);
  // Needs getSkisBox from above. The button there spans 30 to 94 from the card's bottom, so this
  // line at 104 sits 10 units over it and below the progress bar. The keys dialog gets no such
  // line.
  page->textNoteGetFree = Label(world, "NoteGetFree", page->getSkisBox->transform()->Find("Card"), {0.5f, 0.0f},
                                {360, 26}, {0, 104}, "", 17, {0.8f, 0.85f, 1, 1}, "en-Body");
}

}  // namespace zv::app
