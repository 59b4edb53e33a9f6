#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace zv::app {

// The Modules fields the save record keeps, in the form they are stored (the best score as a
// whole number, track positions in thousandths), under their field names.
nlohmann::json SavedRecord();

// The record as a fresh start would read it: the store is closed and reopened from its file,
// Modules::LoadDataSave reads it, and the live Modules (and the game's random numbers) are put
// back as they were. problem says what was wrong when there were changes not yet written.
nlohmann::json ReloadSavedRecord(std::string* problem);

// Every key of the store with its value, and the scrambled keys whose companion is missing or
// does not verify (a torn write would show here), for --print-save.
nlohmann::json StoreContents();

// The fields of two records that differ, "name: a vs b" each.
std::string RecordDifferences(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace zv::app
