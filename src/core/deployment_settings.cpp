/*
 * Reads the server addresses from TOML text and gives back either the checked settings or the
 * defaults with an error. LoadFile checks that the file exists and its size before reading it,
 * then hands the text to Parse. Parse asks ConfigTextGuard first, then the TOML parser, then
 * checks each key of [servers].
 */
#include "core/deployment_settings.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <toml.hpp>

#include "platform/device/url_opener.h"
#include "platform/storage/config_text_guard.h"

namespace zv {
namespace {

// "http://host:8600/" and "http://host:8600" must give the same links.
std::string TrimTrailingSlashes(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

DeploymentSettings::LoadResult DeploymentSettings::Parse(std::string_view text, const std::string& sourceName) {
  LoadResult result;
  // Comes before the parser, so text the guard objects to does not reach toml::parse.
  if (std::string problem = ConfigTextGuard::Problem(text, sourceName); !problem.empty()) {
    result.error = problem;
    return result;
  }
  toml::value root;
  try {
    std::istringstream in{std::string(text)};
    root = toml::parse(in, sourceName);
  } catch (const std::exception& e) {
    result.error = sourceName + ": not a valid TOML file: " + e.what();
    return result;
  }
  // A file without [servers] is accepted: the defaults stand and error stays empty.
  if (!root.is_table() || !root.contains("servers")) return result;
  const toml::value& servers = root.at("servers");
  if (!servers.is_table()) {
    result.error = sourceName + ": [servers] must be a table";
    return result;
  }

  // Filled apart from result: if score is good but links is empty, the error return still carries
  // the defaults for both.
  DeploymentSettings parsed;
  for (const auto& [key, value] : servers.as_table()) {
    std::string* target = key == "score" ? &parsed.scoreServer
                          : key == "links" ? &parsed.linkServer
                          : key == "share" ? &parsed.shareLink
                          : key == "privacy" ? &parsed.privacyPolicy
                          : key == "review" ? &parsed.reviewPage
                          : key == "rooms" ? &parsed.roomServer
                          : key == "geocoding" ? &parsed.geocodingServer
                          : key == "geocoding_key" ? &parsed.geocodingKey
                                           : nullptr;
    // Reported rather than skipped, since a misspelt key such as "scores" would otherwise leave
    // the default server in use unnoticed.
    if (!target) {
      result.error = sourceName + ": unknown key servers." + key +
                     " (expected score, links, share, privacy, review, rooms, geocoding or geocoding_key)";
      return result;
    }
    if (!value.is_string() || value.as_string().str.empty()) {
      result.error = sourceName + ": servers." + key + " must be a non-empty string";
      return result;
    }
    *target = value.as_string().str;
  }
  // These pages go to the desktop's browser opener, which takes only web addresses.
  for (const auto& [key, url] : {std::pair{"privacy", &parsed.privacyPolicy}, std::pair{"review", &parsed.reviewPage}}) {
    if (!UrlOpener::IsWebAddress(*url)) {
      result.error = sourceName + ": servers." + key + " must be an http:// or https:// address";
      return result;
    }
  }
  // Only the two base addresses are trimmed; the other values stay exactly as written.
  parsed.scoreServer = TrimTrailingSlashes(parsed.scoreServer);
  parsed.linkServer = TrimTrailingSlashes(parsed.linkServer);
  result.settings = parsed;
  return result;
}

DeploymentSettings::LoadResult DeploymentSettings::LoadFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // When the size query fails, file_size returns the largest possible number; 0 is passed on in
  // its place.
  if (std::string problem = ConfigTextGuard::SizeProblem(ec ? 0 : size, path.string()); !problem.empty()) {
    LoadResult result;
    result.error = problem;
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LoadResult result;
    result.error = path.string() + ": cannot be read";
    return result;
  }
  std::stringstream text;
  text << in.rdbuf();
  LoadResult result = Parse(text.str(), path.string());
  // Set even when Parse reports an error, so a caller can tell a bad file from an absent one.
  result.fromFile = true;
  return result;
}

}  // namespace zv
