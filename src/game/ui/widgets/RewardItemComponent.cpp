/*
 * Shows one reward slot of a pass and handles its click. SetupRewardItem stores which slot it is
 * and draws the amount and icon; UpdateRewardStatus then sets the marks from the saved progress. A
 * click asks the pass manager afresh instead of reading the marks: a claimable slot is claimed and
 * its result announced, any other currency slot opens its detail.
 */
#include "game/ui/widgets/RewardItemComponent.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ui/BattlePassRewardPopup.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

namespace {

void ShowPassMark(const engine::Ref<engine::GameObject>& mark, bool shown) {
  if (engine::GameObject* object = mark.Get()) object->SetActive(shown);
}

bool PassMarkShown(const engine::Ref<engine::GameObject>& mark) {
  // Reads the mark's own switch, so it can be true while a parent is hidden.
  const engine::GameObject* object = mark.Get();
  return object != nullptr && object->activeSelf();
}

// The first entry for the level decides, and a level without an entry counts as unclaimed. Tracks
// 1 and 2 read the second and third flags; any other value reads the first.
bool PassSlotClaimed(const BattlePassProgressSaveData& progress, int32_t level, int32_t track) {
  for (const BattlePassLevelRewardSaveData& entry : progress.levelRewards) {
    if (entry.level != level) continue;
    return track == 1 ? entry.isSecondRewardClaimed : track == 2 ? entry.isThirdRewardClaimed : entry.isFirstRewardClaimed;
  }
  return false;
}

}  // namespace

void RewardItemComponent::Awake() {
  if (_wired) return;
  _wired = true;
  if (engine::Button* button = _button.Get()) button->onClick.Add(this, [this] { OnClicked(); });
}

void RewardItemComponent::OnDestroy() {
  // The click handler captures `this`, so it must be gone from the button before the component is.
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
  OnRewardItemClicked.Clear();
  OnRewardClaimed.Clear();
}

void RewardItemComponent::SetupRewardItem(const std::string& passTypeId, int32_t level, int32_t track,
                                          int32_t rewardIndex, ECurrencyType type, int32_t amount) {
  _passTypeId = passTypeId;
  _level = level;
  _track = track;
  _rewardIndex = rewardIndex;
  _type = type;
  _amount = amount;
  _module.reset();
  Draw();
}

void RewardItemComponent::SetupRewardItem(const std::string& passTypeId, int32_t level, int32_t track,
                                          int32_t rewardIndex, std::shared_ptr<const ArkModuleDataSO> module,
                                          int32_t count) {
  // With type None, Draw writes the count but leaves the icon alone. `_module` has to be set after
  // this call, which resets it.
  SetupRewardItem(passTypeId, level, track, rewardIndex, ECurrencyType::None, count);
  _module = std::move(module);
}

void RewardItemComponent::Draw() {
  if (engine::Text* text = _amountText.Get()) text->SetText(std::to_string(_amount));
  engine::Image* icon = _icon.Get();
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // The amount is already written by now; without a wallet, data or sprite the icon simply stays
  // as it was.
  if (icon == nullptr || wallet == nullptr || _type == ECurrencyType::None) return;
  auto data = wallet->GetCurrencyData(_type);
  if (!data || data->iconPath.empty()) return;
  if (auto sprite = LoadSpriteDirect(data->iconPath)) {
    icon->SetSprite(std::move(sprite));
    icon->SetColor(engine::Color::White());
    ResourceUtility::ApplyCurrencyIconScale(icon, data.get());
  }
}

// The marks are set independently, so two can show together: at level 3, a slot of level 5 on a
// locked track shows both locked and unavailable. Once claimed, a slot shows neither claimable nor
// unavailable.
void RewardItemComponent::UpdateRewardStatus(const BattlePassProgressSaveData& progress) {
  const bool reached = progress.currentLevel >= _level;
  const bool open = _track == 1 ? progress.isSecondTrackUnlocked : _track == 2 ? progress.isThirdTrackUnlocked : true;
  const bool claimed = PassSlotClaimed(progress, _level, _track);
  ShowPassMark(_claimableMark, reached && open && !claimed);
  ShowPassMark(_claimedMark, claimed);
  ShowPassMark(_lockedMark, !open);
  ShowPassMark(_unavailableMark, !reached && !claimed);
}

bool RewardItemComponent::IsClaimableShown() const { return PassMarkShown(_claimableMark); }
bool RewardItemComponent::IsClaimedShown() const { return PassMarkShown(_claimedMark); }

void RewardItemComponent::OnClicked() {
  BattlePassManager* manager = FindManagerQuietly<BattlePassManager>();
  if (manager != nullptr && manager->CanClaimReward(_passTypeId, _level, _track)) {
    // The claim may destroy this component, so a reference is taken first and checked before a
    // member is touched again.
    engine::Ref<RewardItemComponent> self(this);
    std::optional<BattlePassRewardClaimResult> result = manager->ClaimBattlePassReward(_passTypeId, _level, _track, true);
    if (self.Get() == nullptr) return;
    // A local copy, with an empty result turned into a default one, so the popup below needs no
    // member after the listeners have run.
    const BattlePassRewardClaimResult granted = result.value_or(BattlePassRewardClaimResult{});
    OnRewardClaimed.Invoke(_passTypeId, _level, _track, _rewardIndex, granted);
    BattlePassRewardPopup::Show(granted, "battlepass_reward_title", true);
    return;
  }
  // Tested only after the claim, so a module slot can still be claimed by a click; otherwise it
  // has no currency type to show a detail for.
  if (_module) return;
  OnRewardItemClicked.Invoke(_type, _amount);
  BattlePassRewardPopup::ShowItemDetail(_type, _amount);
}

}  // namespace game
