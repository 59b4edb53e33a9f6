// The shop, hero and box pages driven through the real binary: a save record seeded with a
// wallet, presses on the pages' buttons, then the dump and the trace.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/modules.h"
#include "platform/device/device.h"
#include "platform/device/device_id.h"
#include "progression/save_load_data.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Seed writes a save record from inside the test process, Run starts the real game on it with a
// list of timed presses, and the results are read from the returned dump and, through Events, from
// the trace. A further Run on the same directory acts as a restart and shows what was kept. Seed
// has to finish before Run, because the game opens the same store. Press times count from kMenu,
// and each press relies on the page opened by the one before it.
constexpr double kMenu = 5.5;  // the loading screen has handed over to the menu by then
const std::string kShop = "MainGame/UI/Menu/BottomBar/ButtonShop";
const std::string kHero = "MainGame/UI/Menu/BottomBar/ButtonHero";
const std::string kItems = "ShopItem/Panels/PanelBuyItem/List/Scroll/Content/";
const std::string kUpgrades = "ShopItem/Panels/PanelUpgrades/List/Scroll/Content/";

// The code is the item's number in the shop, and the path has to match the names of the objects in
// the page.
std::string BuyItem(int code) { return kItems + "Item" + std::to_string(code) + "/AllElements/ButDown/ButtonBuy"; }
std::string BuyUpgrade(int code) {
  return kUpgrades + "Upgrade" + std::to_string(code) + "/AllElements/ButDown/ButtonBuy";
}

// A target of "back" is turned by Run into the back action instead of a press on an object.
struct Press {
  double at;
  std::string target;
};

class ShopPages : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zv-shop-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }

  // The record the game will read: a fresh one with the wallet the test sets.
  void Seed(const std::function<void()>& set) {
    // The id comes first, because the check values stored beside the entries are made with a key
    // cut from it. The game later loads the same id from this directory and can verify them.
    const auto id = zv::DeviceId::LoadOrCreate(dir / "data");
    zv::Device::Set(dir / "data", id.id);
    // These are statics and Seed runs several times in one process, so the key and the values are
    // put back before the record is loaded; otherwise the previous seeding would show through.
    zv::SaveLoadData::khoaBiMat = zv::SaveLoadData::kInitialKey;
    zv::Modules::RestoreDefaults();
    zv::Modules::LoadDataSave();
    {
      // The inner block ends the batch before the store is closed below.
      zv::SaveLoadData::Batch batch;
      set();
    }
    // Closed here so that the game process can open the store with everything already written.
    zv::SaveLoadData::Close();
    zv::Modules::RestoreDefaults();
    zv::Device::Set({}, {});
  }

  json Run(const std::vector<Press>& presses, double seconds, const std::string& extra = "") {
    std::ofstream script(dir / "in.jsonl");
    for (const Press& p : presses)
      script << json{{"at", p.at}, {"do", p.target == "back" ? "back" : "press"}, {"target", p.target}}.dump() << "\n";
    // Closing flushes the script to disk before the game is started to read it.
    script.close();
    // Events therefore reports on the latest Run alone, not on presses from an earlier launch.
    fs::remove(dir / "trace.jsonl");
    const std::string cmd = std::string(ZELVORAN_BINARY) + " --headless --no-tutorial " + extra + " --seconds " +
                            std::to_string(seconds) + " --data-dir " + (dir / "data").string() + " --input " +
                            (dir / "in.jsonl").string() + " --dump " + (dir / "dump.json").string() + " --trace " +
                            (dir / "trace.jsonl").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    // The result is a wait status and not an exit code, so it is taken apart below: a game killed
    // by a signal fails as well as one that returns an error.
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << std::ifstream(dir / "out.txt").rdbuf();
    std::ifstream in(dir / "dump.json");
    return json::parse(in, nullptr, false);
  }

  // The trace events of one kind, in order.
  std::vector<json> Events(const std::string& kind) const {
    std::vector<json> out;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
      // A line that does not parse is passed over instead of throwing.
      json e = json::parse(line, nullptr, false);
      if (e.is_object() && e.value("event", std::string()) == kind) out.push_back(e);
    }
    return out;
  }

  fs::path dir;
};

TEST_F(ShopPages, BuyingWithExactlyThePriceLeavesNoCoinsAndIsKept) {
  Seed([] {
    zv::Modules::totalCoin = 2000;
    zv::Modules::SaveCoin();
  });
  const json dump = Run({{kMenu, kShop}, {kMenu + 0.5, BuyItem(2)}}, kMenu + 1.0);
  EXPECT_EQ(dump["Modules"]["totalCoin"], 0);
  EXPECT_EQ(dump["Modules"]["totalSkis"], 6);
  // Nothing is pressed, so these numbers come from the store and not from the memory of the launch
  // that bought.
  const json again = Run({}, kMenu);
  EXPECT_EQ(again["Modules"]["totalCoin"], 0);
  EXPECT_EQ(again["Modules"]["totalSkis"], 6);
}

