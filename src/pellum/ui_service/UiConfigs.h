#pragma once
// The UI service's configuration asset: the presenter configurations and the UI sets, stored in
// their serialisable forms. The variants differ only in what an address names: a key of the
// engine's asset catalogue (CatalogUiConfigs, the one the game ships), a resource path
// (ResourcesUiConfigs), or an entry of the asset's own template list (TemplateRegistryUiConfigs).
//
// As a JSON data asset:
//   {"_configs": [{"Address": "...", "Layer": 0, "UiType": "game::ShopPresenter"}],
//    "_sets": [{"SetId": 0, "UiEntries": [{"UiTypeName": "game::ShopPresenter", "InstanceAddress": ""}]}]}

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Template.h"
#include "engine/util/Json.h"
#include "pellum/ui_service/UiConfig.h"

namespace pellum {

class UiConfigs : public engine::DataAsset {
 public:
  // The stored configurations converted in order; writing converts and replaces them.
  std::vector<UiConfig> Configs() const;
  void SetConfigs(const std::vector<UiConfig>& configs);
  // The stored sets converted in order.
  std::vector<UiSetConfig> Sets() const;

  // Authoring: keeps `size` sets (ids of new ones are their index), dropping from the kept ones
  // every entry whose type no configuration names.
  void SetSetsSize(int32_t size);

  std::vector<UiConfigSerializable>& StoredConfigs() { return _configs; }
  std::vector<UiSetConfigSerializable>& StoredSets() { return _sets; }

  // Fills the lists from the asset's JSON; false (with the reason) when it is not of that shape.
  virtual bool ReadJson(const nlohmann::ordered_json& json, std::string& error);

  // Registers the JSON decoders of the three variants with the engine's asset database.
  static void RegisterAssetLoaders();

 protected:
  UiConfigs() = default;

 private:
  std::vector<UiConfigSerializable> _configs;
  std::vector<UiSetConfigSerializable> _sets;
};

class CatalogUiConfigs final : public UiConfigs {};

class ResourcesUiConfigs final : public UiConfigs {};

struct TemplateEntry {
  std::string Address;
  std::shared_ptr<const engine::GameObjectTemplate> Template;
};

// Its JSON also holds "_templateEntries": [{"Address": "...", "Template": "<template path>"}].
class TemplateRegistryUiConfigs final : public UiConfigs {
 public:
  bool ReadJson(const nlohmann::ordered_json& json, std::string& error) override;
  const std::vector<TemplateEntry>& TemplateEntries() const { return _templateEntries; }
  std::vector<TemplateEntry>& MutableTemplateEntries() { return _templateEntries; }

 private:
  std::vector<TemplateEntry> _templateEntries;
};

}  // namespace pellum
