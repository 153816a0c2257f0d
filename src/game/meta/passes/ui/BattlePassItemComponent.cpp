/*
 * Draws one level row of a battle pass and handles taps on its free reward. The set-up variants
 * reduce differently shaped table rows to one RowRewards and meet in Setup, which redraws the
 * whole row; later progress updates refresh only the level, gauge and marks and keep the reward
 * slots. Claim and unlock state is not stored here: it is looked up in the pass manager by pass id
 * and level, so both must be set before any drawing. Without a manager or a progress record,
 * drawing stops early and leaves the row as it was.
 */
#include "game/meta/passes/ui/BattlePassItemComponent.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/ui/BattlePassRewardPopup.h"
#include "game/meta/passes/ArkPassLink.h"
#include "game/ui/widgets/items/RewardCells.h"
#include "game/ui/widgets/items/RewardItemComponent.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

namespace {

// Does nothing for an unassigned or destroyed element, so a row layout may leave out any gauge,
// lock or overlay object and the callers need no null checks.
void ShowPassElement(const engine::Ref<engine::GameObject>& element, bool shown) {
  if (engine::GameObject* object = element.Get()) object->SetActive(shown);
}

// Works for any table row with a level and three type/value pairs. Tracks 1 and 2 are lists in
// RowRewards, so their single reward becomes a list of one: a second reward of 50 gives `second`
// one entry with amount 50.
template <class Row>
BattlePassItemComponent::RowRewards ThreeTrackRewards(const Row& row) {
  BattlePassItemComponent::RowRewards rewards;
  rewards.shownLevel = row.level;
  rewards.firstType = row.firstRewardType;
  rewards.firstValue = row.firstRewardValue;
  rewards.second = {{row.secondRewardType, row.secondRewardValue}};
  rewards.third = {{row.thirdRewardType, row.thirdRewardValue}};
  return rewards;
}

}  // namespace

// Setup also calls this directly, so a row can be filled before the engine wakes it. The `_wired`
// flag makes the second call a no-op; otherwise the button would get a second listener, and the
// resets below would wipe a gauge that is already drawn.
void BattlePassItemComponent::Awake() {
  if (_wired) return;
  _wired = true;
  if (engine::Button* button = _firstRewardButton.Get()) button->onClick.Add(this, [this] { OnRewardButtonClicked(0); });
  SetGaugeState(false, false, false, false, false);
  ShowPassElement(_firstRewardClaimableOverlay, false);
  ShowPassElement(_firstRewardClaimedOverlay, false);
}

// The slots hold callbacks that capture this row, so they are destroyed along with it, and the
// row's own listeners are dropped last.
void BattlePassItemComponent::OnDestroy() {
  if (engine::Button* button = _firstRewardButton.Get()) button->onClick.RemoveAll(this);
  CleanupDynamicRewardItems();
  OnRewardItemClicked.Clear();
}

// ---- set-up variants ----

