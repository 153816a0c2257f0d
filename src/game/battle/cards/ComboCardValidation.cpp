/*
 * Keeps the message text outside the header's template, so all partner classes share one logging
 * function.
 */
#include "game/battle/cards/ComboCardValidation.h"

#include "game/core/util/RLog.h"

namespace game {

void ComboCardValidation::LogMissingPartner(const std::string& cardLogTag, const std::string& className) {
  RLog::LogError(cardLogTag + " 조합 등장조건 위반 - 조합 유닛(" + className + ") 미배치 상태로 카드 획득됨(버그)");
}

}  // namespace game
