#pragma once
// The apply and the rollback of a skill-slot preset part, as the skin managers run them: every
// slot emptied, the payload's entries placed (`fill`, which counts and names what it skips), the
// manager's record saved and one refresh signal raised, in that order. A failure on the way is
// logged after the given text; an apply then reports it in its result (success false, the error
// message) with the slots as far as they got, so that the preset manager can roll back.

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "game/core/util/RLog.h"
#include "game/meta/presets/IPresetCapable.h"

namespace game {

struct SkillPresetSteps {
  std::function<void()> clear;
  std::function<void(PresetPartialResult&)> fill;
  std::function<engine::Task<>()> save;
  std::function<void()> notify;
};

inline engine::Task<PresetPartialResult> ApplySkillPresetAsync(SkillPresetSteps steps, std::shared_ptr<PresetData> backup,
                                                               const char* failureText) {
  PresetPartialResult result;
  result.success = true;
  result.backupData = std::move(backup);
  std::exception_ptr failure;
  try {
    steps.clear();
    steps.fill(result);
    co_await steps.save();
    steps.notify();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    const std::string message = RLog::MessageOf(failure);
    RLog::LogError(std::string(failureText) + message);
    result.success = false;
    result.errorMessage = message;
  }
  co_return result;
}

inline engine::Task<> RollbackSkillPresetAsync(SkillPresetSteps steps, const char* failureText) {
  std::exception_ptr failure;
  try {
    steps.clear();
    PresetPartialResult scratch;
    steps.fill(scratch);
    co_await steps.save();
    steps.notify();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError(std::string(failureText) + RLog::MessageOf(failure));
}

}  // namespace game
