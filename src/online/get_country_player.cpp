/*
 * Stores a country code in two stages. CallStart saves a guess from the language if nothing usable
 * is stored, then starts LocationRoutine when the location service, the endpoint and the key are
 * all there. The routine waits for a position, asks the geocoding service about it and overwrites
 * the stored code if the answer names a country. If a step fails, the code already stored remains.
 */
#include "online/get_country_player.h"

#include <charconv>
#include <pugixml.hpp>

#include "core/modules.h"
#include "localisation/country_codes.h"
#include "platform/device/env_lookup.h"
#include "platform/device/location_service.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "progression/save_load_data.h"

namespace zv {
namespace {

std::string& GeocodingKey() {
  static std::string key;
  return key;
}

// The language table names a few countries by codes that belong to others (Czech "HK" is Hong
// Kong, Greek "JR" nobody); the table stays as it is for the language choice, and the country
// guess takes the right code.
constexpr std::pair<std::string_view, std::string_view> kCountryFixes[] = {
    {"HK", "CZ"}, {"JR", "GR"}, {"BJ", "BG"}, {"FU", "FO"}, {"SP", "RS"},
};

// to_chars writes the shortest text that reads back as the same float, with a dot whatever the
// locale, which the query needs. It adds no terminator, so the string is built from the end
// pointer.
std::string FloatText(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// Query values here are digits, signs, dots and the key, which is escaped like a form value.
std::string GeocodeUrl(float latitude, float longitude) {
  std::string url = Modules::linkGeocoding + "?" +
                    HttpClient::EncodeForm({{"latlng", FloatText(latitude) + "," + FloatText(longitude)},
                                            {"sensor", "true"},
                                            {"key", GeocodingKey()}});
  return url;
}

}  // namespace

void GetCountryPlayer::SetGeocodingKey(std::string key) { GeocodingKey() = std::move(key); }

void GetCountryPlayer::Start() { CallStart(SystemLanguage::FromEnvironment(ProcessEnvironment())); }

std::string GetCountryPlayer::CountryGuess(const SystemLanguage& language) {
  std::string code = CountryCodes::ToCountryCode(language.name);
  // No replacement is itself a code to be replaced, so running on after a match changes nothing
  // further.
  for (const auto& [wrong, right] : kCountryFixes)
    if (code == wrong) code = right;
  return code;
}

void GetCountryPlayer::CallStart(const SystemLanguage& language) {
  const std::string stored = SaveLoadData::LoadData(nameVarCodeCountry, true);
  // The text "Null" counts as nothing stored. Saving the guess before the checks below means a
  // code exists even where the location is never asked for.
  if (stored.empty() || stored == "Null") SaveLoadData::SaveData(nameVarCodeCountry, CountryGuess(language), true);
  LocationService* service = LocationService::Get();
  if (!service || !service->isEnabledByUser()) return;
  if (Modules::linkGeocoding.empty() || GeocodingKey().empty()) return;  // no service configured
  if (locating()) return;  // a second start would stop the first one's service
  routine_ = StartCoroutine(LocationRoutine());
}

Coroutine GetCountryPlayer::LocationRoutine() {
  LocationService* service = LocationService::Get();
  service->Start();
  int waits = maxWaitsLocation;
  while (service->status() == LocationService::Status::Initializing && waits > 0) {
    co_await WaitForSeconds(1.0f);
    --waits;
  }
  // Reaching zero waits counts as a failure too, so the service gets at most maxWaitsLocation
  // seconds. Each way out of the routine clears routine_, or locating() would block later starts.
  if (waits <= 0 || service->status() != LocationService::Status::Running) {
    service->Stop();
    routine_ = 0;
    co_return;
  }
  // The position is read before the service is stopped, and the service is stopped before the
  // request, so it does not run on during the network wait.
  const LocationService::Fix fix = service->lastData();
  service->Stop();
  HttpClient* client = Engine::HasCurrent() ? HttpClient::Of(Engine::Current()) : nullptr;
  if (!client) {
    routine_ = 0;
    co_return;
  }
  const HttpRequestPtr request = client->GetText(GeocodeUrl(fix.latitude, fix.longitude));
  // The lambda holds a plain pointer; the request variable in this coroutine keeps the object
  // alive until the wait is over.
  const HttpRequest* pending = request.get();
  auto finished = WaitUntil([pending] { return pending->isDone(); });  // named: see GoalDialog
  co_await finished;
  routine_ = 0;
  if (!request->succeeded()) co_return;
  const std::string code = CountryFromGeocode(request->body());
  if (!code.empty()) SaveLoadData::SaveData(nameVarCodeCountry, code, true);
}

// Looks only at the first result. Missing nodes read as empty text in pugixml, so an answer
// without a status fails the "OK" test.
std::string GetCountryPlayer::CountryFromGeocode(const std::string& xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return {};
  const pugi::xml_node root = doc.document_element();
  if (std::string(root.child("status").child_value()) != "OK") return {};
  for (pugi::xml_node part : root.child("result").children("address_component")) {
    // Collected over the whole component, since short_name and type may come in either order and
    // type may repeat: "FR" with types "country" and "political" gives "FR".
    std::string shortName;
    bool country = false;
    for (pugi::xml_node field : part.children()) {
      const std::string name = field.name();
      if (name == "short_name") shortName = field.child_value();
      if (name == "type" && std::string(field.child_value()) == "country") country = true;
    }
    if (country) return shortName;
  }
  return {};
}

}  // namespace zv
