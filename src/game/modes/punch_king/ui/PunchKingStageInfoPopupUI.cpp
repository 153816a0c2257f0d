/*
 * Fills a popup with one boss, its immunities, a few wave enemies and the tier rewards. Opening
 * starts LoadDataAsync without waiting for it; that load awaits the boss part, which in turn
 * starts the ordinary enemies as a separate task, and then shows the rewards. The coroutines hold
 * an engine::Ref to the popup and test it after a wait, because the popup can be gone by then.
 * Icons of the immunity row are tracked in _immunityIcons, which both closing and destruction
 * clean up.
 */
#include "game/modes/punch_king/ui/PunchKingStageInfoPopupUI.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/battle/enemies/widgets/DebuffIconComponent.h"
#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"
#include "game/battle/enemies/widgets/EnemyTooltip.h"
#include "game/battle/enemies/widgets/StageEnemyLists.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/StageDataSO.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/punch_king/ui/PunchKingLobbyUI.h"
#include "game/modes/punch_king/ui/PunchKingScreenHelpers.h"
#include "game/modes/punch_king/ui/PunchKingScreenTemplates.h"

namespace game {

void PunchKingStageInfoPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  PlayShowAnimation();
  LoadDataAsync().Forget();
}

void PunchKingStageInfoPopupUI::Closed(const UIParams& param) {
  CleanupContent();
  CleanupImmunityIcons();
  UIBase::Closed(param);
}

// Repeats the cleanup of Closed, so the icons also go when the popup is destroyed without being
// closed first.
void PunchKingStageInfoPopupUI::OnDestroy() {
  CleanupImmunityIcons();
  StageInfoPopupBase::OnDestroy();
}

engine::Task<> PunchKingStageInfoPopupUI::LoadDataAsync() {
  _punchKingManager = FindManagerQuietly<PunchKingDungeonManager>();
  if (_punchKingManager == nullptr) {
    RLog::LogError("[PunchKingStageInfoPopupUI] PunchKingDungeonManager를 찾을 수 없습니다");
    co_return;
  }
  engine::Ref<PunchKingStageInfoPopupUI> self(this);
  // A failure in the boss information ends the load before the rewards.
  try {
    // Only an exception skips the rewards. A missing ResourceManager or a null boss record makes
    // LoadBossInfoAsync return normally, and ShowTierRewards still runs.
    co_await LoadBossInfoAsync(_punchKingManager->GetTodayBossID());
  } catch (...) {
    co_return;
  }
  if (!self) co_return;
  ShowTierRewards();
}

engine::Task<> PunchKingStageInfoPopupUI::LoadBossInfoAsync(int32_t bossID) {
  engine::Ref<PunchKingStageInfoPopupUI> self(this);
  // The boss record's own load failure reaches the caller (the lobby's shared loader lets it go).
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) co_return;
  std::shared_ptr<const EnemyDataSO> boss =
      co_await resources->LoadResourceAsync<EnemyDataSO>("ScriptableObjects/EnemyData/" + std::to_string(bossID));
  if (!self || !boss) co_return;
  punch_king_ui::SetText(_bossNameText, punch_king_ui::Localized(boss->enemyName));
  punch_king_ui::SetText(_bossTypeText, punch_king_ui::Localized(PunchKingLobbyUI::GetEnemyRaceTypeLocalizationKey(boss->typeName)));
  punch_king_ui::ShowObject(_singleEnemyLayout, true);
  if (EnemyDisplayComponent* slot = _singleEnemyDisplay.Get()) {
    co_await SetupEnemyDisplayAsync(slot, bossID);
    if (!self) co_return;
  }
  ShowImmunityIcons(boss->immunDebuffTypes ? *boss->immunDebuffTypes : std::vector<EDebuffType>{});
  LoadNormalEnemiesAsync().Forget();
}

void PunchKingStageInfoPopupUI::ShowImmunityIcons(const std::vector<EDebuffType>& debuffTypes) {
  CleanupImmunityIcons();
  engine::Transform* parent = _immunityIconContainer.Get();
  // Set before the early return below, so an empty list also hides a caption left by an earlier
  // fill.
  PunchKingScreenTemplates::ShowImmunityCaption(parent, !debuffTypes.empty());
  if (parent == nullptr || !_debuffIconPrefab || debuffTypes.empty()) return;
  for (EDebuffType type : debuffTypes) {
    engine::GameObject* object = engine::Object::Instantiate(*_debuffIconPrefab, parent);
    auto* icon = object != nullptr ? object->GetComponent<DebuffIconComponent>() : nullptr;
    if (icon == nullptr) continue;
    _immunityIcons.emplace_back(icon);
    icon->Setup(type, engine::Ref<EnemyTooltip>(Tooltip())).Forget();
  }
}

engine::Task<> PunchKingStageInfoPopupUI::LoadNormalEnemiesAsync() {
  if (_punchKingManager == nullptr) co_return;
  // Both ids are read before the first wait, so the rest of this load no longer needs the manager.
  const int32_t stageID = _punchKingManager->GetTodayStageID();
  const int32_t bossID = _punchKingManager->GetTodayBossID();
  StageManager* stages = FindManagerQuietly<StageManager>();
  if (stages == nullptr) co_return;
  engine::Ref<PunchKingStageInfoPopupUI> self(this);
  engine::Ref<StageManager> stageRef(stages);
  std::shared_ptr<StageDataSO> stage = co_await stages->LoadStageDataAsync(stageID);
  if (!self || !stage || stage->waveIDs.empty() || !stageRef) co_return;
  std::vector<int32_t> distinct;
  std::vector<int32_t> excluded{bossID};
  // A wave that fails to load ends this part, with nothing said.
  try {
    engine::Task<> collect = StageEnemyLists::CollectWaveEnemyIDsAsync(stageRef, stage->waveIDs, std::move(excluded), nullptr,
                                                                       distinct, engine::GetCancellationTokenOnDestroy(this));
    co_await collect;
  } catch (const engine::OperationCanceled&) {
    // Cancellation is passed on, not swallowed. Its handler has to stand first, since the
    // catch-all below would otherwise take it.
    throw;
  } catch (...) {
    co_return;
  }
  if (!self) co_return;
  // With enemies 11, 12, 13 and 14 collected in that order, the cut keeps 11, 12 and 13. The size
  // test matters because resize would pad a shorter list with zero ids.
  if (distinct.size() > MAX_NORMAL_ENEMIES) distinct.resize(MAX_NORMAL_ENEMIES);
  ShowNormalEnemies(std::move(distinct));
}

void PunchKingStageInfoPopupUI::ShowTierRewards() {
  if (_punchKingManager == nullptr) return;
  // A list of entries, not a map, keeps one item per tier: tiers paying 100 and 200 of the same
  // currency stay two entries.
  std::vector<RewardMap::Entry> tiers;
  for (const PunchKingRewardData& row : _punchKingManager->RewardDataList())
    if (row.rewardType != ECurrencyType::None && row.rewardAmount > 0) tiers.emplace_back(row.rewardType, row.rewardAmount);
  ShowRewardEntries(tiers);
}

void PunchKingStageInfoPopupUI::CleanupImmunityIcons() { DestroyAll(_immunityIcons); }

}  // namespace game
