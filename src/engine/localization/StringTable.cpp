/*
 * Keeps a table's entries in two structures that must change together: _entries owns them in
 * insertion order, and _byKey finds them through raw pointers, which survive growth of the vector
 * because each entry is its own heap object.
 */
#include "engine/localization/StringTable.h"

#include <algorithm>

namespace engine {

StringTableEntry* StringTable::GetEntry(std::string_view key) {
  auto it = _byKey.find(std::string(key));
  return it == _byKey.end() ? nullptr : it->second;
}

const StringTableEntry* StringTable::GetEntry(std::string_view key) const {
  auto it = _byKey.find(std::string(key));
  return it == _byKey.end() ? nullptr : it->second;
}

StringTableEntry& StringTable::AddEntry(std::string_view key, std::string value) {
  // A known key keeps its position and its address; only the text changes.
  if (auto* existing = GetEntry(key)) {
    existing->SetValue(std::move(value));
    return *existing;
  }
  _entries.push_back(std::make_unique<StringTableEntry>(std::string(key), std::move(value)));
  StringTableEntry* entry = _entries.back().get();
  _byKey.emplace(entry->Key(), entry);
  return *entry;
}

bool StringTable::RemoveEntry(std::string_view key) {
  auto it = _byKey.find(std::string(key));
  if (it == _byKey.end()) return false;
  StringTableEntry* entry = it->second;
  _byKey.erase(it);
  // Destroys the entry, so pointers to it obtained earlier dangle from here on.
  std::erase_if(_entries, [entry](const auto& e) { return e.get() == entry; });
  return true;
}

std::vector<const StringTableEntry*> StringTable::Entries() const {
  std::vector<const StringTableEntry*> out;
  out.reserve(_entries.size());
  for (const auto& e : _entries) out.push_back(e.get());
  return out;
}

}  // namespace engine
