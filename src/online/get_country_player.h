#pragma once
// The player's country, sent with every upload and country list: first a guess from the
// device's language, then, where the player allows the location and a geocoding service is
// configured, the country the device is in.
#include <string>

#include "platform/device/system_language.h"
#include "platform/net/http_client.h"
#include "platform/scene/component.h"
#include "platform/time/coroutine.h"

namespace zv {

class GetCountryPlayer : public Behaviour {
 public:
  std::string nameVarCodeCountry = "CodeCountry";
  int maxWaitsLocation = 20;  // one-second waits for a service still starting

  void Start() override;
  // The detection with this system language (Start uses the device's).
  void CallStart(const SystemLanguage& language);

  // The country code guessed from a language: the language table's code, except where that
  // code is plainly another country's (see the .cpp).
  static std::string CountryGuess(const SystemLanguage& language);
  // The short name of the first address component of type "country" in a reverse-geocoding
  // answer whose status is "OK"; empty when there is none.
  static std::string CountryFromGeocode(const std::string& xml);
  static void SetGeocodingKey(std::string key);

  bool locating() const { return routine_ != 0; }

 private:
  Coroutine LocationRoutine();
  uint64_t routine_ = 0;
};

}  // namespace zv
