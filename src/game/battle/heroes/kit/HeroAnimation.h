#pragma once
// The heroes' animator triggers: "Idle" and "Attack" fire the trigger of that name, any other
// name does nothing; a missing animator is skipped, and an animator error is logged
// ("애니메이션 상태 변경 실패: " and its message) without stopping the caller.

#include <exception>
#include <string>

#include "engine/render/Animator.h"
#include "game/core/util/RLog.h"

namespace game::HeroAnimation {

inline void SetTriggerState(engine::Animator* animator, const std::string& stateName) {
  if (animator == nullptr) return;
  try {
    if (stateName == "Idle") animator->SetTrigger("Idle");
    if (stateName == "Attack") animator->SetTrigger("Attack");
  } catch (const std::exception& e) {
    RLog::LogError(std::string("애니메이션 상태 변경 실패: ") + e.what());
  }
}

}  // namespace game::HeroAnimation