TEST_F(ShopPages, UpgradesCostDoubleUpToTheTopLevelWhichIsRefusedWithoutCharging) {
  // From level 8 with enough for two levels: 128000 then 256000, then the top is refused.
  Seed([] {
    // Exactly 128000 + 256000, plus 5 that no purchase can use. The third press meets an empty
    // purse as well as the top level, and "Maximum level" below shows that for upgrades the level
    // is checked before the coins.
    zv::Modules::totalCoin = 384000 + 5;
    zv::Modules::SaveCoin();
    zv::Modules::levelUpgradeMagnet = 8;
    zv::Modules::SaveLevelMagnet();
  });
  const json dump = Run({{kMenu, kShop},
                         {kMenu + 0.3, "ShopItem/ButtonUpgrades"},
                         {kMenu + 0.6, BuyUpgrade(2)},
                         {kMenu + 0.9, BuyUpgrade(2)},
                         {kMenu + 1.2, BuyUpgrade(2)}},
                        kMenu + 1.6);
  EXPECT_EQ(dump["Modules"]["levelUpgradeMagnet"], 10);
  EXPECT_EQ(dump["Modules"]["totalCoin"], 5);
  const auto bought = Events("shop.upgrade");
  // Two purchases from three presses: the refused one must not be traced as an upgrade.
  ASSERT_EQ(bought.size(), 2u);
  EXPECT_EQ(bought[0]["price"], 128000);
  EXPECT_EQ(bought[1]["price"], 256000);
  const auto refused = Events("shop.refused");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]["message"], "Maximum level");
}

TEST_F(ShopPages, ItemsStopAtTheirLimitsAndTheCoinCheckComesFirst) {
  // Pointers to the static counters and their save functions let one loop cover all three items.
  // Each is seeded at its limit, so a purchase can never go through.
  const struct {
    int code;
    int* count;
    void (*save)();
    int limit;
    int price;
  } items[] = {{2, &zv::Modules::totalSkis, &zv::Modules::SaveSkis, 9999, 2000},
               {4, &zv::Modules::totalHeadStart, &zv::Modules::SaveHeadStart, 10, 2500},
               {5, &zv::Modules::totalScoreBooster, &zv::Modules::SaveScoreBooster, 7, 4000}};
  // Every item is tried twice at its limit. With the full price the limit is what refuses; with
  // one coin less both reasons hold, and "Not enough coin" shows which is checked first. For code
  // 4 that is 2500 against 2499 coins.
  for (const auto& item : items)
    for (const auto& [coins, message] : {std::pair{item.price, "Maximum number"}, std::pair{item.price - 1, "Not enough coin"}}) {
      SCOPED_TRACE("code " + std::to_string(item.code) + " with " + std::to_string(coins) + " coins");
      Seed([&] {
        zv::Modules::totalCoin = coins;
        zv::Modules::SaveCoin();
        *item.count = item.limit;
        item.save();
      });
      const json dump = Run({{kMenu, kShop}, {kMenu + 0.5, BuyItem(item.code)}}, kMenu + 0.8);
      EXPECT_EQ(dump["Modules"]["totalCoin"], coins);
      const auto refused = Events("shop.refused");
      ASSERT_EQ(refused.size(), 1u);
      EXPECT_EQ(refused[0]["message"], message);
    }
}

TEST_F(ShopPages, AChestBoxIsPaidBeforeItsPageOpensAndLeavingItReturnsToTheShop) {
  Seed([] {
    zv::Modules::totalCoin = 3000;
    zv::Modules::SaveCoin();
  });
  // The dump is taken 0.2 s after the purchase, while the box page is still open.
  const json opened = Run({{kMenu, kShop}, {kMenu + 0.5, BuyItem(3)}}, kMenu + 0.7);
  EXPECT_EQ(opened["pages"]["active"], "containOpenBox");
  EXPECT_EQ(opened["Modules"]["nextPageOpenBox"], "ShopItems");
  // The launch above spent the 3000 coins, so the wallet is filled again for the whole way
  // through.
  Seed([] {
    zv::Modules::totalCoin = 3000;
    zv::Modules::SaveCoin();
  });
  const json back = Run({{kMenu, kShop},
                         {kMenu + 0.5, BuyItem(3)},
                         {kMenu + 1.0, "OpenBox/ButtonTapScene"},
                         {kMenu + 2.4, "OpenBox/ButtonTapScene"}},
                        kMenu + 2.8);
  EXPECT_EQ(back["pages"]["active"], "containShopItem");
  // The page is tapped twice, yet a single box may be opened for the one that was paid.
  ASSERT_EQ(Events("mystery-box").size(), 1u);
  const json bought = Events("shop.buy").at(0);
  EXPECT_EQ(bought["price"], 3000);
}