void BattlePassItemComponent::SetupBattlePassItem(const std::string& passTypeId, int32_t level,
                                                  std::shared_ptr<const DailyBattlePassSO> row,
                                                  BattlePassProgressSaveData* progress) {
  if (row) Setup(passTypeId, level, ThreeTrackRewards(*row), progress);
}
void BattlePassItemComponent::SetupBattlePassItem(const std::string& passTypeId, int32_t level,
                                                  std::shared_ptr<const HordeBattlePassSO> row,
                                                  BattlePassProgressSaveData* progress) {
  if (row) Setup(passTypeId, level, ThreeTrackRewards(*row), progress);
}
void BattlePassItemComponent::SetupBattlePassItem(const std::string& passTypeId, int32_t level,
                                                  std::shared_ptr<const SkinBattlePassSO> row,
                                                  BattlePassProgressSaveData* progress) {
  if (row) Setup(passTypeId, level, ThreeTrackRewards(*row), progress);
}
void BattlePassItemComponent::SetupBattlePassItem(const std::string& passTypeId, int32_t level,
                                                  std::shared_ptr<const MinionPassDataSO> row,
                                                  BattlePassProgressSaveData* progress) {
  if (row) Setup(passTypeId, level, ThreeTrackRewards(*row), progress);
}
// The level pass table differs from the others: its second track holds several rewards per level,
// and it has no third track.
void BattlePassItemComponent::SetupBattlePassItem(const std::string& passTypeId, int32_t level,
                                                  std::shared_ptr<const LevelBattlePassSO> row,
                                                  BattlePassProgressSaveData* progress) {
  if (!row) return;
  RowRewards rewards;
  rewards.shownLevel = row->level;
  rewards.firstType = row->firstRewardType;
  rewards.firstValue = row->firstRewardValue;
  // Types and values are parallel lists, so only complete pairs are used: three types with two
  // values give two rewards, and the third type is dropped. Reading up to the longer list would
  // run past the end of the other.
  const size_t count = std::min(row->secondRewardType.size(), row->secondRewardValue.size());
  for (size_t i = 0; i < count; ++i) rewards.second.emplace_back(row->secondRewardType[i], row->secondRewardValue[i]);
  // Makes UpdateRewardDisplay hide the third container instead of looking for rewards to put in
  // it.
  rewards.hasThirdTrack = false;
  Setup(passTypeId, level, std::move(rewards), progress);
}
// Keeps the currency rewards beside the module ids, so a slot whose module cannot be resolved
// still has a currency reward to show.
void BattlePassItemComponent::SetupBattlePassItem(const std::string& passTypeId, int32_t level,
                                                  std::shared_ptr<const ArkPassDataSO> row,
                                                  BattlePassProgressSaveData* progress) {
  if (!row) return;
  RowRewards rewards = ThreeTrackRewards(*row);
  rewards.secondModuleId = row->secondSlotModuleId;
  rewards.thirdModuleId = row->thirdSlotModuleId;
  Setup(passTypeId, level, std::move(rewards), progress);
}

// Common end of all set-up variants. The id, level and rewards are stored before UpdateDisplay,
// because every query it makes reads them. Calling it again on the same row replaces the old
// content, since the drawing step destroys the earlier slots first.
void BattlePassItemComponent::Setup(const std::string& passTypeId, int32_t level, RowRewards rewards,
                                    BattlePassProgressSaveData* progress) {
  Awake();
  (void)progress;  // read from the manager at every update
  _battlePassTypeID = passTypeId;
  _level = level;
  _rewards = std::move(rewards);
  _hasRow = true;
  UpdateDisplay();
}

// Null when there is no manager or the manager has no record for this pass id. The pointer is
// fetched afresh for each use and should not be kept in a field.
const BattlePassProgressSaveData* BattlePassItemComponent::Progress() const {
  const BattlePassManager* manager = FindManagerQuietly<BattlePassManager>();
  return manager != nullptr ? manager->GetBattlePassProgress(_battlePassTypeID) : nullptr;
}

// Full redraw, including new reward slots. UpdateInteractability comes last because it sets the
// final overlays and refreshes the slots that UpdateRewardDisplay has just made.
void BattlePassItemComponent::UpdateDisplay() {
  if (!_hasRow || Progress() == nullptr) return;
  UpdateLevelInfo();
  UpdateGaugeState();
  UpdateRewardDisplay();
  UpdateInteractability();
}

// Lighter than UpdateDisplay: the rewards of a row do not change with progress, so the slots stay
// and only their status is refreshed. The argument is ignored in favour of the manager's record.
void BattlePassItemComponent::UpdateProgress(BattlePassProgressSaveData* progress) {
  (void)progress;
  if (!_hasRow || Progress() == nullptr) return;
  UpdateLevelInfo();
  UpdateGaugeState();
  UpdateInteractability();
}

// ---- queries ----

bool BattlePassItemComponent::IsMaxLevel() const {
  BattlePassManager* manager = FindManagerQuietly<BattlePassManager>();
  // Uses >= so that a row above the pass's top level also counts as last and gets no lower gauge
  // half.
  return manager != nullptr && !_battlePassTypeID.empty() && _level >= manager->GetMaxLevel(_battlePassTypeID);
}

// Finds this row's level among the saved entries; the first match decides. A level with no entry
// counts as unclaimed, as does an unknown track index.
bool BattlePassItemComponent::IsRewardClaimed(int32_t trackIndex) const {
  const BattlePassProgressSaveData* progress = Progress();
  if (progress == nullptr) return false;
  for (const BattlePassLevelRewardSaveData& entry : progress->levelRewards) {
    if (entry.level != _level) continue;
    if (trackIndex == 0) return entry.isFirstRewardClaimed;
    if (trackIndex == 1) return entry.isSecondRewardClaimed;
    if (trackIndex == 2) return entry.isThirdRewardClaimed;
    return false;
  }
  return false;
}

