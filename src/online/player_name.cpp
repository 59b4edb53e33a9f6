#include "online/player_name.h"

#include <cstdint>

#include "core/modules.h"
#include "progression/save_load_data.h"

namespace zv {

std::string PlayerName::FromDeviceId(const std::string& deviceId) {
  // FNV-1a: the letters cannot be turned back into the identifier.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : deviceId) {
    h ^= c;
    h *= 1099511628211ull;
  }
  static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // no 0/O, 1/I
  std::string tag;
  for (int i = 0; i < 4; ++i) {
    tag += kAlphabet[h % 32];
    h /= 32;
  }
  return "Runner " + tag;
}

std::string PlayerName::Load(const std::string& deviceId) {
  std::string saved = SaveLoadData::LoadData(kKey, true);
  return saved.empty() ? FromDeviceId(deviceId) : saved;
}

bool PlayerName::Choose(const std::string& name) {
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const std::string trimmed = name.substr(first, name.find_last_not_of(' ') - first + 1);
  SaveLoadData::SaveData(kKey, trimmed, true);
  Modules::fbName = trimmed;
  return true;
}

}  // namespace zv
