// The player's country from the desktop's location: the game's GeoClue client against a bus of
// the test's own, then the country the loopback geocoding server names for that position.
#include <optional>

#include "geoclue_stand_in.h"
#include "online/get_country_player.h"
#include "online_fixture.h"
#include "platform/device/geoclue_location_service.h"
#include "platform/scene/world.h"

namespace zv {
namespace {

using Status = LocationService::Status;

// Answers every reverse geocoding with Vietnam and counts the questions.
class GeocodingServer {
 public:
  // The port is bound before the thread starts, so url() is valid as soon as the constructor
  // returns. The handler runs on the server's side and shares queries_ with the test, hence the
  // lock.
  GeocodingServer() {
    web_.Get("/geocode/xml", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        queries_.push_back(req.get_param_value("latlng"));
      }
      res.set_content(
          "<GeocodeResponse><status>OK</status><result><address_component><short_name>VN</short_name>"
          "<type>country</type></address_component></result></GeocodeResponse>",
          "application/xml");
    });
    web_.set_keep_alive_max_count(1);
    port_ = web_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { web_.listen_after_bind(); });
  }
  ~GeocodingServer() {
    // The stop has to come before the join, since the thread stays in its listening call until
    // then.
    web_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/geocode/xml"; }
  // Returns a copy made under the lock, so the caller can compare it while requests may still
  // arrive.
  std::vector<std::string> queries() {
    std::lock_guard lock(mutex_);
    return queries_;
  }

 private:
  httplib::Server web_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> queries_;
};

// The bus and the geocoding server are members, so they are already up when SetUp reads their
// addresses, and each test gets a fresh pair.
class GeoClueCountry : public test::OnlineRig {
 protected:
  void SetUp() override {
    OnlineRig::SetUp();
    // A fatal failure here makes the framework skip the test body, so no test runs against a
    // missing bus.
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    DeploymentSettings s;
    s.geocodingServer = geocoder.url();
    s.geocodingKey = "key";
    Modules::ApplyDeploymentSettings(s);
  }
  // The installed service and the key are static and must not reach the next test.
  void TearDown() override {
    LocationService::Set(nullptr);
    GetCountryPlayer::SetGeocodingKey("");
    OnlineRig::TearDown();
  }
  // Returns the same instance the detector will use, so a test can read its status and failure
  // afterwards. What a service remembers, such as a refusal, belongs to that instance.
  std::shared_ptr<GeoClueLocationService> Install(std::string address, int timeoutMs = 10000) {
    GeoClueLocationService::Options options;
    options.busAddress = std::move(address);
    options.timeoutMs = timeoutMs;
    auto service = std::make_shared<GeoClueLocationService>(options);
    LocationService::Set(service);
    return service;
  }
  // English guesses "US"; the detection runs until its routine ends.
  void Detect() {
    auto* detector = engine.world().CreateGameObject("Country")->AddComponent<GetCountryPlayer>();
    detector->maxWaitsLocation = 400;  // a loaded machine may take a while to answer on the bus
    detector->CallStart(SystemLanguage::FromLocale("en_US.UTF-8"));
    EXPECT_TRUE(RunUntil([&] { return !detector->locating(); }));
  }
  // Waits on the clock, not on frames: the bus work is on threads of its own.
  static bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Asked once more after the loop, so a condition met right at the deadline still counts.
    return done();
  }
  // The service's state once a start has settled (Running or Failed).
  static Status Settle(LocationService& service) {
    Eventually([&] { return service.status() != Status::Initializing; });
    return service.status();
  }
  static std::string Stored() { return SaveLoadData::LoadData("CodeCountry", true); }

  test::PrivateBus bus;
  GeocodingServer geocoder;
};

