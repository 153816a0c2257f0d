/*
 * Runs one reward cell of a pass track, from drawing the reward to claiming it. Awake wires the
 * button and finds the currency and resource managers, a SetupRewardItem overload stores the
 * reward, finds the pass manager and draws, and UpdateRewardStatus sets the covers from the pass
 * progress. Until a setup call has found the pass manager, status updates and taps do nothing. A
 * set _moduleData marks an Ark module reward and takes precedence over the currency type when
 * drawing and when showing details. The show and claim animations share _animation, so starting
 * one kills the other.
 */
#include "game/ui/widgets/items/RewardItemComponent.h"
#include "game/ui/widgets/items/RewardCells.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ui/BattlePassRewardPopup.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/modes/ark/ui/modules/ArkModuleDetailPopup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

namespace {

void ShowPassMark(const engine::Ref<engine::GameObject>& mark, bool shown) {
  if (engine::GameObject* object = mark.Get()) object->SetActive(shown);
}

bool PassMarkShown(const engine::Ref<engine::GameObject>& mark) {
  const engine::GameObject* object = mark.Get();
  return object != nullptr && object->activeSelf();
}

// The first entry with the matching level decides; a level without an entry counts as unclaimed,
// as does a track outside 0 to 2.
bool PassSlotClaimed(const BattlePassProgressSaveData& progress, int32_t level, int32_t track) {
  for (const BattlePassLevelRewardSaveData& entry : progress.levelRewards) {
    if (entry.level != level) continue;
    switch (track) {
      case 0: return entry.isFirstRewardClaimed;
      case 1: return entry.isSecondRewardClaimed;
      case 2: return entry.isThirdRewardClaimed;
      default: return false;
    }
  }
  return false;
}

bool PassTrackUnlocked(const BattlePassProgressSaveData& progress, int32_t track) {
  switch (track) {
    case 0: return true;
    case 1: return progress.isSecondTrackUnlocked;
    case 2: return progress.isThirdTrackUnlocked;
    // An unknown track counts as locked, so it can never show the claimable cover.
    default: return false;
  }
}

}  // namespace

void RewardItemComponent::Awake() {
  // A second run would add the click handler again, and one tap would then be handled twice.
  if (_wired) return;
  _wired = true;
  if (engine::Button* button = _rewardButton.Get()) button->onClick.Add(this, [this] { OnClicked(); });
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _resourceManager = FindManagerQuietly<ResourceManager>();
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
  // The covers start hidden and stay so until UpdateRewardStatus has progress to show.
  for (const auto* mark : {&_claimableOverlay, &_claimedOverlay, &_lockedOverlay, &_unavailableOverlay}) ShowPassMark(*mark, false);
}

void RewardItemComponent::OnDestroy() {
  // Clears the button's whole listener list, including a handler the owner may have put there.
  if (engine::Button* button = _rewardButton.Get()) button->onClick.Clear();
  // The sequence targets this cell's transform and canvas group, so it must not outlive them.
  if (_animation) _animation->Kill();
  OnRewardItemClicked.Clear();
  OnRewardClaimed.Clear();
}

void RewardItemComponent::SetupRewardItem(const std::string& battlePassTypeID, int32_t level, int32_t trackIndex,
                                          int32_t rewardIndex, ECurrencyType rewardType, int32_t rewardValue) {
  _battlePassTypeID = battlePassTypeID;
  _level = level;
  _trackIndex = trackIndex;
  _rewardIndex = rewardIndex;
  _rewardType = rewardType;
  _rewardValue = rewardValue;
  // A cell that showed a module before would otherwise keep drawing it and opening its popup,
  // because _moduleData is tested before the currency type.
  _moduleData.reset();
  _battlePassManager = FindManagerQuietly<BattlePassManager>();
  Draw();
}

