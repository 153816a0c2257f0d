#pragma once
// A data asset holding a list of key and value pairs, with a lookup map built from the list when
// the asset has been loaded (OnAfterDeserialize, which the asset database runs once the decoder
// registered for the asset's type has filled the list). A key that appears again keeps its first
// value; each repeat is logged as an engine error "Duplicate key '{key}' found in {asset type}.
// Skipping.".

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/SerializationCallbackReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "pellum/services/Pair.h"

namespace pellum {

template <class TId, class TAsset>
class ConfigsAsset : public engine::DataAsset, public engine::ISerializationCallbackReceiver {
 public:
  using ConfigPair = Pair<TId, TAsset>;

  // Before the asset is saved: nothing to prepare.
  void OnBeforeSerialize() override {}

  virtual const std::vector<ConfigPair>& Configs() const { return _configs; }
  virtual void SetConfigs(std::vector<ConfigPair> configs) { _configs = std::move(configs); }

  void OnAfterDeserialize() override {
    std::map<TId, TAsset> built;
    for (const ConfigPair& pair : _configs) {
      if (built.contains(pair.Key)) {
        std::ostringstream key;
        detail::AppendText(key, pair.Key);
        engine::Log::Error("Duplicate key '" + key.str() + "' found in " + engine::ShortTypeName(typeid(*this)) +
                           ". Skipping.");
        continue;
      }
      built.emplace(pair.Key, pair.Value);
    }
    _configsDictionary = std::move(built);
  }

  const std::map<TId, TAsset>& ConfigsDictionary() const { return _configsDictionary; }

 protected:
  std::vector<ConfigPair> _configs;

 private:
  std::map<TId, TAsset> _configsDictionary;
};

}  // namespace pellum
