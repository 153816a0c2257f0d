/*
 * Turns one battle result and its screen context into the texts, colour and visibility the result
 * screen asks for. The context and the result arrive separately and either may be absent, so the
 * methods check for them and fall back to a failed, empty or red answer. The outcome is decided in
 * one place, which the title and the score line both go through.
 */
#include "game/battle/hud/StandardGameResultService.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/scenes/SceneManager.h"

namespace game {

std::string StandardGameResultService::TitleFor(bool isRecord) const {
  if (!IsCleared()) return LocalizationManager::GetLocalizedText("challenge_failed");
  return LocalizationManager::GetLocalizedText(isRecord ? "new_record" : "challenge_complete");
}

std::string StandardGameResultService::GetResultTitleText() {
  return TitleFor(_context != nullptr && _context->IsNewRecordForStandardMode);
}

std::string StandardGameResultService::GetStageNameText() {
  return _resultData ? LocalizationManager::GetLocalizedText(_resultData->StageName) : std::string();
}

std::string StandardGameResultService::GetScoreText() {
  if (!_resultData) return {};
  const float percentage = _resultData->BaseHealthPercentage;
  // At 100 or more a clear reads "perfect_clear" and a failure gives an empty text; 62.5 goes on
  // to the "remaining_health" format.
  if (percentage >= 100.0f) return IsCleared() ? LocalizationManager::GetLocalizedText("perfect_clear") : std::string();
  return LocalizationManager::GetLocalizedTextFormat("remaining_health", percentage);
}

engine::Color StandardGameResultService::GetScoreTextColor() {
  // A missing result counts as 0 health and so comes out red.
  const float percentage = _resultData ? _resultData->BaseHealthPercentage : 0.0f;
  if (percentage >= 100.0f) return SCORE_GREEN;
  return percentage > 50.0f ? SCORE_YELLOW : SCORE_RED;
}

bool StandardGameResultService::ShouldShowScoreText() { return IsCleared(); }

bool StandardGameResultService::IsNewRecord() { return _context != nullptr && _context->IsNewRecordForStandardMode; }

void StandardGameResultService::OnContinueButtonClicked() {
  // GetSceneManager is itself a callable that may be unset, so it is tested before the call and
  // its result after.
  SceneManager* scenes = _context && _context->GetSceneManager ? _context->GetSceneManager() : nullptr;
  if (scenes) scenes->LoadLobbySceneAsync().Forget();
}

void StandardGameResultService::SetShown(const engine::Ref<engine::GameObject>& element, bool shown) {
  if (engine::GameObject* go = element.Get()) go->SetActive(shown);
}

void StandardGameResultService::SetupCustomUI() {
  if (!_context) return;
  SetShown(_context->NewDailyBestBadge, false);
  SetShown(_context->NewWeeklyBestBadge, false);
  if (engine::Button* retry = _context->RetryButton.Get()) retry->gameObject()->SetActive(false);
}

}  // namespace game