TEST_F(ShopPages, ABoughtHeroJoinsTheEndOfTheListAndStaysInUseAfterARestart) {
  Seed([] {
    zv::Modules::totalCoin = 150000;
    zv::Modules::SaveCoin();
    // Leaving out "002" makes the order tell: appended it comes after "003", sorted it would come
    // before.
    zv::Modules::listHeroUnlock = {"001", "003"};
    zv::Modules::SaveListHeroUnlock();
  });
  const std::string entries = "HeroConstruct/Panels/PanelHero/List/Scroll/Content/";
  const json dump = Run({{kMenu, kHero},
                         {kMenu + 0.5, entries + "Entry002"},
                         {kMenu + 0.7, "HeroConstruct/Panels/PanelHero/ButtonCoinHero"}},
                        kMenu + 1.0);
  EXPECT_EQ(dump["Modules"]["listHeroUnlock"], json::array({"001", "003", "002"}));
  EXPECT_EQ(dump["Modules"]["codeHeroUse"], "002");
  // The price is taken from the trace, so the test holds when the hero's price changes. If no
  // purchase was traced, at(0) throws and the test fails.
  const int price = Events("hero.buy").at(0)["price"];
  EXPECT_EQ(dump["Modules"]["totalCoin"], 150000 - price);
  const json again = Run({}, kMenu);
  EXPECT_EQ(again["Modules"]["codeHeroUse"], "002");
  // Choosing an owned hero saves the choice, nothing is charged.
  Run({{kMenu, kHero}, {kMenu + 0.5, entries + "Entry003"}, {kMenu + 0.7, "HeroConstruct/Panels/PanelHero/ButtonCoinHero"}},
      kMenu + 1.0);
  const json chosen = Run({}, kMenu);
  EXPECT_EQ(chosen["Modules"]["codeHeroUse"], "003");
  // Still one price below the start: the same button that buys a hero selects one already owned,
  // without a charge.
  EXPECT_EQ(chosen["Modules"]["totalCoin"], 150000 - price);
}

TEST_F(ShopPages, APressWithinASecondOfARefusalDoesNothing) {
  const std::string entries = "HeroConstruct/Panels/PanelHero/List/Scroll/Content/";
  const std::string action = "HeroConstruct/Panels/PanelHero/ButtonCoinHero";
  // The presses on the action button fall at 0.7, 1.2 and 1.9. The second comes 0.5 s after the
  // refusal and is ignored, the third 1.2 s after it and is answered again. No wallet is seeded,
  // so the default coins must not cover this hero.
  Run({{kMenu, kHero}, {kMenu + 0.5, entries + "Entry002"}, {kMenu + 0.7, action}, {kMenu + 1.2, action},
       {kMenu + 1.9, action}},
      kMenu + 2.1);
  // The first and the third press are refused; the second comes while the first still shows.
  EXPECT_EQ(Events("hero.refused").size(), 2u);
}

TEST_F(ShopPages, TheAutopilotBuysCheapUpgradesFirstThenTheNextHeroAndRunsWithIt) {
  Seed([] {
    // Upgrade prices double from 500, so the magnet's first two levels cost 500 + 1000 = 1500 and
    // exactly 10000 is left for the hero.
    zv::Modules::totalCoin = 10000 + 1500;  // the magnet's two cheap levels, then Stella
    zv::Modules::SaveCoin();
    zv::Modules::levelUpgradeMagnet = 0;
    zv::Modules::SaveLevelMagnet();
    // With the other five upgrades already at level 2, the magnet is the one left with cheap
    // levels, and the coins can go just one way.
    for (auto [level, save] : {std::pair{&zv::Modules::levelUpgradeRocket, &zv::Modules::SaveLevelRocket},
                               {&zv::Modules::levelUpgradePower, &zv::Modules::SaveLevelPower},
                               {&zv::Modules::levelUpgradeXPoint, &zv::Modules::SaveLevelXPoint},
                               {&zv::Modules::levelUpgradeCable, &zv::Modules::SaveLevelCable},
                               {&zv::Modules::levelUpgradeSkis, &zv::Modules::SaveLevelSkis}}) {
      *level = 2;  // past the cheap levels
      save();
    }
  });
  // No presses are scripted; the 22 s leave the autopilot time to shop and then start a run with
  // the new hero.
  const json dump = Run({}, 22.0, "--autoplay --seed 3");
  EXPECT_EQ(dump["Modules"]["levelUpgradeMagnet"], 2) << "the cheap levels first";
  EXPECT_EQ(dump["Modules"]["levelUpgradeRocket"], 2) << "dearer levels wait for the heroes";
  EXPECT_EQ(dump["Modules"]["listHeroUnlock"], json::array({"001", "002"}));
  EXPECT_EQ(dump["Modules"]["codeHeroUse"], "002");
  EXPECT_EQ(dump["hero"]["idHero"], "002") << "the next run is run with the new hero";
  EXPECT_GE(dump["autopilot"]["runsStarted"], 1);
}

}  // namespace
