/*
 * Makes, checks and stores the display name. Load prefers the saved name and falls back to the
 * hashed one. Choose runs Check, then Trim, and updates both the save and the names held in
 * Modules. Storage calls for kKey pass true and those for kAskedKey pass false.
 */
#include "online/player_name.h"

#include <cstdint>

#include "core/modules.h"
#include "platform/net/room_client.h"
#include "progression/save_load_data.h"

namespace zv {

std::string PlayerName::FromDeviceId(const std::string& deviceId) {
  // FNV-1a: the letters cannot be turned back into the identifier.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : deviceId) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // 32 characters, so each step takes five bits of the hash: 37 would give F, B, A, A. Changing
  // the hash or this table renames everyone without a saved name.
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

bool PlayerName::Chosen() { return !SaveLoadData::LoadData(kKey, true).empty(); }

bool PlayerName::Asked() { return Chosen() || SaveLoadData::LoadData(kAskedKey, false) == "1"; }

void PlayerName::MarkAsked() { SaveLoadData::SaveData(kAskedKey, "1", false); }

// Strips spaces and tabs only: "  Ann " starts at 2, ends at 4 and keeps 3 characters.
std::string PlayerName::Trim(const std::string& name) {
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

PlayerName::Refusal PlayerName::Check(const std::string& name) {
  const std::string trimmed = Trim(name);
  if (trimmed.empty()) return Refusal::Empty;
  // Bytes are read unsigned so that UTF-8 letters are not mistaken for control characters. An
  // inner tab is refused too.
  for (unsigned char c : trimmed) {
    if (c == '\n' || c == '\r' || c < 0x20 || c == 0x7F) return Refusal::LineBreak;
    if (c == ';') return Refusal::Joiner;
  }
  // Counts bytes, so an accented letter in UTF-8 takes more than one.
  if (trimmed.size() > rooms::Limits{}.maxNameBytes) return Refusal::TooLong;
  return Refusal::None;
}

bool PlayerName::Choose(const std::string& name) {
  if (Check(name) != Refusal::None) return false;
  const std::string trimmed = Trim(name);
  SaveLoadData::Batch batch;
  SaveLoadData::SaveData(kKey, trimmed, true);
  Modules::fbName = trimmed;
  // The race rooms go by the same name.
  Modules::namePlayOnline = trimmed;
  Modules::SaveNetworkNamePlay();
  return true;
}

}  // namespace zv
