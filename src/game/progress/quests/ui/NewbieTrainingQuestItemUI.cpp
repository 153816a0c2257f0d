/*
 * Binds one training quest to a row and turns the manager's progress for it into a bar, texts and
 * buttons. Initialize stores the quest and manager, sets what stays fixed for that quest, then
 * lets RefreshUI draw the changing part. Both button handlers work from the stored quest, so a row
 * can be given another quest by calling Initialize again. The claim handler checks the live
 * progress itself and doesn't rely on which button is visible.
 */
#include "game/progress/quests/ui/NewbieTrainingQuestItemUI.h"

#include <algorithm>

#include "game/ui/widgets/WidgetSetters.h"
#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/progress/quests/NewbieTrainingManager.h"
#include "game/progress/quests/ui/NewbieTrainingUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/AcquisitionRouteManager.h"

namespace game {

using widgets::Show;
using widgets::ShowOwner;

// NewbieTrainingUI calls this again on reused rows, so everything tied to the former quest is
// overwritten. Without quest data the row keeps its old look and handlers.
engine::Task<> NewbieTrainingQuestItemUI::Initialize(std::shared_ptr<const NewbieTrainingDataSO> questData,
                                                    NewbieTrainingManager* trainingManager) {
  _questData = std::move(questData);
  _trainingManager.Reset(trainingManager);
  if (!_questData) co_return;
  if (engine::Text* text = _descriptionText.Get())
    text->SetText(LocalizationManager::GetLocalizedTextFormat(_questData->missionName, _questData->requiredValue));
  if (engine::Text* text = _expText.Get()) text->SetText(engine::Format("+{0}", _questData->passExp));
  // The range is set before RefreshUI sets the value, so that the value is measured against this
  // quest and not the one shown before.
  if (engine::Slider* bar = _progressBar.Get()) {
    bar->SetWholeNumbers(true);
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(static_cast<float>(_questData->requiredValue));
  }
  RefreshUI();
  if (engine::Button* button = _claimButton.Get()) {
    // Removing first keeps a reused row from handling one tap several times.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnClaimButtonClicked(); });
  }
  if (engine::Button* button = _shortcutButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnShortcutClicked(); });
  }
}

// Without a manager, quest or progress entry the row is left as it was last drawn.
void NewbieTrainingQuestItemUI::RefreshUI() {
  NewbieTrainingManager* manager = _trainingManager.Get();
  if (manager == nullptr || !_questData) return;
  const NewbieTrainingQuestProgress* progress = manager->GetQuestProgress(_questData->index);
  if (progress == nullptr) return;
  const int32_t required = _questData->requiredValue;
  // Only the bar is clamped: with 7 of 5 done it stands at 5 while the text reads "7/5". The inner
  // max keeps the upper bound from falling below 0, which std::clamp doesn't allow.
  if (engine::Slider* bar = _progressBar.Get())
    bar->SetValueWithoutNotify(static_cast<float>(std::clamp(progress->current, 0, std::max(required, 0))));
  if (engine::Text* text = _progressText.Get()) text->SetText(engine::Format("{0}/{1}", progress->current, required));
  // The two flags can't both be true, so a row is claimed, claimable or in progress, and exactly
  // one look applies.
  const bool claimed = progress->isRewardClaimed;
  const bool claimable = progress->isCompleted && !claimed;
  Show(_claimOverlay, claimable);
  Show(_alreadyClaimedOverlay, claimed);
  ShowOwner(_claimButton, claimable);
  ShowOwner(_shortcutButton, !claimed && !claimable);
  if (engine::Text* text = _descriptionText.Get())
    text->SetColor(claimed ? CLAIMED_COLOR : claimable ? CLAIMABLE_COLOR : _incompleteColor);
}

void NewbieTrainingQuestItemUI::OnClaimButtonClicked() {
  NewbieTrainingManager* manager = _trainingManager.Get();
  if (manager == nullptr || !_questData) return;
  const NewbieTrainingQuestProgress* progress = manager->GetQuestProgress(_questData->index);
  if (progress == nullptr || !progress->isCompleted || progress->isRewardClaimed) return;
  // A claim can set off a list refresh or the end of this row, hence the check before redrawing.
  // RefreshUI reads `_questData` afresh, so it also fits if the row was given another quest
  // meanwhile.
  engine::Ref<NewbieTrainingQuestItemUI> self(this);
  if (manager->ClaimQuestReward(_questData->index) && self) RefreshUI();
}

// The screen is hidden last and only when a route was found and started; in the other cases it
// stays open.
void NewbieTrainingQuestItemUI::OnShortcutClicked() {
  if (!_questData) return;
  const std::optional<EAcquisitionRouteType> route = GetRouteByCondition(_questData->condition);
  if (!route) return;
  auto* routes = FindManagerQuietly<AcquisitionRouteManager>();
  if (routes == nullptr) return;
  routes->ExecuteAcquisitionRoute(*route);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<NewbieTrainingUI>();
}

// Several conditions share one destination: ObtainEpicChip and DrawEpicGacha both lead to Gacha,
// for example. A condition not listed gives no route.
std::optional<EAcquisitionRouteType> NewbieTrainingQuestItemUI::GetRouteByCondition(EDailyQuestCondition condition) {
  using C = EDailyQuestCondition;
  using R = EAcquisitionRouteType;
  switch (condition) {
    case C::CompleteStages:
    case C::PlayerLevelUp:
    case C::ClaimDoubleReward:
    case C::PlayerLevel:
    case C::NormalStageClear: return R::Normal;
    case C::ChallengeEliteStage:
    case C::EliteStageClear: return R::Elite;
    case C::SpendGem: return R::Shop;
    case C::QuickPatrol: return R::Patrol;
    case C::ClaimSupplyStamina: return R::Stamina;
    case C::ChallengeHorde:
    case C::SwarmStageClear: return R::Swarm;
    case C::DrawEpicGacha:
    case C::ObtainEpicChip: return R::Gacha;
    case C::ChallengeLuckyStage:
    case C::LuckyStageClear: return R::Luck;
    case C::HeroUpgrade: return R::HeroUpgrade;
    case C::UnitUpgrade: return R::UnitUpgrade;
    case C::EquipmentEnhance:
    case C::RefineEquipment: return R::Enhance;
    case C::ChipSynthesis:
    case C::VordanUpgrade: return R::Equipment;
    default: return std::nullopt;
  }
}

}  // namespace game
