#pragma once
// One string table: the entries of one collection in one locale, in file order.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class StringTableEntry {
 public:
  StringTableEntry(std::string key, std::string value) : _key(std::move(key)), _value(std::move(value)) {}
  const std::string& Key() const { return _key; }
  const std::string& Value() const { return _value; }
  void SetValue(std::string value) { _value = std::move(value); }

 private:
  std::string _key;
  std::string _value;
};

class StringTable {
 public:
  StringTable(std::string collection, std::string localeCode)
      : _collection(std::move(collection)), _localeCode(std::move(localeCode)) {}

  const std::string& Collection() const { return _collection; }
  const std::string& LocaleCode() const { return _localeCode; }

  // The entry of the key (exact, case-sensitive), or null.
  StringTableEntry* GetEntry(std::string_view key);
  const StringTableEntry* GetEntry(std::string_view key) const;
  // Adds an entry, or replaces the text of the existing one; returns it.
  StringTableEntry& AddEntry(std::string_view key, std::string value);
  bool RemoveEntry(std::string_view key);
  size_t Count() const { return _entries.size(); }
  // Entries in insertion order (removed ones are gone).
  std::vector<const StringTableEntry*> Entries() const;

 private:
  std::string _collection;
  std::string _localeCode;
  std::vector<std::unique_ptr<StringTableEntry>> _entries;
  std::unordered_map<std::string, StringTableEntry*> _byKey;
};

}  // namespace engine
