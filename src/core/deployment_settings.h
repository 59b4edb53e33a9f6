#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace zv {

// Where the servers live for this installation. Read from the [servers] table of the game's
// TOML config; a missing file or key keeps the local defaults, so a developer build talks to
// the servers started by ./run.sh on loopback.
//
//   [servers]
//   score = "https://scores.example.org"   # score-server base address
//   links = "https://links.example.org"    # base of the share and store links
//   share = "https://short.example.org/zv" # short link of the game's social page
//   privacy = "https://example.org/privacy" # the privacy-policy page opened from the settings
//   review = "https://example.org/review"   # the page where players review the game
//   rooms = "rooms.example.org:8601"       # the race room service (host:port, UDP)
//   geocoding = "https://maps.googleapis.com/maps/api/geocode/xml"  # reverse geocoding (XML)
//   geocoding_key = "..."                  # the geocoding service's key; never logged
struct DeploymentSettings {
  static constexpr const char* kDefaultScoreServer = "http://127.0.0.1:8600";
  static constexpr const char* kDefaultLinkServer = "http://127.0.0.1:8600";
  static constexpr const char* kDefaultShareLink = "http://127.0.0.1:8600/Others/ChangeLink.php?index=0";
  static constexpr const char* kDefaultPrivacyPolicy = "http://127.0.0.1:8600/Others/PrivacyPolicy.html";
  static constexpr const char* kDefaultReviewPage = "http://127.0.0.1:8600/Others/Review.html";
  static constexpr const char* kDefaultRoomServer = "127.0.0.1:8601";

  std::string scoreServer = kDefaultScoreServer;
  std::string linkServer = kDefaultLinkServer;
  std::string shareLink = kDefaultShareLink;
  std::string privacyPolicy = kDefaultPrivacyPolicy;
  std::string reviewPage = kDefaultReviewPage;
  std::string roomServer = kDefaultRoomServer;
  // No geocoding address or key: the player's country stays the guess from the language.
  std::string geocodingServer;
  std::string geocodingKey;

  struct LoadResult;
  // Missing file: the defaults, no error. A file that is not valid TOML, or a [servers] entry
  // of the wrong type, empty or unknown: the defaults plus an error naming the file and problem.
  static LoadResult LoadFile(const std::filesystem::path& path);
  static LoadResult Parse(std::string_view text, const std::string& sourceName);
};

struct DeploymentSettings::LoadResult {
  DeploymentSettings settings;
  bool fromFile = false;  // the file existed and was read
  std::string error;      // empty on success
  bool ok() const { return error.empty(); }
};

}  // namespace zv
