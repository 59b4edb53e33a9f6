// The screens read from the right in Arabic: wallets, tabs, rows, level bars, the strip of
// heroes and the leaderboard's rows put first what a right-to-left reader reads first, on the right. A
// language change while the game runs turns them round again. The adverts drawn over the game
// put their close button where the game's dialogs have theirs.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/localised_house_adverts.h"
#include "app/localised_sponsor_video.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "game_in_process.h"
#include "localisation/language_list.h"
#include "online/page_achievement.h"
#include "progression/page_shop_items.h"
#include "platform/services/house_advert_service.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace zv {
namespace {

// Climbs from the object to the root, putting each parent's name in front, so an Icon under Coins
// under ShopItem gives "ShopItem/Coins/Icon".
std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

// The shown object under the page whose path ends with the given one.
const GameObject* Shown(const GameObject& page, const std::string& tail) {
  for (const RectTransform* rect : page.GetComponentsInChildren<RectTransform>()) {
    const std::string path = PathOf(*rect->gameObject());
    // The tail must start at a name boundary: "Item2/X" does not match "ShopItem2/X", because the
    // character before it is 'p', not '/'. The size test comes first so the unsigned subtraction
    // cannot wrap, and equal sizes skip the look at the character before.
    if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
        (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/'))
      return rect->gameObject();
  }
  // Null lets the caller report which path was not found.
  return nullptr;
}

// A pair of objects of one screen: `first` is read before `then`.
struct ReadingOrder {
  const char* first;
  const char* then;
};

// One row of the table: `open` brings the screen up and `root` is called only afterwards, to find
// the page the paths are searched under.
struct Screen {
  const char* name;
  std::function<void(testing_game::GameInProcess&, PageMainGame&)> open;
  std::function<GameObject*(PageMainGame&)> root;
  std::vector<ReadingOrder> pairs;
  std::vector<const char*> bars = {};  // level bars, filled from the reader's start
};

// One running game goes through English, Arabic and English again. The last pass shows that the
// mirroring is undone, which a check of Arabic alone would miss.
TEST(ReadingDirection, ArabicScreensReadFromTheRightAndTurnBackAtALanguageChange) {
  testing_game::GameInProcess game("reading");
  ASSERT_TRUE(game.ReachMenu());
  PageMainGame* page = game.engine.world().FindObjectsOfType<PageMainGame>(true).front();
  ASSERT_NE(page, nullptr);

  // The order counts: the menu entry opens by pressing back, so it must directly follow the
  // leaderboard.
  const std::vector<Screen> screens = {
      {"mystery box",
       [](auto&, PageMainGame& p) {
         // Set at each opening, so every language pass has a box to show.
         Modules::totalMysteryBox = 1;
         Modules::ShowPageAfterRun(p.containMainGame.get());
       },
       [](PageMainGame& p) { return p.containOpenBox.get(); },
       {{"OpenBox/Coins", "OpenBox/Keys"}, {"OpenBox/Boxes/Icon", "OpenBox/Boxes/Value"}}},
      {"shop",
       [](auto&, PageMainGame& p) {
         p.ButtonShopClick();
         // The tab is chosen explicitly because the previous pass ended on the upgrades tab.
         p.containShopItem->GetComponent<PageShopItems>()->ButtonBuyItemClick();
       }, [](PageMainGame& p) { return p.containShopItem.get(); },
       {{"ShopItem/ButtonBuyItem", "ShopItem/ButtonUpgrades"},
        {"ShopItem/Coins", "ShopItem/Keys"},
        {"ShopItem/Coins/Icon", "ShopItem/Coins/Value"},
        {"Item2/AllElements/ButDown/Icon", "Item2/AllElements/ButDown/ButtonBuy"},
        {"Item2/AllElements/ButDown/ButtonBuy/Coin", "Item2/AllElements/ButDown/ButtonBuy/Price"}}},
      {"shop upgrades",
       [](auto&, PageMainGame& p) {
         p.ButtonShopClick();
         p.containShopItem->GetComponent<PageShopItems>()->ButtonUpgradesClick();
       },
       [](PageMainGame& p) { return p.containShopItem.get(); },
       {{"ShopItem/ButtonBuyItem", "ShopItem/ButtonUpgrades"},
        {"Upgrade2/AllElements/ButDown/Icon", "Upgrade2/AllElements/ButDown/ButtonBuy"}},
       {"Upgrade2/AllElements/ButDown/Progress/Bar/Fill"}},
      {"hero page", [](auto&, PageMainGame& p) { p.ButtonHeroClick(); },
       [](PageMainGame& p) { return p.containHeroConstruct.get(); },
       {{"HeroConstruct/ButtonBuyHero", "HeroConstruct/ButtonBuySkis"},
        {"Header/ButtonHome", "Header/Coins"},
        {"Header/Coins/Icon", "Header/Coins/Value"},
        {"PanelHero/Preview", "PanelHero/ButtonCoinHero"},
        {"PanelHero/List/Scroll/Content/Entry001", "PanelHero/List/Scroll/Content/Entry002"}}},
      {"leaderboard",
       [](testing_game::GameInProcess& g, PageMainGame& p) {
         p.ButtonRankingClick();
         g.Run(0.1f);
         PageAchievement* board = g.engine.world().FindObjectsOfType<PageAchievement>().front();
         // Two fixed rows, split by newlines with fields split by semicolons, give the
         // Content/Item paths something to match without a score server.
         board->BuildBoard(board->country, "Amal;5200;Null\nBo;4100;Null\n");
       },
       [](PageMainGame& p) { return p.containAchievement.get(); },
       {{"Achievement/Header/ButtonHome", "Achievement/Header/ButtonShop"},
        {"Achievement/Tabs/Tab0", "Achievement/Tabs/Tab1"},
        {"Summary/TextHighScore", "Summary/TextCoin"},
        {"Content/Item/Index", "Content/Item/Name"},
        {"Content/Item/Name", "Content/Item/Score"}}},
      {"menu", [](testing_game::GameInProcess& g, PageMainGame&) { g.Back(); },  // home from the leaderboard
       [](PageMainGame& p) { return p.containMainGame.get(); },
       {{"TopBar/Coins", "TopBar/Hoverboards"},
        {"TopBar/Hoverboards", "TopBar/Keys"},
        {"TopBar/Coins/Icon", "TopBar/Coins/Value"},
        {"TopBar/Keys/Value", "TopBar/Keys/ButtonKeyMenu"}}},
  };

  const int arabic = LanguageList::IndexOfShort("SA");
  // Without this check, a wrong language index would turn the Arabic pass into a second
  // left-to-right one and the test would prove nothing.
  ASSERT_TRUE(LanguageList::IsRightToLeft(arabic));
  for (int lang : {0, arabic, 0}) {
    const bool rightToLeft = LanguageList::IsRightToLeft(lang);
    // The index is set before the page is told to change language, and the screens are opened only
    // after both.
    Modules::indexLanguage = lang;
    page->ChangeAllLanguage();
    for (const Screen& screen : screens) {
      SCOPED_TRACE(std::string(screen.name) + (rightToLeft ? " in Arabic" : " in English"));
      screen.open(game, *page);
      game.Run(1.0f);  // the hero strip fills one entry a step
      GameObject* root = screen.root(*page);
      ASSERT_NE(root, nullptr);
      ASSERT_TRUE(root->activeInHierarchy());
      // Lays out the whole tree from its root, so the rectangles read below are up to date.
      LayoutRebuilder::Rebuild(*root->transform()->root());
      // Misplaced pairs are collected rather than asserted one by one, so a failure lists all of
      // them for the screen.
      std::ostringstream faults;
      for (const ReadingOrder& pair : screen.pairs) {
        const GameObject* first = Shown(*root, pair.first);
        const GameObject* then = Shown(*root, pair.then);
        ASSERT_TRUE(first && then) << pair.first << " or " << pair.then << " is not shown";
        // Centres are compared, so objects of different widths can be ordered. With `first` at 100
        // and `then` at 300, English passes and Arabic is a fault; equal centres are a fault in
        // both.
        const float a = first->GetComponent<RectTransform>()->GetScreenRect().center().x;
        const float b = then->GetComponent<RectTransform>()->GetScreenRect().center().x;
        if (rightToLeft ? a <= b : a >= b)
          faults << "\n  " << pair.first << " at x " << a << ", " << pair.then << " at x " << b;
      }
      for (const char* bar : screen.bars) {
        const GameObject* fill = Shown(*root, bar);
        ASSERT_TRUE(fill) << bar << " is not shown";
        // Origin 1 is the right end and 0 the left. The message names the side actually found, so
        // in Arabic it says left.
        if (fill->GetComponent<Image>()->fillOrigin != (rightToLeft ? 1 : 0))
          faults << "\n  " << bar << " fills from the " << (rightToLeft ? "left" : "right");
      }
      EXPECT_TRUE(faults.str().empty()) << "read in the wrong order:" << faults.str();
    }
  }
}


TEST(ReadingDirection, AdvertsCloseInTheCornerTheDialogsUse) {
  for (const std::string code : {"EN", "SA"}) {
    SCOPED_TRACE(code);
    // Set before the adverts are built and shown, so they come up in the language under test.
    Modules::indexLanguage = LanguageList::IndexOfShort(code);
    const bool rightToLeft = LanguageList::IsRightToLeft(Modules::indexLanguage);
    // A fresh engine for each language keeps the first pass's buttons out of the second pass's
    // count.
    Engine engine;
    Input input{engine, 480, 800};
    app::LocalisedSponsorVideo sponsor;
    HouseAdvertService adverts{sponsor, app::LocalisedHouseAdverts()};
    // The house advert and the sponsor screen are up together, so one search finds both close
    // buttons.
    adverts.ShowInterstitial();
    sponsor.Play("corner", nullptr);
    int closes = 0;
    for (const RectTransform* rect : engine.world().FindObjectsOfType<RectTransform>(true)) {
      if (rect->gameObject()->name() != "ButtonClose") continue;
      ++closes;
      const float x = rect->GetScreenRect().center().x;
      // 240 is the middle of the 480-wide screen. A button centred at x 40 is right for Arabic and
      // wrong for English.
      EXPECT_EQ(x < 240.0f, rightToLeft) << PathOf(*rect->gameObject()) << " at x " << x;
    }
    // Without the count, a renamed button would leave the loop with nothing to check and the test
    // would still pass.
    EXPECT_EQ(closes, 2) << "the house advert's and the sponsor screen's";
  }
  // The language lives in static state, so leaving Arabic set would reach later tests in this
  // process.
  Modules::RestoreDefaults();
}

}  // namespace
}  // namespace zv