void RewardItemComponent::SetupRewardItem(const std::string& battlePassTypeID, int32_t level, int32_t trackIndex,
                                          int32_t rewardIndex, std::shared_ptr<const ArkModuleDataSO> moduleData,
                                          int32_t rewardValue) {
  _battlePassTypeID = battlePassTypeID;
  _level = level;
  _trackIndex = trackIndex;
  _rewardIndex = rewardIndex;
  // A module has no currency of its own; the placeholder type keeps a previous currency from
  // lingering in the cell.
  _rewardType = MODULE_REWARD_TYPE;
  _rewardValue = rewardValue;
  _moduleData = std::move(moduleData);
  _battlePassManager = FindManagerQuietly<BattlePassManager>();
  Draw();
}

std::shared_ptr<const CurrencyDataSO> RewardItemComponent::GetCurrencyData(ECurrencyType type) const {
  return _currencyManager != nullptr ? _currencyManager->GetCurrencyData(type) : nullptr;
}

std::shared_ptr<const engine::Sprite> RewardItemComponent::LoadSprite(const std::string& path) const {
  // The resource manager is looked up once, in Awake; a cell that found none loads its sprites
  // directly.
  if (_resourceManager != nullptr) return _resourceManager->LoadResource<engine::Sprite>(path);
  return LoadSpriteDirect(path);
}

void RewardItemComponent::Draw() {
  DrawIcon();
  if (engine::Text* text = _rewardAmountText.Get()) text->SetText(TextUtility::FormatCurrency(_rewardValue));
}

void RewardItemComponent::DrawIcon() {
  engine::Image* icon = _rewardIcon.Get();
  if (icon == nullptr) return;
  // The name is set before any sprite is loaded, so it appears even when the artwork is missing.
  RewardCells::NameTile(icon, _moduleData ? MODULE_REWARD_TYPE : _rewardType);
  if (_moduleData) {
    if (auto sprite = LoadSprite(engine::Format(MODULE_SPRITE_FORMAT, _moduleData->moduleId))) {
      icon->SetSprite(std::move(sprite));
      icon->SetColor(engine::Color::White());
    }
    return;
  }
  const std::shared_ptr<const CurrencyDataSO> row = GetCurrencyData(_rewardType);
  // The shared currency icon is preferred, and the record's own path is tried when that gives
  // nothing. If both fail, the image stays as it is.
  std::shared_ptr<const engine::Sprite> sprite = ResourceUtility::GetCurrencyIcon(_rewardType);
  if (!sprite && row && !row->iconPath.empty()) sprite = LoadSprite(row->iconPath);
  if (sprite) {
    icon->SetSprite(std::move(sprite));
    icon->SetColor(engine::Color::White());
    ResourceUtility::ApplyCurrencyIconScale(icon, row.get());
  }
  engine::Image* frame = _itemRarityBackground.Get();
  if (frame == nullptr || !row) return;
  if (auto frameSprite = LoadSprite(ResourceUtility::GetChipRarityFramePath(row->rarity))) {
    frame->SetSprite(std::move(frameSprite));
    frame->SetType(engine::Image::Type::Sliced);  // its rim as thin as the art draws it, whatever the slot's size
    frame->SetColor(engine::Color::White());
    frame->gameObject()->SetActive(true);
  } else {
    // Hiding the frame avoids showing the rarity of an earlier reward; the branch above switches
    // it back on when a sprite loads.
    frame->gameObject()->SetActive(false);
  }
}

// Derives the four covers from the progress passed in, without asking the manager. For a level 5
// reward on a locked, unclaimed second track, a pass at level 7 shows just the locked cover, while
// one at level 3 shows locked and unavailable together.
void RewardItemComponent::UpdateRewardStatus(const BattlePassProgressSaveData& progress) {
  if (_battlePassManager == nullptr) return;
  // Being exactly on the reward's level already counts as reached.
  const bool reached = progress.currentLevel >= _level;
  const bool open = PassTrackUnlocked(progress, _trackIndex);
  const bool claimed = PassSlotClaimed(progress, _level, _trackIndex);
  ShowPassMark(_claimableOverlay, reached && open && !claimed);
  ShowPassMark(_claimedOverlay, claimed);
  ShowPassMark(_lockedOverlay, !open);
  ShowPassMark(_unavailableOverlay, !reached && !claimed);
}