TEST_F(GeoClueCountry, AFixFromGeoClueIsGeocodedIntoTheCountry) {
  test::GeoClueStandIn geoclue(bus.address(), {});
  ASSERT_TRUE(geoclue.serving());
  auto service = Install(bus.address());

  // The service is first driven by hand to see its states, then stopped so that the detection
  // begins with a start of its own.
  service->Start();
  EXPECT_EQ(service->status(), Status::Initializing) << "a start answers at once";
  ASSERT_EQ(Settle(*service), Status::Running) << service->failure();
  EXPECT_FLOAT_EQ(service->lastData().latitude, 21.0285f);
  EXPECT_FLOAT_EQ(service->lastData().longitude, 105.8542f);
  EXPECT_EQ(geoclue.seen().desktopId, "zelvoran");
  EXPECT_EQ(geoclue.seen().accuracyLevel, 4u) << "city accuracy";
  service->Stop();
  EXPECT_EQ(service->status(), Status::Stopped);

  Detect();
  EXPECT_EQ(Stored(), "VN");
  EXPECT_EQ(geocoder.queries(), std::vector<std::string>{"21.0285,105.8542"});
  EXPECT_TRUE(Eventually([&] { return geoclue.seen().stops == 2; })) << "each start's client is stopped";
}

TEST_F(GeoClueCountry, WithoutAFixTheLanguageGuessStays) {
  struct Case {
    const char* name;
    bool geoclue;                      // a stand-in on the bus
    test::GeoClueStandIn::Behaviour behaves;
    bool reachableBus;
    const char* failure;               // part of the reason
    bool stillEnabled;
  };
  // Each row fails at a later point than the one before: no bus, no service on it, a refused
  // start, a start without a position. Only the refusal switches the service off for good; the
  // others leave it enabled.
  const Case cases[] = {
      {"no system bus", false, {}, false, "no system bus", true},
      {"no GeoClue on the bus", false, {}, true, "not on the system bus", true},
      {"the player refuses", true, {.refuseStart = true}, true, "not allowed", false},
      {"no position ever comes", true, {.sendFix = false}, true, "no position", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveLoadData::DeleteVar("CodeCountry");
    // Built only for the rows that want it and destroyed at the end of each round, which closes
    // its connection and frees the bus name for the next row.
    std::optional<test::GeoClueStandIn> geoclue;
    if (c.geoclue) geoclue.emplace(bus.address(), c.behaves);
    // The unreachable address names a socket that does not exist. The 300 ms limit keeps the row
    // that waits for a position short.
    auto service = Install(c.reachableBus ? bus.address() : "unix:path=" + (dir / "no-bus").string(), 300);

    Detect();
    EXPECT_EQ(Stored(), "US");
    EXPECT_EQ(service->status(), Status::Failed);
    EXPECT_NE(service->failure().find(c.failure), std::string::npos) << service->failure();
    EXPECT_EQ(service->isEnabledByUser(), c.stillEnabled);
  }
  // Without a position there is nothing to look up, so none of the rows may have reached the
  // geocoding server.
  EXPECT_TRUE(geocoder.queries().empty());
}

TEST_F(GeoClueCountry, ARefusalIsNotAskedAgain) {
  test::GeoClueStandIn geoclue(bus.address(), {.refuseStart = true});
  // One service serves both detections; installing another in between would lose the remembered
  // refusal and ask again.
  Install(bus.address());
  Detect();
  Detect();
  EXPECT_EQ(geoclue.seen().starts, 1);
  EXPECT_EQ(Stored(), "US");
}

TEST_F(GeoClueCountry, AStopWhileStartingEndsQuietlyAndAStartAfterItWorks) {
  test::GeoClueStandIn geoclue(bus.address(), {});
  auto service = Install(bus.address());
  service->Start();
  service->Stop();
  // The state is Stopped at once, even if the first start's work on the bus has not ended.
  EXPECT_EQ(service->status(), Status::Stopped);
  service->Start();
  EXPECT_EQ(Settle(*service), Status::Running) << service->failure();
  // Leaves time for a late report from the cancelled start, which would overwrite the running
  // state.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(service->status(), Status::Running) << "the cancelled start reports nothing";
}

}  // namespace
}  // namespace zv