// The free track is open even when no progress record exists, whereas the paid tracks need one and
// count as locked without it.
bool BattlePassItemComponent::IsTrackUnlocked(int32_t trackIndex) const {
  const BattlePassProgressSaveData* progress = Progress();
  if (trackIndex == 0) return true;
  if (progress == nullptr) return false;
  if (trackIndex == 1) return progress->isSecondTrackUnlocked;
  if (trackIndex == 2) return progress->isThirdTrackUnlocked;
  return false;
}

bool BattlePassItemComponent::CanClaimReward(int32_t trackIndex) const {
  const BattlePassManager* manager = FindManagerQuietly<BattlePassManager>();
  return manager != nullptr && manager->CanClaimReward(_battlePassTypeID, _level, trackIndex);
}

// ---- drawing ----

void BattlePassItemComponent::UpdateLevelInfo() {
  // The level pass shows the level from its table row, while `_level` remains the key for progress
  // and claims. The two numbers can differ, so they must not be swapped. Other passes show
  // `_level` itself.
  if (engine::Text* text = _levelText.Get())
    text->SetText(std::to_string(_battlePassTypeID == passes::LEVEL ? _rewards.shownLevel : _level));
}

// The upper half fills once this level is reached, the lower half only once the next one is. At
// current level 5, row 4 has both halves filled, row 5 only the upper one, and row 6 neither.
// Level 1 has no upper half and the last level no lower half, as there is no row to link to.
void BattlePassItemComponent::UpdateGaugeState() {
  const BattlePassProgressSaveData* progress = Progress();
  if (progress == nullptr) return;
  const int32_t current = progress->currentLevel;
  if (_level == 1) {
    SetGaugeState(false, false, true, current > 1, current >= 1);
  } else if (IsMaxLevel()) {
    SetGaugeState(true, current >= _level, false, false, current >= _level);
  } else {
    SetGaugeState(true, current >= _level, true, current > _level, current >= _level);
  }
}

void BattlePassItemComponent::SetGaugeState(bool topBackground, bool topFill, bool bottomBackground, bool bottomFill,
                                            bool reached) {
  ShowPassElement(_topGaugeBackground, topBackground);
  ShowPassElement(_topGaugeFill, topFill);
  ShowPassElement(_bottomGaugeBackground, bottomBackground);
  ShowPassElement(_bottomGaugeFill, bottomFill);
  // The lock and unlock pictures are swapped as a pair. If either is missing, both are left alone,
  // so the box never loses its only picture.
  if (_levelBoxLock.Get() != nullptr && _levelBoxUnLock.Get() != nullptr) {
    ShowPassElement(_levelBoxLock, !reached);
    ShowPassElement(_levelBoxUnLock, reached);
  }
}

