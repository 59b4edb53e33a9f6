/*
 * Builds the shop page: a header, three counters, two tabs, a panel of single-use items, a panel
 * of upgrades and a play button. Two tables drive the panels; each entry becomes an expandable row
 * in a scrolling list, with a controller on the row and a buyer on its price button. The texts and
 * rows created on the way are stored in the page component, which also receives the presses of the
 * tabs and the navigation buttons. The counters must exist before the final loops hand the coin
 * text to the buyers, and those loops need the rows that both panels have registered.
 */
#include "app/scenes/main_game_shop.h"

#include "app/scenes/main_game_ui.h"
#include "core/modules.h"
#include "localisation/all_languages.h"
#include "localisation/mirror_for_reading.h"
#include "platform/ui/rect_transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "progression/button_buy_item.h"
#include "progression/button_down_item.h"
#include "progression/button_upgrades_item.h"
#include "progression/buy_item_controller.h"
#include "progression/page_shop_items.h"
#include "progression/upgrades_controller.h"

namespace zv::app {
namespace {

using namespace ui;

constexpr glm::vec4 kRow{0.2f, 0.25f, 0.45f, 0.95f};
constexpr float kClosedRow = 92.0f;
// The 58 units gained on opening hold the detail text, which is 150 - 92 - 6 = 52 high. It starts
// 90 below the row's top and ends at 142, so 8 units stay free under it.
constexpr float kOpenRow = 150.0f;

// The single-use items: code, price, icon glyph or sprite, icon colour.
struct SingleRow {
  // An entry sets either a glyph or a sprite and leaves the other null. The order of the table is
  // the order of the rows on screen.
  int code;
  int price;
  const char* glyph;
  const char* sprite;
  glm::vec4 colour;
};
constexpr SingleRow kSingleRows[] = {
    {2, 2000, "🛹", nullptr, kBlue},
    {3, 3000, "🎁", nullptr, kPink},
    {4, 2500, nullptr, "Icons/HeadStart", kOrange},
    {5, 4000, nullptr, "Icons/ScoreBooster", kGreen},
};

// The last two members are pointers to fields of the page, so one loop can store each row's texts
// under a different name.
struct UpgradeRow {
  int code;
  const char* glyph;
  glm::vec4 colour;
  Ref<Text> PageShopItems::*label;
  Ref<Text> PageShopItems::*note;
};
// Codes 2 to 5 appear in the table above as well, but the two sets go to different components and
// the row names differ, as in "Item2" and "Upgrade2".
const UpgradeRow kUpgradeRows[] = {
    {0, "🚀", kOrange, &PageShopItems::textJetpack, &PageShopItems::textJetpackNote},
    {1, "👟", kPink, &PageShopItems::textSuperSneaker, &PageShopItems::textSuperSneakerNote},
    {2, "🧲", {0.9f, 0.25f, 0.25f, 1}, &PageShopItems::textMagnet, &PageShopItems::textMagnetNote},
    {3, "x2", kGold, &PageShopItems::textMultiplier, &PageShopItems::textMultiplierNote},
    {4, "🛵", kGreen, &PageShopItems::textHoverbike, &PageShopItems::textHoverbikeNote},
    {5, "🛹", kBlue, &PageShopItems::textHoverboardU, &PageShopItems::textHoverboardUNote},
};

// A scrolling list inside a card: the window cuts its rows, the content grows with them.
GameObject* ScrollList(World& world, Transform* card, glm::vec2 size, ScrollRect** scrollOut) {
  // The content hangs from the top edge, so it grows downwards. Four closed items need 4 * 92 + 3
  // * 8 + 12 = 404 of their 424 window; opening one raises that to 462 and the list has to scroll.
  GameObject* view = Node(world, "Scroll", card, {0.5f, 0.5f}, size, {0, 0});
  auto* hit = view->AddComponent<Image>();
  // The image is fully transparent yet still takes the pointer, so a drag that starts in a gap
  // between rows also moves the list.
  hit->color = {0, 0, 0, 0};
  view->AddComponent<RectMask>();
  GameObject* content = Node(world, "Content", view->transform(), {0.5f, 1.0f}, {size.x, size.y}, {0, 0});
  auto* layout = content->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 8;
  layout->padding = {0, 0, 6, 6};
  layout->childControlWidth = true;
  layout->childControlHeight = true;
  // The fitter takes its height from the layout group, which adds up the preferred heights of the
  // rows. A row that changes its preferred height thus changes the scrollable length too.
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>();
  scroll->movementType = ScrollRect::MovementType::Elastic;
  scroll->inertia = true;
  *scrollOut = scroll;
  return content;
}

// An expandable row: row / "AllElements" / "ButDown"; returns "AllElements".
GameObject* ExpandableRow(World& world, const std::string& name, GameObject* list, ScrollRect* scroll,
                          const std::string& iconGlyph, const std::string& iconSprite, glm::vec4 iconColour,
                          Text** label, Text** detail) {
  // The name, list and scroll view come from the caller; the label and detail texts go back empty
  // through the out pointers, to be filled by the components that receive them.
  GameObject* row = CreateUiObject(world, name, list->transform());
  auto* element = row->AddComponent<LayoutElement>();
  // The row starts closed. The expander below gets this same layout element along with both
  // heights, so opening the row is a change of preferred height that also pushes the later rows
  // down.
  element->preferredHeight = kClosedRow;
  element->preferredWidth = 440;
  GameObject* all = Fill(world, "AllElements", row->transform());
  all->AddComponent<RectMask>();  // a closed row hides the detail below its header
  GameObject* face = Fill(world, "Face", all->transform());
  auto* faceImage = face->AddComponent<Image>();
  faceImage->sprite = "UI/Panel";
  faceImage->type = Image::Type::Sliced;
  faceImage->color = kRow;
  // The background lets presses through, which leaves the header as the part that reacts to taps
  // and lets the rest of the row fall to the list behind it.
  faceImage->raycastTarget = false;
  // The header takes the taps that open and close the row; the buy button lies above it.
  GameObject* header = Node(world, "ButDown", all->transform(), {0.5f, 1.0f}, {440, kClosedRow}, {0, 0});
  auto* headerImage = header->AddComponent<Image>();
  headerImage->color = {0, 0, 0, 0};
  auto* expander = header->AddComponent<ButtonDownItem>();
  expander->listItems = list;
  expander->myScrollrect = scroll;
  expander->minHeightItem = kClosedRow;
  expander->maxHeightItem = kOpenRow;
  expander->layoutEdit = element;
  auto* headerButton = header->AddComponent<Button>();
  // The header is invisible, so there is nothing for a press to tint.
  headerButton->transition = Button::Transition::None;
  OnClickOf(headerButton, expander, &ButtonDownItem::ButtonClick);
  // Read from the right in Arabic: the picture on the right, the buy button on the left.
  header->AddComponent<MirrorForReading>();

  GameObject* icon = Disc(world, "Icon", header->transform(), {0.0f, 0.5f}, 62, {12, 0}, iconColour, false);
  // A sprite wins when both are given, and the glyph is then ignored.
  if (!iconSprite.empty()) {
    GameObject* picture = Node(world, "Picture", icon->transform(), {0.5f, 0.5f}, {40, 40});
    auto* image = picture->AddComponent<Image>();
    image->sprite = iconSprite;
    image->raycastTarget = false;
  } else {
    // Emoji come from the body font; a plain mark like "x2" reads better in the title font.
    const bool plain = !iconGlyph.empty() && static_cast<unsigned char>(iconGlyph[0]) < 0x80;
    // The first byte decides: "x2" starts with 0x78, below 0x80, and is plain, while the emoji
    // start with 0xF0 in UTF-8. Without the unsigned cast a signed char would make that byte
    // negative and every emoji would count as plain.
    Label(world, "Glyph", icon->transform(), {0.5f, 0.5f}, {62, 62}, {0, 1}, iconGlyph, plain ? 26 : 28, kWhite,
          plain ? "en-Title" : "en-Body");
  }
  *label = Label(world, "Label", header->transform(), {0.0f, 1.0f}, {210, 30}, {86, -12}, "", 20, kWhite);
  (*label)->alignment = TextAnchor::MiddleLeft;
  *detail = Label(world, "Detail", all->transform(), {0.5f, 1.0f}, {400, kOpenRow - kClosedRow - 6}, {0, -kClosedRow + 2},
                  "", 16, {0.82f, 0.86f, 1.0f, 1}, "en-Body");
  (*detail)->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  (*detail)->alignment = TextAnchor::UpperLeft;
  // What comes back is the header, two levels below the row, so that callers can place their texts
  // and button on it and climb up when they need the row itself.
  return header;
}

// The price button at the right of a row: a coin, the price and the "BUY" caption.
Button* PriceButton(World& world, Transform* header, Text** price, Text** caption) {
  // The button's own caption is moved 14 below the middle to make room for the price and the coin,
  // which both sit 10 above it.
  Button* buy = WideButton(world, "ButtonBuy", header, {1.0f, 0.5f}, {118, 60}, {-10, 0}, kGreen, caption);
  (*caption)->fontSize = 15;
  (*caption)->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {0, -14};
  *price = Label(world, "Price", buy->transform(), {0.5f, 0.5f}, {110, 28}, {10, 10}, "", 19, kWhite);
  Label(world, "Coin", buy->transform(), {0.0f, 0.5f}, {26, 26}, {8, 10}, "🪙", 15, kWhite, "en-Body");
  buy->gameObject()->AddComponent<MirrorForReading>();  // the coin before the price, at the right in Arabic
  return buy;
}

void BuildItemsPanel(World& world, Transform* panels, PageShopItems* shop) {
  GameObject* panel = FlatPanel(world, "PanelBuyItem", panels, {0.5f, 0.5f}, {456, 480}, {0, 0}, kCard);
  shop->panelBuyItem = panel;
  Text* heading = Label(world, "SingleUse", panel->transform(), {0.5f, 1.0f}, {420, 34}, {0, -8}, "", 20, kGold);
  shop->textSingleUse = heading;
  // The holder reaches from 10 to 434 above the panel's bottom, and the heading ends 42 below its
  // top at 438, so the list stays clear of it by 4.
  GameObject* holder = Node(world, "List", panel->transform(), {0.5f, 0.0f}, {440, 424}, {0, 10});
  ScrollRect* scroll = nullptr;
  GameObject* list = ScrollList(world, holder->transform(), {440, 424}, &scroll);
  for (const SingleRow& spec : kSingleRows) {
    Text* label = nullptr;
    Text* detail = nullptr;
    // The null glyph or sprite is swapped for an empty string here, because a std::string can't be
    // built from a null pointer.
    GameObject* header = ExpandableRow(world, "Item" + std::to_string(spec.code), list, scroll, spec.glyph ? spec.glyph : "",
                                       spec.sprite ? spec.sprite : "", spec.colour, &label, &detail);
    // Two steps up, from the header over "AllElements" to the row.
    GameObject* row = header->transform()->parent()->parent()->gameObject();
    Text* count = Label(world, "Total", header->transform(), {0.0f, 0.0f}, {200, 26}, {86, 14}, "", 16, kGold, "en-Body");
    count->alignment = TextAnchor::MiddleLeft;
    // The controller sits on the row and the buyer on the button. They share the item's code and
    // the same count text, so both can write to that label.
    auto* controller = row->AddComponent<BuyItemController>();
    controller->codeItem = spec.code;
    controller->textTotal = count;
    controller->textLabel = label;
    controller->textDetail = detail;
    Text* price = nullptr;
    Text* caption = nullptr;
    Button* buy = PriceButton(world, header->transform(), &price, &caption);
    auto* buyer = buy->gameObject()->AddComponent<ButtonBuyItem>();
    buyer->codeItem = spec.code;
    buyer->priceItem = spec.price;
    buyer->textCost = price;
    buyer->textNote = count;
    // The price comes from the table and is written once here. Upgrade rows have no price in their
    // table, so their price text stays empty at this point.
    price->text = std::to_string(spec.price);
    OnClickOf(buy, buyer, &ButtonBuyItem::ButtonClick);
    // Both panels append to this one list. With the items built first, the captions of the four
    // items come before those of the six upgrades.
    shop->textBuy.push_back(caption);
    shop->listSingleItems.push_back(row);
  }
}

void BuildUpgradesPanel(World& world, Transform* panels, PageShopItems* shop) {
  GameObject* panel = FlatPanel(world, "PanelUpgrades", panels, {0.5f, 0.5f}, {456, 480}, {0, 0}, kCard);
  shop->panelUpgrades = panel;
  // There is no heading on this panel, so the list takes 464 of the 480 height, leaving 8 at
  // either end.
  GameObject* holder = Node(world, "List", panel->transform(), {0.5f, 0.5f}, {440, 464}, {0, 0});
  ScrollRect* scroll = nullptr;
  GameObject* list = ScrollList(world, holder->transform(), {440, 464}, &scroll);
  for (const UpgradeRow& spec : kUpgradeRows) {
    Text* label = nullptr;
    Text* detail = nullptr;
    GameObject* header = ExpandableRow(world, "Upgrade" + std::to_string(spec.code), list, scroll, spec.glyph, "",
                                       spec.colour, &label, &detail);
    GameObject* row = header->transform()->parent()->parent()->gameObject();
    // Writes through the member pointer of the entry: for code 0 this line sets textJetpack and
    // the next sets textJetpackNote.
    shop->*spec.label = label;
    shop->*spec.note = detail;
    // The bar and the note lie on the same strip under the label. The controller gets the image
    // inside the bar, while the buyer gets the whole bar object, and both hold the note.
    GameObject* bar = Node(world, "Progress", header->transform(), {0.0f, 0.0f}, {200, 24}, {86, 14});
    GameObject* fill = StepBar(world, "Bar", bar->transform(), {0.5f, 0.5f}, {200, 20}, {0, 0}, 10, spec.colour);
    Text* note = Label(world, "Note", header->transform(), {0.0f, 0.0f}, {210, 28}, {86, 12}, "", 17,
                       kWhite, "en-Body");
    note->alignment = TextAnchor::MiddleLeft;
    auto* controller = row->AddComponent<UpgradesController>();
    controller->codeItem = spec.code;
    controller->progressBox = fill->GetComponent<Image>();
    controller->textNote = note;
    Text* price = nullptr;
    Text* caption = nullptr;
    Button* buy = PriceButton(world, header->transform(), &price, &caption);
    controller->textCost = price;
    auto* buyer = buy->gameObject()->AddComponent<ButtonUpgradesItem>();
    buyer->codeItem = spec.code;
    buyer->progressBox = bar;
    buyer->textCost = price;
    buyer->textNote = note;
    OnClickOf(buy, buyer, &ButtonUpgradesItem::ButtonClick);
    shop->textBuy.push_back(caption);
    shop->listUpgradeItems.push_back(row);
  }
  // The page opens on the items, so this panel starts hidden, in step with the lit state of its
  // tab.
  panel->SetActive(false);
}

}  // namespace

// Returns the root, which is also published for other code through Modules. The page component is
// added first because the handlers and panels below need it.
GameObject* BuildShopPage(World& world) {
  GameObject* root = PageRoot(world, "ShopItem", kGreen);
  auto* shop = root->AddComponent<PageShopItems>();
  // Read from the right in Arabic: the wallet from coins to best score, and the tabs, run
  // right to left.
  root->AddComponent<MirrorForReading>();

  GameObject* header = Panel(world, "Header", root->transform(), {0.5f, 1.0f}, {456, 72}, {0, -14}, kGreen);
  header->AddComponent<MirrorForReading>();  // the home button on the right in Arabic
  Localised(Label(world, "Title", header->transform(), {0.5f, 0.5f}, {300, 64}, {0, 0}, "", 32, kWhite),
            AllLanguages::menuShop);
  OnClickOf(RoundButton(world, "ButtonHome", header->transform(), {0.0f, 0.5f}, {40, 0}, 52, {0.2f, 0.24f, 0.4f, 1}, "🏠"),
       shop, &PageShopItems::ButtonGoHomeClick);
  OnClickOf(RoundButton(world, "ButtonRank", header->transform(), {1.0f, 0.5f}, {-40, 0}, 52, kGold, "🏆"), shop,
       &PageShopItems::ButtonRankClick);

  // One variable takes the text of each counter in turn, so it has to be stored in the page before
  // the next call overwrites it.
  Text* value = nullptr;
  // The widths of 150, 120 and 150 around -150, 0 and 150 cover -225 to 225 with gaps of 15, just
  // inside the 456 of the header.
  Counter(world, "Coins", root->transform(), {0.5f, 1.0f}, {-150, -100}, 150, kGold, "🪙", &value);
  shop->textCoin = value;
  Counter(world, "Keys", root->transform(), {0.5f, 1.0f}, {0, -100}, 120, kOrange, "🔑", &value);
  shop->textKey = value;
  Counter(world, "HighScore", root->transform(), {0.5f, 1.0f}, {150, -100}, 150, kBlue, "⭐", &value);
  shop->textHighScore = value;

  Text* dim = nullptr;
  Text* lit = nullptr;
  GameObject* on = nullptr;
  OnClickOf(Tab(world, "ButtonBuyItem", root->transform(), {-112, -152}, kGreen, &dim, &lit, &on), shop,
       &PageShopItems::ButtonBuyItemClick);
  // The tab has a text for each of its two looks: the B field takes the dim one and the A field
  // the lit one.
  shop->textBuyItemB = dim;
  shop->textBuyItemA = lit;
  shop->tabBuyItemOn = on;
  OnClickOf(Tab(world, "ButtonUpgrades", root->transform(), {112, -152}, kBlue, &dim, &lit, &on), shop,
       &PageShopItems::ButtonUpgradesClick);
  shop->textUpgradeB = dim;
  shop->textUpgradeA = lit;
  shop->tabUpgradesOn = on;
  // By now the variable holds the lit part of the upgrades tab, as the second call replaced the
  // first tab's. The items tab stays lit.
  on->SetActive(false);

  // Both panels fill this same area, so one has to be hidden while the other is shown.
  GameObject* panels = Node(world, "Panels", root->transform(), {0.5f, 0.5f}, {456, 480}, {0, -42});
  BuildItemsPanel(world, panels->transform(), shop);
  BuildUpgradesPanel(world, panels->transform(), shop);
  for (const Ref<GameObject>& row : shop->listSingleItems)
    row->GetComponentInChildren<ButtonBuyItem>(true)->textCoin = shop->textCoin;
  // The argument true makes the search include inactive objects, which this loop depends on
  // because the upgrades panel has already been switched off. Each row must hold its buyer, as the
  // result is used directly.
  for (const Ref<GameObject>& row : shop->listUpgradeItems)
    row->GetComponentInChildren<ButtonUpgradesItem>(true)->textCoin = shop->textCoin;

  Text* play = nullptr;
  OnClickOf(WideButton(world, "ButtonPlay", root->transform(), {0.5f, 0.0f}, {300, 74}, {0, 22}, kOrange, &play), shop,
       &PageShopItems::ButtonPlayClick);
  play->fontSize = 30;
  shop->textPlay = play;
  // Set last, so the global reference is filled only when the page is fully wired.
  Modules::containShopItem = root;
  return root;
}

}  // namespace zv::app
