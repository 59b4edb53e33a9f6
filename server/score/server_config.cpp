/*
 * Reads the server's TOML settings into a ServerConfig that starts from its defaults. Parse builds
 * a table of setters, one per known key, each bound to a field of the result; it then walks the
 * parsed file and lets the matching setter check and store each value. A setter returns a problem
 * text, or an empty string once it has stored the value. The first problem ends the load, so the
 * config may be partly filled by then and counts only when ok() is true.
 */
#include "score/server_config.h"

#include <functional>
#include <map>
#include <sstream>
#include <toml.hpp>

#include "platform/storage/config_text_guard.h"

#include "score/text_file.h"

namespace zv::score {
namespace {

using Setter = std::function<std::string(const toml::value&)>;  // returns a problem or ""

// This and the setters below hold a reference to their field, so they must not outlive the config
// they fill. A refused value leaves the field as it was.
Setter Text(std::string& out) {
  return [&out](const toml::value& v) -> std::string {
    if (!v.is_string() || v.as_string().str.empty()) return "must be a non-empty string";
    out = v.as_string().str;
    return {};
  };
}

// The range is checked at full width before the cast, so min and max must fit Int. The type test
// has to come first, since as_integer throws on another type. A port of 70000 gives "must be a
// whole number from 1 to 65535".
template <class Int>
Setter Integer(Int& out, long long min, long long max) {
  return [&out, min, max](const toml::value& v) -> std::string {
    if (!v.is_integer() || v.as_integer() < min || v.as_integer() > max)
      return "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    out = static_cast<Int>(v.as_integer());
    return {};
  };
}

Setter Flag(bool& out) {
  return [&out](const toml::value& v) -> std::string {
    if (!v.is_boolean()) return "must be true or false";
    out = v.as_boolean();
    return {};
  };
}

Setter OneOf(std::string& out, std::vector<std::string> choices) {
  return [&out, choices](const toml::value& v) -> std::string {
    for (const std::string& choice : choices) {
      if (v.is_string() && v.as_string().str == choice) {
        out = choice;
        return {};
      }
    }
    std::string list;
    // Lists the choices quoted and separated by commas: "sqlite", "postgresql".
    for (const std::string& choice : choices) list += (list.empty() ? "\"" : ", \"") + choice + "\"";
    return "must be one of " + list;
  };
}

// May be empty, unlike Text.
Setter OptionalText(std::string& out) {
  return [&out](const toml::value& v) -> std::string {
    if (!v.is_string()) return "must be a string";
    out = v.as_string().str;
    return {};
  };
}

// Whole numbers are taken too, so per_second = 2 means the same as 2.0.
Setter Real(double& out, double min, double max) {
  return [&out, min, max](const toml::value& v) -> std::string {
    const bool number = v.is_floating() || v.is_integer();
    const double d = v.is_floating() ? v.as_floating() : number ? static_cast<double>(v.as_integer()) : 0.0;
    if (!number || d < min || d > max) return "must be a number from " + std::to_string(min) + " to " + std::to_string(max);
    out = d;
    return {};
  };
}

// Items gather in a local list that replaces the field only once the last one has passed. The
// file's list therefore takes the place of the default and does not add to it.
Setter TextList(std::vector<std::string>& out) {
  return [&out](const toml::value& v) -> std::string {
    if (!v.is_array() || v.as_array().empty()) return "must be a non-empty list of strings";
    std::vector<std::string> list;
    for (const toml::value& item : v.as_array()) {
      if (!item.is_string() || item.as_string().str.empty()) return "must be a non-empty list of strings";
      list.push_back(item.as_string().str);
    }
    out = std::move(list);
    return {};
  };
}

}  // namespace

// The path is a macro that must be defined when this is compiled.
std::string ServerConfig::DefaultDailyGoalsFile() { return ZELVORAN_SCORE_DEFAULT_MISSIONS; }

ServerConfig::LoadResult ServerConfig::Parse(std::string_view text, const std::string& sourceName) {
  LoadResult result;
  ServerConfig& c = result.config;
  // A key missing here is refused as unknown, so a new setting needs its line in this table. It is
  // rebuilt on each call because the setters point into this call's result.
  const std::map<std::string, std::map<std::string, Setter>> sections{
      {"server",
       {{"host", Text(c.host)},
        {"port", Integer(c.port, 1, 65535)},
        {"store", OneOf(c.store, {kSqlite, kPostgres})},
        {"database", Text(c.database)},
        {"daily_goals", Text(c.dailyGoals)},
        {"max_body_bytes", Integer(c.http.maxBodyBytes, 256, 1 << 20)},
        {"request_seconds", Integer(c.http.requestSeconds, 1, 3600)},
        {"idle_seconds", Integer(c.http.idleSeconds, 1, 3600)},
        {"keep_alive_requests", Integer(c.http.keepAliveRequests, 1, 1'000'000)},
        {"event_threads", Integer(c.http.eventThreads, 0, 1024)},
        {"trust_forwarded_for", Flag(c.http.trustForwardedFor)}}},
      {"postgresql",
       {{"connection", Text(c.postgres.connection)},
        {"list_replica", OptionalText(c.postgres.listReplica)},
        {"connections", Integer(c.postgres.connections, 1, 1000)}}},
      {"rankings",
       {{"tables", TextList(c.service.games)},
        {"list_rows", Integer(c.service.maxListRows, 1, 1000)},
        {"max_score", Integer(c.service.maxScore, 1, 9'999'999'999LL)},
        {"max_races_per_upload", Integer(c.service.maxTally, 0, 9'999'999'999LL)},
        {"new_players_per_hour", Integer(c.newPlayers.perHour, 0, 1'000'000)},
        {"list_cache_seconds", Real(c.listCacheSeconds, 0.0, 3600.0)}}},
      {"rate_limit", {{"burst", Real(c.rateLimit.burst, 1.0, 1e6)}, {"per_second", Real(c.rateLimit.perSecond, 0.0, 1e6)}}},
      {"daily_goals", {{"mission_kinds", Integer(c.goals.missionKinds, 1, 1000)}}},
  };

  // Runs ahead of the parser, so text the guard turns down never reaches it.
  if (std::string problem = ConfigTextGuard::Problem(text, sourceName); !problem.empty()) {
    result.error = problem;
    return result;
  }
  toml::value root;
  try {
    // The braces matter: with parentheses this line would declare a function instead of a stream.
    std::istringstream in{std::string(text)};
    root = toml::parse(in, sourceName);
  } catch (const std::exception& e) {
    result.error = sourceName + ": not a valid TOML file: " + e.what();
    return result;
  }
  for (const auto& [sectionName, section] : root.as_table()) {
    auto known = sections.find(sectionName);
    // A key written above the first section lands here as well: port = 8600 at the top is reported
    // as unknown section [port]. The table test also guards the as_table call below.
    if (known == sections.end() || !section.is_table()) {
      result.error = sourceName + ": unknown section [" + sectionName + "]";
      return result;
    }
    for (const auto& [key, value] : section.as_table()) {
      auto setter = known->second.find(key);
      if (setter == known->second.end()) {
        result.error = sourceName + ": unknown key " + sectionName + "." + key;
        return result;
      }
      if (std::string problem = setter->second(value); !problem.empty()) {
        // Reads, for example, "score.toml: server.port must be a whole number from 1 to 65535".
        result.error = sourceName + ": " + sectionName + "." + key + " " + problem;
        return result;
      }
    }
  }
  // Checked after the loop because it spans two sections, and [postgresql] may be visited after
  // [server]. An empty connection written in the file has already failed in Text, so this catches
  // one that was left out.
  if (c.store == kPostgres && c.postgres.connection.empty())
    result.error = sourceName + ": server.store = \"postgresql\" needs postgresql.connection";
  return result;
}

// The size is checked before the content is read, so an oversized file is not loaded into memory
// first.
ServerConfig::LoadResult ServerConfig::LoadFile(const std::filesystem::path& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // On failure file_size returns the largest possible number, so 0 stands in for it; otherwise a
  // missing file would be measured as a huge one.
  if (std::string problem = ConfigTextGuard::SizeProblem(ec ? 0 : size, path.string()); !problem.empty()) {
    LoadResult result;
    result.error = problem;
    return result;
  }
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    LoadResult result;
    result.error = path.string() + ": cannot be read";
    return result;
  }
  // The path becomes the source name that starts the error texts.
  return Parse(*text, path.string());
}

}  // namespace zv::score
