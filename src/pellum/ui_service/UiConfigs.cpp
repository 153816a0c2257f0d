/*
 * Reads the UI configuration asset from JSON, keeps its lists in stored form and converts them on
 * request. RegisterAssetLoaders ties each variant to a decoder that calls its ReadJson, and the
 * template variant runs the base reading before its own list. Reading is strict about the outer
 * shape but lenient inside: a wrong list type fails the load, whereas list items that are not
 * objects are skipped and unusable fields get default values.
 */
#include "pellum/ui_service/UiConfigs.h"

#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/object/Template.h"

namespace pellum {

namespace {

using Json = nlohmann::ordered_json;

std::string TextOf(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number with a fraction or a number written as text counts as missing: both 2.5 and "2" give 0.
int32_t IntOf(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

// The list under key: true with nothing when absent or null, false when it is not a list.
bool ListOf(const Json& object, const char* key, const Json*& list) {
  list = nullptr;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_array()) return false;
  list = &*it;
  return true;
}

template <class T>
void RegisterVariant() {
  engine::AssetDatabase::RegisterDataAsset<T>([](const Json& json, T& out) {
    std::string error;
    // T is the concrete variant, so its own override of ReadJson runs. The reason for a failure
    // goes to the log here, as the decoder itself returns only true or false.
    if (out.ReadJson(json, error)) return true;
    engine::Log::Error("[UiConfigs] " + error);
    return false;
  });
}

}  // namespace

std::vector<UiConfig> UiConfigs::Configs() const {
  std::vector<UiConfig> out;
  out.reserve(_configs.size());
  // Type names are resolved anew on each call, so a presenter registered later appears in the next
  // result. The returned list is a copy; changing it does not change the asset.
  for (const UiConfigSerializable& stored : _configs) out.push_back(stored.ToUiConfig());
  return out;
}

void UiConfigs::SetConfigs(const std::vector<UiConfig>& configs) {
  _configs.clear();
  for (const UiConfig& config : configs) _configs.push_back(UiConfigSerializable::FromUiConfig(config));
}

std::vector<UiSetConfig> UiConfigs::Sets() const {
  std::vector<UiSetConfig> out;
  out.reserve(_sets.size());
  for (const UiSetConfigSerializable& stored : _sets) out.push_back(stored.ToUiSetConfig());
  return out;
}

void UiConfigs::SetSetsSize(int32_t size) {
  std::set<std::string> names;
  // Collects the stored names without resolving them, so entries of a type that is configured but
  // not registered are kept.
  for (const UiConfigSerializable& config : _configs) names.insert(config.UiType);
  // A negative size counts as 0 and removes all sets.
  const size_t count = size > 0 ? static_cast<size_t>(size) : 0;
  if (_sets.size() > count) _sets.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (i < _sets.size()) {
      UiSetConfigSerializable& set = _sets[i];
      if (!set.UiEntries) set.UiEntries.emplace();
      std::erase_if(*set.UiEntries, [&](const UiSetEntry& entry) { return !names.contains(entry.UiTypeName); });
    } else {
      // Reached with i equal to the current number of sets, so each new set lands at its own
      // index. Going from 2 sets to 4 adds the ids 2 and 3; the kept sets retain their ids, even
      // where these differ from their index.
      _sets.push_back(UiSetConfigSerializable{static_cast<int32_t>(i), std::vector<UiSetEntry>{}});
    }
  }
}

bool UiConfigs::ReadJson(const Json& json, std::string& error) {
  if (!json.is_object()) {
    error = "the asset is not a JSON object";
    return false;
  }
  const Json* configs = nullptr;
  const Json* sets = nullptr;
  // Both lists are checked before anything is cleared, so a failure here leaves the earlier
  // contents in place.
  if (!ListOf(json, "_configs", configs) || !ListOf(json, "_sets", sets)) {
    error = "\"_configs\" and \"_sets\" must be lists";
    return false;
  }
  _configs.clear();
  _sets.clear();
  if (configs != nullptr) {
    for (const Json& entry : *configs) {
      if (!entry.is_object()) continue;
      _configs.push_back({TextOf(entry, "Address"), IntOf(entry, "Layer"), TextOf(entry, "UiType")});
    }
  }
  if (sets != nullptr) {
    for (const Json& entry : *sets) {
      if (!entry.is_object()) continue;
      UiSetConfigSerializable set;
      set.SetId = IntOf(entry, "SetId");
      const Json* entries = nullptr;
      // A missing, null or wrongly typed list leaves UiEntries without a value, which differs from
      // a stored empty list. ToUiSetConfig turns both into a set without ids.
      if (ListOf(entry, "UiEntries", entries) && entries != nullptr) {
        set.UiEntries.emplace();
        for (const Json& item : *entries) {
          if (item.is_object()) set.UiEntries->push_back({TextOf(item, "UiTypeName"), TextOf(item, "InstanceAddress")});
        }
      }
      _sets.push_back(std::move(set));
    }
  }
  return true;
}

bool TemplateRegistryUiConfigs::ReadJson(const Json& json, std::string& error) {
  if (!UiConfigs::ReadJson(json, error)) return false;
  _templateEntries.clear();
  const Json* entries = nullptr;
  if (!ListOf(json, "_templateEntries", entries)) {
    error = "\"_templateEntries\" must be a list";
    return false;
  }
  if (entries != nullptr) {
    for (const Json& entry : *entries) {
      if (!entry.is_object()) continue;
      TemplateEntry item;
      item.Address = TextOf(entry, "Address");
      item.Template = engine::Templates::Find(TextOf(entry, "Template"));
      // The entry is added whatever the template lookup returned.
      _templateEntries.push_back(std::move(item));
    }
  }
  return true;
}

void UiConfigs::RegisterAssetLoaders() {
  RegisterVariant<CatalogUiConfigs>();
  RegisterVariant<ResourcesUiConfigs>();
  RegisterVariant<TemplateRegistryUiConfigs>();
}

}  // namespace pellum
