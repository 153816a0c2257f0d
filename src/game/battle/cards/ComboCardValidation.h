#pragma once
// The partner check of a combo card: a hero code that needs a hero of another class on the field
// logs "{tag} 조합 등장조건 위반 - 조합 유닛({class}) 미배치 상태로 카드 획득됨(버그)" when that
// partner is missing (or no spawn manager exists). It never stops the effect.

#include <string>

#include "engine/core/TypeName.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/ServiceAccessor.h"

namespace game {

class ComboCardValidation {
 public:
  template <class T>
  static void AssertComboUnitPresent(const std::string& cardLogTag) {
    UnitSpawnManager* spawner = nullptr;
    ServiceAccessor::TryGet<UnitSpawnManager>(spawner);
    if (spawner != nullptr && spawner->GetUnitOfType<T>() != nullptr) return;
    LogMissingPartner(cardLogTag, engine::ShortTypeName(typeid(T)));
  }

  static void LogMissingPartner(const std::string& cardLogTag, const std::string& className);
};

}  // namespace game
