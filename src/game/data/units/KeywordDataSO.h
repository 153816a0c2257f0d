#pragma once
// One entry of the keyword glossary: texts mark glossary terms as links whose id is `keyword`;
// the keyword tooltip shows the localised `displayName` and `description`. The entries are
// data assets in "ScriptableObjects/KeywordData", one file per entry.

#include <string>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"

namespace game {

struct KeywordData {
  std::string keyword;      // the link id used in texts
  std::string displayName;  // text key of the entry's title
  std::string description;  // text key of the entry's body
  VORDAN_JSON_FIELDS(KeywordData, keyword, displayName, description)
};

class KeywordDataSO final : public engine::DataAsset, public KeywordData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/KeywordData";
  // Registers the decoder with the asset database (once; later calls do nothing).
  static void RegisterAssetLoader();
};

}  // namespace game
