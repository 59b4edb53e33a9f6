// Where the player's country and board name come from: the language's guess, a geocoding
// answer from a loopback server, and a name that never shows the device identifier.
#include "online_fixture.h"
#include "online/get_country_player.h"
#include "online/player_name.h"
#include "platform/device/location_service.h"
#include "platform/scene/world.h"

namespace zv {
namespace {

// Start takes effect at once, so the detector finds a running service with a position and no test
// has to wait for a device.
class FixedLocation : public LocationService {
 public:
  bool isEnabledByUser() const override { return true; }
  void Start() override { running = true; }
  void Stop() override { running = false; }
  Status status() const override { return running ? Status::Running : Status::Stopped; }
  Fix lastData() const override { return {21.0285f, 105.8542f}; }
  bool running = false;
};

class Country : public test::OnlineRig {
 protected:
  // The location service and the geocoding key are static and would outlive this test, so both are
  // put back before the base fixture is torn down.
  void TearDown() override {
    LocationService::Set(nullptr);
    GetCountryPlayer::SetGeocodingKey("");
    OnlineRig::TearDown();
  }
  // The guess is stored before CallStart returns; a geocoded answer can replace it only in later
  // frames, while locating() is true.
  GetCountryPlayer* Detect(const std::string& language) {
    auto* detector = engine.world().CreateGameObject("Country")->AddComponent<GetCountryPlayer>();
    detector->CallStart(SystemLanguage::FromLocale(language));
    return detector;
  }
  static std::string Stored() { return SaveLoadData::LoadData("CodeCountry", true); }
};

TEST_F(Country, TheFirstGuessComesFromTheLanguageWithTheWrongCodesMended) {
  // Pairs such as cs and CZ or el and GR would fail if the language code were merely put in
  // capitals. An unknown language stores the text "Null", not an empty value.
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "US"}, {"vi_VN.UTF-8", "VN"}, {"cs_CZ.UTF-8", "CZ"}, {"el_GR.UTF-8", "GR"},
      {"bg_BG.UTF-8", "BG"}, {"xx_YY.UTF-8", "Null"}};
  for (const auto& [locale, code] : cases) {
    // A stored country would keep the new guess out, so each case begins without one.
    SaveLoadData::DeleteVar("CodeCountry");
    Detect(locale);
    EXPECT_EQ(Stored(), code) << locale;
  }
  // Relies on the unknown language being the last case above, which leaves "Null" stored.
  Detect("fr_FR.UTF-8");
  EXPECT_EQ(Stored(), "FR") << "a stored Null is guessed again";
  SaveLoadData::SaveData("CodeCountry", "VN", true);
  Detect("en_US.UTF-8");
  EXPECT_EQ(Stored(), "VN") << "a detected country is not replaced by the guess";
}

TEST_F(Country, AGeocodedCountryReplacesTheGuess) {
  httplib::Server geo;
  std::string query;
  std::mutex m;
  geo.Get("/geocode/xml", [&](const httplib::Request& req, httplib::Response& res) {
    {
      // The handler runs on the server's thread. The test reads query only after joining that
      // thread, so the read needs no lock.
      std::lock_guard lock(m);
      query = req.get_param_value("latlng") + "|" + req.get_param_value("sensor") + "|" + req.get_param_value("key");
    }
    res.set_content(
        "<GeocodeResponse><status>OK</status><result>"
        "<address_component><long_name>Hoan Kiem</long_name><short_name>HK</short_name><type>sublocality</type></address_component>"
        "<address_component><long_name>Vietnam</long_name><short_name>VN</short_name><type>country</type><type>political</type></address_component>"
        "</result></GeocodeResponse>",
        "application/xml");
  });
  // One request per connection, so no idle keep-alive connection holds up the stop.
  geo.set_keep_alive_max_count(1);
  // Binding before the thread starts makes the port known in time for the settings below.
  const int port = geo.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { geo.listen_after_bind(); });
  DeploymentSettings s;
  s.geocodingServer = "http://127.0.0.1:" + std::to_string(port) + "/geocode/xml";
  // The ampersand checks the escaping: sent raw, it would end the parameter and the server would
  // see only "k".
  s.geocodingKey = "k&y";
  Modules::ApplyDeploymentSettings(s);
  LocationService::Set(std::make_shared<FixedLocation>());

  GetCountryPlayer* detector = Detect("en_US.UTF-8");
  EXPECT_EQ(Stored(), "US");
  // The outcome is kept and asserted after the join, because leaving the test with the thread
  // still joinable would terminate the program.
  const bool ended = RunUntil([&] { return !detector->locating(); });
  geo.stop();
  serving.join();
  ASSERT_TRUE(ended);
  EXPECT_EQ(Stored(), "VN");
  EXPECT_EQ(query, "21.0285,105.8542|true|k&y");
}

TEST_F(Country, OnlyAnOkAnswerWithACountryComponentCounts) {
  // The first case puts the type before the short name, so the order within a component must not
  // matter. The others fail on the status, on the component's type and on the parsing, and each
  // gives an empty code.
  const std::pair<const char*, const char*> cases[] = {
      {"<r><status>OK</status><result><address_component><type>country</type><short_name>VN</short_name>"
       "</address_component></result></r>",
       "VN"},
      {"<r><status>ZERO_RESULTS</status><result><address_component><short_name>VN</short_name><type>country</type>"
       "</address_component></result></r>",
       ""},
      {"<r><status>OK</status><result><address_component><short_name>HN</short_name><type>locality</type>"
       "</address_component></result></r>",
       ""},
      {"not xml at all", ""}};
  for (const auto& [xml, code] : cases) EXPECT_EQ(GetCountryPlayer::CountryFromGeocode(xml), code) << xml;
}

TEST(PlayerNameTest, TheNameFromTheDeviceIdIsStableAndHidesTheId) {
  const std::string id = "0123456789abcdef0123456789abcdef";
  const std::string name = PlayerName::FromDeviceId(id);
  EXPECT_EQ(name, PlayerName::FromDeviceId(id));
  EXPECT_NE(name, PlayerName::FromDeviceId("fedcba9876543210fedcba9876543210"));
  EXPECT_EQ(name.rfind("Runner ", 0), 0u);
  // Looks for every run of four characters of the id, 29 of them for 32 characters. Adding 4 to i,
  // not subtracting it from the size, keeps the unsigned bound from wrapping on a short id.
  for (size_t i = 0; i + 4 <= id.size(); ++i) EXPECT_EQ(name.find(id.substr(i, 4)), std::string::npos);
}

}  // namespace
}  // namespace zv
