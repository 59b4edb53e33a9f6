/*
 * Checks that an address is plain http or https, then starts the configured opener on it. Open
 * runs the check before it traces, launches or logs, so a refused address gets no further than the
 * error text.
 */
#include "platform/device/url_opener.h"

#include <cctype>

#include "platform/device/detached_process.h"
#include "platform/log/log.h"

namespace zv {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // Only text is lowered, so prefix must be given in lowercase.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
  size_t schemeEnd = 0;
  if (StartsWithNoCase(url, "https://"))
    schemeEnd = 8;
  else if (StartsWithNoCase(url, "http://"))
    schemeEnd = 7;
  else
    return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  const std::string_view rest = url.substr(schemeEnd);
  const size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view host = rest.substr(0, hostEnd);
  return !host.empty() && host.front() != ':' && host.find('@') == std::string_view::npos;
}

bool UrlOpener::Open(const std::string& url, std::string* error) {
  if (!IsWebAddress(url)) {
    if (error) *error = "not an http(s) address: " + url;
    return false;
  }
  Trace::Event("open-url", {{"url", url}, {"program", program}});
  if (program.empty()) return true;
  if (!StartDetached(program, url, error)) return false;
  Log("opened " + url + " with " + program);
  return true;
}

}  // namespace zv