// Rebuilds the reward part from `_rewards`. Old slots go first, or a second set-up would add new
// ones beside them.
void BattlePassItemComponent::UpdateRewardDisplay() {
  CleanupDynamicRewardItems();
  // The free reward.
  if (engine::GameObject* container = _firstRewardContainer.Get()) {
    // A free reward below 1 hides the whole container, and the icon, frame and amount are then
    // left untouched.
    container->SetActive(_rewards.firstValue >= 1);
    if (_rewards.firstValue >= 1) {
      if (engine::Text* amount = _firstRewardAmountText.Get()) amount->SetText(std::to_string(_rewards.firstValue));
      // A missing wallet or unknown currency leaves `data` null: the icon keeps its sprite and the
      // rarity frame is hidden below.
      const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
      auto data = wallet != nullptr ? wallet->GetCurrencyData(_rewards.firstType) : nullptr;
      engine::Image* icon = _firstRewardIcon.Get();
      // Without an icon image the free slot's look is left alone, rarity frame included.
      engine::Image* frame = icon != nullptr ? _firstRewardRarityBackground.Get() : nullptr;
      bool framed = false;
      if (icon != nullptr && data) {
        if (auto sprite = data->iconPath.empty() ? nullptr : LoadSpriteDirect(data->iconPath)) {
          icon->SetSprite(std::move(sprite));
          icon->SetColor(engine::Color::White());
          ResourceUtility::ApplyCurrencyIconScale(icon, data.get());
        }
        if (frame != nullptr) {
          const std::string path = ResourceUtility::GetChipRarityFramePath(data->rarity);
          if (auto sprite = path.empty() ? nullptr : LoadSpriteDirect(path)) {
            frame->SetSprite(std::move(sprite));
            frame->gameObject()->SetActive(true);
            framed = true;
          }
        }
      }
      // Reached when the currency, the frame path or the frame sprite is missing. Hiding the frame
      // keeps a row that is set up again from showing the rarity of its previous reward.
      if (frame != nullptr && !framed) frame->gameObject()->SetActive(false);
      RewardCells::NameTile(icon, _rewards.firstType);
      ShowPassElement(_firstRewardClaimedOverlay, IsRewardClaimed(0));
    }
  }
  // Tracks 1 and 2.
  const ArkPassLink* ark = ArkPassLink::Current();
  // Yields null for a zero id, when there is no current Ark link, or when the link does not know
  // the module. Each of these cases falls back to the currency rewards.
  const auto moduleOf = [&](int32_t moduleId) -> std::shared_ptr<const ArkModuleDataSO> {
    return moduleId > 0 && ark != nullptr ? ark->GetModuleData(moduleId) : nullptr;
  };
  if (auto module = moduleOf(_rewards.secondModuleId)) {
    CreateModuleReward(1, _secondRewardContainer.Get(), std::move(module));
  } else {
    CreateDynamicRewards(1, _secondRewardContainer.Get(), _rewards.second);
  }
  if (!_rewards.hasThirdTrack) {
    ShowPassElement(_thirdRewardContainer, false);
  } else if (auto module = moduleOf(_rewards.thirdModuleId)) {
    CreateModuleReward(2, _thirdRewardContainer.Get(), std::move(module));
  } else {
    CreateDynamicRewards(2, _thirdRewardContainer.Get(), _rewards.third);
  }
}

// Makes one slot per reward with a positive amount. An empty list hides the container, while a
// missing container or template ends the call without any change.
void BattlePassItemComponent::CreateDynamicRewards(int32_t track, engine::GameObject* container,
                                                   const std::vector<std::pair<ECurrencyType, int32_t>>& rewards) {
  if (container == nullptr || !_rewardItemTemplate) return;
  if (rewards.empty()) {
    container->SetActive(false);
    return;
  }
  container->SetActive(true);
  auto& slots = _rewardItems[track];
  for (size_t i = 0; i < rewards.size(); ++i) {
    // Skipped rewards keep their place in the numbering, because the slot is given the table index
    // `i` and not a running count: amounts 100, 0, 5 give slots with indexes 0 and 2.
    if (rewards[i].second <= 0) continue;
    engine::GameObject* entry = engine::Object::Instantiate(*_rewardItemTemplate, container->transform());
    auto* slot = entry != nullptr ? entry->GetComponent<RewardItemComponent>() : nullptr;
    if (slot == nullptr) {
      RLog::LogError("[BattlePassItemComponent] RewardItemComponent를 찾을 수 없습니다");
      // A copy without the slot component could not be filled or tracked, so it is removed at once
      // and the loop goes on with the next reward.
      if (entry != nullptr) engine::Object::Destroy(entry);
      continue;
    }
    slot->SetupRewardItem(_battlePassTypeID, _level, track, static_cast<int32_t>(i), rewards[i].first, rewards[i].second);
    ListenToSlot(*slot);
    // A new slot is given the current claim state right away, since it was not there for any
    // earlier progress update.
    if (const BattlePassProgressSaveData* progress = Progress()) slot->UpdateRewardStatus(*progress);
    slots.emplace_back(slot);
  }
}

// Must be called once per new slot; a second call would add the same listeners again and pass on
// each tap twice.
void BattlePassItemComponent::ListenToSlot(RewardItemComponent& slot) {
  slot.OnRewardItemClicked.Add(this, [this](ECurrencyType type, int32_t amount) { OnRewardItemClicked.Invoke(type, amount); });
  slot.OnRewardClaimed.Add(this, [this](const std::string&, int32_t, int32_t, int32_t, const BattlePassRewardClaimResult&) {
    UpdateDynamicRewardItemsStatus();
    UpdateInteractability();
  });
}