bool RewardItemComponent::IsClaimableShown() const { return PassMarkShown(_claimableOverlay); }
bool RewardItemComponent::IsClaimedShown() const { return PassMarkShown(_claimedOverlay); }

bool RewardItemComponent::CanClaimReward() const {
  // The answer comes from the pass manager and not from the covers, so a tap is judged correctly
  // even if the covers have not been refreshed since the last change.
  return _battlePassManager != nullptr && _battlePassManager->CanClaimReward(_battlePassTypeID, _level, _trackIndex);
}

void RewardItemComponent::OnClicked() {
  if (_battlePassManager == nullptr) return;
  if (!CanClaimReward()) {
    ShowRewardDetail();
    return;
  }
  // Claiming and the event below both run code outside this class that may destroy the cell. The
  // reference turns empty in that case, and it is tested after each of the two before any member
  // is used again.
  engine::Ref<RewardItemComponent> self(this);
  std::optional<BattlePassRewardClaimResult> result =
      _battlePassManager->ClaimBattlePassReward(_battlePassTypeID, _level, _trackIndex, true);
  if (!self || !result || !result->HasRewards()) return;
  const BattlePassRewardClaimResult granted = *result;
  OnRewardClaimed.Invoke(_battlePassTypeID, _level, _trackIndex, _rewardIndex, granted);
  if (!self) return;
  PlayClaimAnimation();
  BattlePassRewardPopup::Show(granted, "battlepass_reward_title", false);
}

void RewardItemComponent::ShowRewardDetail() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (_moduleData) {
    if (ui != nullptr) ui->Show<ArkModuleDetailPopup>({_moduleData});
    return;
  }
  // Listeners are told before the managers are checked, so they hear of the tap even when no popup
  // can be opened.
  OnRewardItemClicked.Invoke(_rewardType, _rewardValue);
  if (ui == nullptr || _currencyManager == nullptr) return;
  const UIParams params{_rewardType, _rewardValue};
  if (CurrencyManager::IsSkinBoxType(_rewardType))
    ui->Show<SkinBoxDetailPopupUI>(params);
  else
    ui->Show<ItemDetailPopupUI>(params);
}

void RewardItemComponent::PlayShowAnimation(float delay) {
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) return;
  if (_animation) _animation->Kill();
  // Alpha and scale drop to zero at once, not as part of the sequence, so the cell is already
  // invisible during the delay.
  group->SetAlpha(0.0f);
  transform()->SetLocalScale({0.0f, 0.0f});
  _animation = engine::Tweens::Sequence();
  _animation->AppendInterval(delay);
  _animation->Append(engine::Tweens::Fade(group, 1.0f, 0.3f));
  // Joined to the fade, so both run together: with a delay of 0.5 the cell is complete at 0.8
  // seconds. OutBack makes the scale overshoot 1 slightly before it settles.
  _animation->Join(engine::Tweens::Scale(transform(), 1.0f, 0.3f)->SetEase(engine::Ease::OutBack));
  _animation->SetUpdate(engine::TweenTime::Unscaled);
}

// Grows the cell to 1.1 and back over 0.4 seconds while its alpha blinks. Both end at 1, so a show
// animation cut off halfway still leaves the cell at full size and opacity.
void RewardItemComponent::PlayClaimAnimation() {
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) return;
  if (_animation) _animation->Kill();
  _animation = engine::Tweens::Sequence();
  _animation->Append(engine::Tweens::Scale(transform(), 1.1f, 0.2f));
  _animation->Append(engine::Tweens::Scale(transform(), 1.0f, 0.2f));
  const float returnStart = 0.2f;
  // Four fades of 0.1 seconds start at 0.2, 0.3, 0.4 and 0.5, going to 0.7, 1, 0.7 and 1. The
  // blinking begins as the cell starts to shrink and ends at 0.6, after the scaling is done.
  for (int32_t leg = 0; leg < 4; ++leg)
    _animation->Insert(returnStart + 0.1f * static_cast<float>(leg),
                       engine::Tweens::Fade(group, leg % 2 == 0 ? 0.7f : 1.0f, 0.1f));
  _animation->SetUpdate(engine::TweenTime::Unscaled);
}

}  // namespace game
