/*
 * Steps an Engine frame by frame and checks which callbacks a component gets, in what order, and
 * when destroyed or unloaded objects go away. Recorder components append "name.callback" strings
 * to the log owned by the fixture, so a test builds objects with Make, calls Frame or SetActive,
 * and compares the log. Several tests clear the log between steps, so that a comparison sees only
 * the callbacks of the step just taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/engine.h"

namespace zv {
namespace {

// Records every callback it gets, tagged with its object's name.
struct Recorder : Behaviour {
  // Note dereferences this unchecked, so it has to be set before the first callback runs.
  std::vector<std::string>* log = nullptr;
  void Note(const char* what) { log->push_back(name() + "." + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The batch holds back Awake and OnEnable until this function returns, after r->log is set.
  // Without it, adding the component to an active object could call Note with a null log.
  Recorder* Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
    World::LifecycleBatch batch(engine.world());  // fields first, as a scene builder does
    GameObject* go = engine.world().CreateGameObject(name, parent);
    go->SetActive(active);
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    return r;
  }
  Engine engine;
  std::vector<std::string> log;
};

TEST_F(LifecycleTest, FrameRunsCallbacksInOrder) {
  Make("A");
  engine.Frame(0.02f);
  // The 0.02 s frame yields exactly one FixedUpdate, which falls between Start and Update.
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                                           "A.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateEvenWhenActivatedLate) {
  Recorder* r = Make("Late", nullptr, false);
  engine.Frame(0.016f);
  EXPECT_TRUE(log.empty());
  r->gameObject()->SetActive(true);
  // Awake and OnEnable run inside SetActive itself; Start waits for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
  log.clear();
  engine.Frame(0.016f);
  engine.Frame(0.016f);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "Late.Start");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Late.Start"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Late.Update"), 2);
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivationDoesNotAwakeAgain) {
  Recorder* parent = Make("P");
  Make("C", parent->transform());
  engine.Frame(0.016f);
  log.clear();
  parent->gameObject()->SetActive(false);
  // The parent comes first, and both callbacks arrive within SetActive, without a frame in
  // between.
  EXPECT_EQ(log, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
  log.clear();
  parent->gameObject()->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefReadsNull) {
  Recorder* r = Make("Gone");
  Ref<Recorder> ref = r;
  Ref<GameObject> goRef = r->gameObject();
  engine.Frame(0.016f);
  engine.world().Destroy(r->gameObject());
  EXPECT_TRUE(ref);  // still there until the frame ends
  log.clear();
  engine.Frame(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_EQ(log.back(), "Gone.OnDestroy");
  EXPECT_EQ(engine.world().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, TemplatesNeverRunAndBatchesDelayAwakeUntilFieldsAreSet) {
  GameObject* tpl = engine.world().CreateTemplate("Tpl");
  // There is no batch here and log is set after AddComponent, which works because a template gets
  // no callbacks.
  tpl->AddComponent<Recorder>()->log = &log;
  engine.Frame(0.016f);
  EXPECT_TRUE(log.empty());
  // -1 tells the failures apart: -1 means Awake never ran, 0 that it ran before value was set, 7
  // that it ran after.
  int seenInAwake = -1;
  struct Reads : Behaviour {
    int value = 0;
    int* seen = nullptr;
    void Awake() override { *seen = value; }
  };
  {
    // Awake is due when this scope closes, so both fields must be set inside it.
    World::LifecycleBatch batch(engine.world());
    auto* b = engine.world().CreateGameObject("B")->AddComponent<Reads>();
    b->seen = &seenInAwake;
    b->value = 7;
  }
  EXPECT_EQ(seenInAwake, 7);
}

TEST_F(LifecycleTest, SceneChangeKeepsDontDestroyOnLoadRoots) {
  Recorder* keep = Make("Keep");
  Recorder* lose = Make("Lose");
  engine.world().DontDestroyOnLoad(keep->gameObject());
  Ref<Recorder> keepRef = keep, loseRef = lose;
  bool built = false;
  engine.world().RegisterScene("Next", [&](World& w) {
    built = true;
    w.CreateGameObject("Fresh");
  });
  engine.world().LoadScene("Next");
  engine.Frame(0.016f);
  EXPECT_TRUE(built);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(loseRef);
  EXPECT_EQ(engine.world().activeSceneName(), "Next");
  EXPECT_NE(engine.world().Find("Fresh"), nullptr);
}

}  // namespace
}  // namespace zv