// Module counterpart of CreateDynamicRewards: always a single slot with reward index 0 and amount
// 1.
void BattlePassItemComponent::CreateModuleReward(int32_t track, engine::GameObject* container,
                                                 std::shared_ptr<const ArkModuleDataSO> module) {
  if (container == nullptr || !_rewardItemTemplate || !module) {
    RLog::LogError(std::string("[BattlePassItemComponent] 모듈 보상 슬롯을 만들 수 없습니다 - container: ") +
                   (container != nullptr ? container->name() : "null") +
                   ", template: " + (_rewardItemTemplate ? "set" : "null") + ", modules: " + (module ? "1" : "0"));
    return;
  }
  container->SetActive(true);
  engine::GameObject* entry = engine::Object::Instantiate(*_rewardItemTemplate, container->transform());
  auto* slot = entry != nullptr ? entry->GetComponent<RewardItemComponent>() : nullptr;
  if (slot == nullptr) {
    if (entry != nullptr) engine::Object::Destroy(entry);
    return;
  }
  slot->SetupRewardItem(_battlePassTypeID, _level, track, 0, std::move(module), 1);
  ListenToSlot(*slot);
  if (const BattlePassProgressSaveData* progress = Progress()) slot->UpdateRewardStatus(*progress);
  _rewardItems[track].emplace_back(slot);
}

// Slots already gone are skipped through the null check. The map is cleared too, so later status
// updates find no stale entries.
void BattlePassItemComponent::CleanupDynamicRewardItems() {
  for (auto& [track, slots] : _rewardItems) {
    for (auto& slot : slots) {
      if (RewardItemComponent* item = slot.Get()) engine::Object::Destroy(item->gameObject());
    }
  }
  _rewardItems.clear();
}

// Sets the marks that depend on progress. With the pass at level 5, row 7 gets the not-reached
// overlay and no claimable mark; row 5 shows the claimable mark until its free reward is claimed,
// then the claimed one. The two marks are never shown together.
void BattlePassItemComponent::UpdateInteractability() {
  const BattlePassProgressSaveData* progress = Progress();
  if (progress == nullptr) return;
  ShowPassElement(_levelNotReachedOverlay, progress->currentLevel < _level);
  const bool claimable = progress->currentLevel >= _level && CanClaimReward(0);
  const bool claimed = IsRewardClaimed(0);
  ShowPassElement(_firstRewardClaimableOverlay, claimable && !claimed);
  ShowPassElement(_firstRewardClaimedOverlay, claimed);
  UpdateDynamicRewardItemsStatus();
}

void BattlePassItemComponent::UpdateDynamicRewardItemsStatus() {
  const BattlePassProgressSaveData* progress = Progress();
  if (progress == nullptr) return;
  for (auto& [track, slots] : _rewardItems) {
    for (auto& slot : slots) {
      if (RewardItemComponent* item = slot.Get()) item->UpdateRewardStatus(*progress);
    }
  }
}

// ---- taps ----

void BattlePassItemComponent::OnRewardButtonClicked(int32_t trackIndex) {
  if (trackIndex != 0) return;
  BattlePassManager* manager = FindManagerQuietly<BattlePassManager>();
  if (manager == nullptr) return;
  // Covers an already claimed reward as well as a level not yet reached: the tap then shows what
  // the reward is.
  if (!manager->CanClaimReward(_battlePassTypeID, _level, 0)) {
    ShowItemDetail(0);
    return;
  }
  const std::optional<BattlePassRewardClaimResult> result = manager->ClaimBattlePassReward(_battlePassTypeID, _level, 0, true);
  // A refused claim or one that granted nothing opens no popup.
  if (!result || !result->HasRewards()) return;
  BattlePassRewardPopup::Show(*result, "battlepass_reward_title", true);
}

// Listeners are told before the popup opens. A row that was never set up reports currency value 0
// with amount 0.
void BattlePassItemComponent::ShowItemDetail(int32_t trackIndex) {
  if (trackIndex != 0) return;
  const ECurrencyType type = _hasRow ? _rewards.firstType : static_cast<ECurrencyType>(0);
  const int32_t amount = _hasRow ? _rewards.firstValue : 0;
  OnRewardItemClicked.Invoke(type, amount);
  BattlePassRewardPopup::ShowItemDetail(type, amount);
}

}  // namespace game
