#include "progression/save_load_data.h"

#include "platform/device/device.h"
#include "platform/log/log.h"
#include "progression/device_id_keeper.h"

namespace zv {
namespace {

struct StoreState {
  PreferenceStore store;
  bool opened = false;
};

StoreState& State() {
  static StoreState s;
  return s;
}

constexpr int kAlphabetSize = static_cast<int>(SaveLoadData::banKyTu.size());
static_assert(kAlphabetSize == 67);

}  // namespace

int SaveLoadData::Position(char c) {
  const size_t i = banKyTu.find(c);
  return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

void SaveLoadData::SetKeyFromDeviceId(const std::string& deviceId) {
  if (deviceId.empty()) {
    Log("save data: no device identifier, keeping the built-in scrambling key");
    return;
  }
  khoaBiMat = deviceId.substr(0, kDeviceKeyLength);
}

std::vector<int> SaveLoadData::ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa) {
  const size_t length = chuoi.size();
  std::vector<int> positions(length, 0);
  if (khoa.empty()) return positions;
  size_t w = 0;
  for (size_t i = 0; i < length; ++i) {
    // The key written out to the text's length: key character i mod K.
    const int p = Position(khoa[i % khoa.size()]);
    if (p >= 0) positions[w++] = p;
  }
  return positions;
}

// A character outside the alphabet (a space in a typed name, an accented letter from the
// server) passes through unchanged on both sides and still uses up its key position. Dropping
// it, as the first version of this scrambling did, made such values fail verification at the
// next start and silently fall back to their defaults. Texts made only of alphabet characters,
// which is every value that could verify before, scramble exactly as they always did.
std::string SaveLoadData::MaHoaVigenere(const std::string& banro, const std::string& khoa) {
  const std::vector<int> key = ViTriPhanTuKhoa(banro, khoa);
  std::string out;
  out.reserve(banro.size());
  for (size_t i = 0; i < banro.size(); ++i) {
    const int j = Position(banro[i]);
    out.push_back(j < 0 ? banro[i] : banKyTu[static_cast<size_t>((key[i] + j) % kAlphabetSize)]);
  }
  return out;
}

std::string SaveLoadData::GiaiMaVigenere(const std::string& banma, const std::string& khoa) {
  const std::vector<int> key = ViTriPhanTuKhoa(banma, khoa);
  std::string out;
  out.reserve(banma.size());
  for (size_t i = 0; i < banma.size(); ++i) {
    const int j = Position(banma[i]);
    if (j < 0) {
      out.push_back(banma[i]);
      continue;
    }
    int d = j - key[i];
    if (d < 0) d += kAlphabetSize;
    out.push_back(banKyTu[static_cast<size_t>(d)]);
  }
  return out;
}

PreferenceStore& SaveLoadData::Prefs() {
  StoreState& s = State();
  if (s.opened) return s.store;
  s.opened = true;
  const auto& dir = Device::DataDir();
  if (dir.empty()) {
    Log("save data: no data directory, progress is kept for this session only");
    s.store.Open(PreferenceStore::kInMemory);
    return s.store;
  }
  const std::string path = (dir / kStoreFileName).string();
  const PreferenceStore::OpenResult r =
      s.store.Open(path, readOnly_ ? PreferenceStore::Access::ReadOnly : PreferenceStore::Access::ReadWrite);
  if (!r.ok) {
    Log("save data: " + r.error);
    s.store.Open(PreferenceStore::kInMemory);
  } else if (r.recovered) {
    Log("save data: " + r.error);
  } else if (r.readOnly && !readOnly_) {
    Log("save data: " + path + " cannot be written; playing with the saved progress, nothing will be saved");
  }
  return s.store;
}

namespace {
// A trace line per commit, written before it: a trace cut off by a crash then names every
// commit that may have reached the disk, the last one perhaps not.
void TraceCommit(const PreferenceStore& store) {
  if (!Trace::enabled()) return;
  nlohmann::json changes = nlohmann::json::object();
  for (const std::string& key : store.PendingKeys()) {
    switch (store.KindOf(key)) {
      case PreferenceStore::ValueKind::None: changes[key] = nullptr; break;
      case PreferenceStore::ValueKind::Int: changes[key] = store.GetInt(key); break;
      case PreferenceStore::ValueKind::Float: changes[key] = store.GetFloat(key); break;
      case PreferenceStore::ValueKind::String:
        changes[key] = key == DeviceIdKeeper::kStoreKey ? DeviceIdKeeper::Masked(store.GetString(key))
                                                         : store.GetString(key);
        break;
    }
  }
  Trace::Event("save", {{"changes", std::move(changes)}});
}
}  // namespace

void SaveLoadData::Flush() {
  if (batchDepth_ > 0) return;
  PreferenceStore& store = Prefs();
  // A read-only store said so once when it opened; its changes stay in memory.
  if (!store.hasUnsavedChanges() || store.readOnly()) return;
  TraceCommit(store);
  if (!store.Save()) Log("save data: " + store.lastError());
}

SaveLoadData::Batch::Batch() { ++batchDepth_; }

SaveLoadData::Batch::~Batch() {
  if (--batchDepth_ == 0) Flush();
}

void SaveLoadData::Close() {
  StoreState& s = State();
  s.store.Close();
  s.opened = false;
}

void SaveLoadData::SaveData(const std::string& varName, const std::string& data, bool MaHoa) {
  PreferenceStore& store = Prefs();
  store.SetString(varName, data);
  if (MaHoa) store.SetString(varName + "mh", MaHoaVigenere(data, khoaBiMat));
  Flush();
}

std::string SaveLoadData::LoadData(const std::string& varName, bool MaHoa) {
  PreferenceStore& store = Prefs();
  std::string plain = store.GetString(varName, "");
  if (!MaHoa) return plain;
  const std::string scrambled = store.GetString(varName + "mh", "");
  if (plain.empty() || scrambled.empty()) return {};
  return GiaiMaVigenere(scrambled, khoaBiMat) == plain ? plain : std::string{};
}

void SaveLoadData::DeleteVar(const std::string& varName) {
  PreferenceStore& store = Prefs();
  store.DeleteKey(varName);
  store.DeleteKey(varName + "mh");
  Flush();
}

void SaveLoadData::DeleteAllVar(const std::string& /*varName*/) {
  Prefs().DeleteAll();
  Flush();
}

}  // namespace zv
