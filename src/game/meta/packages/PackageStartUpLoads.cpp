/*
 * Reads a package table's text asset and hands it to the owner's callback, turning failures into
 * log lines.
 */
#include "game/meta/packages/PackageStartUpLoads.h"

#include "engine/assets/AssetDatabase.h"
#include "game/core/resources/ResourceManager.h"

namespace game {

void LoadPackageTable(std::string_view path, const std::string& logPrefix,
                      const std::function<void(std::string_view)>& load) {
  try {
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    std::shared_ptr<const engine::TextAsset> asset =
        resources != nullptr ? resources->LoadResource<engine::TextAsset>(path) : nullptr;
    if (!asset) {
      RLog::LogError(logPrefix + "JSON 파일을 찾을 수 없습니다: " + std::string(path));
    } else {
      // The callback runs inside the try, so an exception from the owner's parsing is logged here
      // too; what it stored before throwing stays.
      load(asset->textWithoutBom());
    }
  } catch (...) {
    RLog::LogError(logPrefix + "패키지 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game
