// A first start on an Arabic desktop: the loading screen, built before the save is read, says
// "Loading" in the language the start-up then picks, from its first drawn frame on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "game_in_process.h"
#include "localisation/all_languages.h"
#include "localisation/language_list.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Sets one environment variable for the test's time and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LoadingScreenLanguage, AFirstStartInArabicSaysLoadingInArabic) {
  ScopedEnv locale("LC_ALL", "ar_EG.UTF-8");
  testing_game::GameInProcess game("loading-language");
  game.engine.Frame(testing_game::kDt);  // the scene is built at the end of this frame
  GameObject* label = game.engine.world().Find("LoadingScreen/TextLoading");
  ASSERT_NE(label, nullptr);
  game.engine.Frame(testing_game::kDt);  // the first frame the screen is drawn
  const std::string& arabic = AllLanguages::Get(AllLanguages::topLoading, LanguageList::IndexOfShort("SA"));
  EXPECT_EQ(label->GetComponent<Text>()->text.rfind(arabic, 0), 0u) << label->GetComponent<Text>()->text;
  game.Run(1.5f);  // and the dots count on in Arabic
  EXPECT_EQ(label->GetComponent<Text>()->text.rfind(arabic, 0), 0u) << label->GetComponent<Text>()->text;
}

}  // namespace
}  // namespace zv
