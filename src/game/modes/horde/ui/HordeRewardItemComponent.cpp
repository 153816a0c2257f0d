/*
 * Fills one horde milestone cell and keeps its look in step with the stage's progress. Setup
 * stores the reward's data, draws it once, then works out the state, which in turn drives the
 * overlays and the track marker. The state is a cached result: it changes only when the state
 * update runs, and taps are judged by the cached value. After progress changes or a claim, someone
 * has to call that update again, since a tap on a claimable cell only raises an event.
 */
#include "game/modes/horde/ui/HordeRewardItemComponent.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/horde/ui/HordeScreenHelpers.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

namespace {

bool HordeHolds(const std::vector<int32_t>& indices, int32_t index) {
  return std::find(indices.begin(), indices.end(), index) != indices.end();
}

}  // namespace

void HordeRewardItemComponent::Awake() {
  // The listener is registered under this component as its owner, which is the key OnDestroy uses
  // to take it off again. The lambda holds a raw pointer, so it must not outlive the component.
  if (engine::Button* button = _touchButton.Get()) button->onClick.Add(this, [this] { OnTouchButtonClicked(); });
}

void HordeRewardItemComponent::OnDestroy() {
  if (engine::Button* button = _touchButton.Get()) button->onClick.RemoveAll(this);
}

void HordeRewardItemComponent::SetupRewardItem(int32_t stageID, int32_t rewardIndex, ECurrencyType rewardType,
                                               int32_t rewardAmount, int32_t requiredLevel) {
  _stageID = stageID;
  _rewardIndex = rewardIndex;
  _rewardType = rewardType;
  _rewardAmount = rewardAmount;
  _requiredLevel = requiredLevel;
  // Both updates read the fields stored above, so those assignments have to come first.
  UpdateRewardDisplay();
  UpdateRewardState();
}

// Each part is drawn on its own: a missing currency row or picture skips the icon or frame, while
// the amount and level are still written.
void HordeRewardItemComponent::UpdateRewardDisplay() {
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  const std::shared_ptr<const CurrencyDataSO> currency = wallet != nullptr ? wallet->GetCurrencyData(_rewardType) : nullptr;
  if (engine::Image* icon = _rewardIconImage.Get(); icon != nullptr && currency && !currency->iconPath.empty()) {
    if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) {
      std::shared_ptr<const engine::Sprite> sprite;
      try {
        sprite = resources->LoadResource<engine::Sprite>(currency->iconPath);
      } catch (...) {
        // A load that throws is treated like a missing picture, so the rest of the cell is still
        // filled in.
        sprite = nullptr;
      }
      if (sprite) {
        icon->SetSprite(sprite);
        // The cell template starts the icon fully transparent; without this the loaded sprite
        // would stay invisible.
        icon->SetColor(engine::Color::White());
        ResourceUtility::ApplyCurrencyIconScale(icon, currency.get());
      }
    }
  }
  if (engine::Image* frame = _rewardFrameImage.Get(); frame != nullptr && currency) {
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(currency->rarity))) {
      frame->SetSprite(std::move(sprite));
      frame->SetColor(engine::Color::White());
    }
  }
  if (engine::Text* amount = _rewardAmountText.Get()) amount->SetText(std::to_string(_rewardAmount));
  // The tile names the reward in its grade's colour over the amount.
  if (ItemDisplayComponent* tile = _rewardTile.Get()) tile->SetupItem(_rewardType, _rewardAmount, currency);
  if (engine::Text* level = _requiredLevelText.Get())
    level->SetText(_rewardIndex == HordeDungeonManager::CLEAR_REWARD_INDEX ? CLEAR_LABEL_TEXT
                                                                          : std::to_string(_requiredLevel));
}

void HordeRewardItemComponent::UpdateRewardState() {
  HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  // Without the manager the previous state and overlays stay as they are.
  if (horde == nullptr) return;
  const HordeDungeonProgress progress = horde->GetDungeonProgress(_stageID);
  // Claimed is tested first, because a claimed milestone normally also meets its level and would
  // otherwise show as claimable again.
  if (HordeHolds(progress.claimedRewardIndices, _rewardIndex)) {
    _currentState = RewardState::Claimed;
  } else {
    // The clear reward depends on completion and ignores the required level. For the others the
    // level itself counts: with a required level of 20, a best of 20 is Available and 19 is
    // Unavailable.
    const bool reached = _rewardIndex == HordeDungeonManager::CLEAR_REWARD_INDEX
                             ? progress.isCompleted
                             : progress.maxReachedLevel >= _requiredLevel;
    _currentState = reached ? RewardState::Available : RewardState::Unavailable;
  }
  UpdateOverlays();
}

// Works out the following milestone's state from the progress data, as a cell holds no reference
// to its neighbour. The tests mirror UpdateRewardState, so a change to one belongs in both.
HordeRewardItemComponent::RewardState HordeRewardItemComponent::GetNextRewardState() const {
  HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  const int32_t next = _rewardIndex + 1;
  // The clear reward is the last index, so nothing follows it.
  if (horde == nullptr || next > HordeDungeonManager::CLEAR_REWARD_INDEX) return RewardState::Unavailable;
  const HordeDungeonProgress progress = horde->GetDungeonProgress(_stageID);
  if (HordeHolds(progress.claimedRewardIndices, next)) return RewardState::Claimed;
  if (next == HordeDungeonManager::CLEAR_REWARD_INDEX)
    return progress.isCompleted ? RewardState::Available : RewardState::Unavailable;
  return progress.maxReachedLevel >= HordeDungeonManager::GetRequiredLevelForReward(next) ? RewardState::Available
                                                                                          : RewardState::Unavailable;
}

void HordeRewardItemComponent::UpdateOverlays() {
  // The state equals exactly one of the three values, so one overlay is shown and the other two
  // are hidden.
  horde_ui::ShowObject(_unavailableOverlay, _currentState == RewardState::Unavailable);
  horde_ui::ShowObject(_availableOverlay, _currentState == RewardState::Available);
  horde_ui::ShowObject(_claimedOverlay, _currentState == RewardState::Claimed);
  if (_rewardIndex == HordeDungeonManager::CLEAR_REWARD_INDEX) {
    horde_ui::ShowObject(_nextRewardActive, false);
    horde_ui::ShowObject(_nextRewardInactive, false);
    return;
  }
  // Claimed counts as reached too, so the track stays lit after the next reward has been
  // collected.
  const bool reached = GetNextRewardState() != RewardState::Unavailable;
  horde_ui::ShowObject(_nextRewardActive, reached);
  horde_ui::ShowObject(_nextRewardInactive, !reached);
}

void HordeRewardItemComponent::OnTouchButtonClicked() {
  if (_currentState == RewardState::Available) {
    OnRewardClicked.Invoke(this);
    return;
  }
  // The detail of the reward itself: its type with the amount this milestone gives.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ItemDetailPopupUI>({_rewardType, _rewardAmount});
}

}  // namespace game
