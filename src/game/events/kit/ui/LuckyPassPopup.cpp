#include "game/events/kit/ui/LuckyPassPopup.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/events/kit/LuckyEventServices.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/RewardClaimPopupUI.h"

namespace game {

namespace {

void LuckyPassShowRewards(const LuckyPassService::RewardMap& rewards) {
  if (rewards.empty()) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (auto* popup = ui != nullptr ? ui->Show<RewardClaimPopupUI>() : nullptr)
    popup->ShowAlreadyClaimedRewards(RewardMap(rewards), LocalizationManager::GetLocalizedText("reward_obtained"));
}

EventPass::Reward LuckyPassTrack(const EventPass::Row& row, size_t track) {
  return track < row.tracks.size() ? row.tracks[track] : EventPass::Reward{};
}

}  // namespace

// ---------------------------------------------------------------- a row

void LuckyRollPassItemUI::Setup(LuckyEventManager* manager, const EventPass::Row& row) {
  _manager = manager;
  _row = row;
  if (_levelText) _levelText->SetText(std::to_string(row.level));
  if (_firstRewardAmountText) _firstRewardAmountText->SetText("x" + std::to_string(LuckyPassTrack(row, 0).amount));
  if (_secondRewardAmountText) _secondRewardAmountText->SetText("x" + std::to_string(LuckyPassTrack(row, 1).amount));
  if (_firstRewardButton) {
    _firstRewardButton->onClick.Clear();
    _firstRewardButton->onClick.Add(this, [this] { TryClaim(false); });
  }
  if (_secondRewardButton) {
    _secondRewardButton->onClick.Clear();
    _secondRewardButton->onClick.Add(this, [this] { TryClaim(true); });
  }
  RefreshState();
}

void LuckyRollPassItemUI::RefreshState() {
  LuckyPassService* pass = _manager != nullptr ? _manager->PassService() : nullptr;
  if (pass == nullptr) return;
  bool freeClaimed = false, premiumClaimed = false;
  pass->TryGetClaimState(_row.level, freeClaimed, premiumClaimed);
  if (_firstRewardButton) _firstRewardButton->SetInteractable(pass->CanClaimReward(_row.level, false));
  if (_firstRewardClaimedOverlay) _firstRewardClaimedOverlay->SetActive(freeClaimed);
  if (_secondRewardButton) _secondRewardButton->SetInteractable(pass->CanClaimReward(_row.level, true));
  if (_secondRewardClaimedOverlay) _secondRewardClaimedOverlay->SetActive(premiumClaimed);
  if (_secondRewardLockedOverlay) _secondRewardLockedOverlay->SetActive(!pass->IsPremiumUnlocked());
}

bool LuckyRollPassItemUI::TryClaim(bool isPremium) {
  LuckyPassService* pass = _manager != nullptr ? _manager->PassService() : nullptr;
  if (pass == nullptr || !pass->CanClaimReward(_row.level, isPremium)) return false;
  engine::Ref<LuckyRollPassItemUI> self(this);
  LuckyPassService::RewardMap rewards;
  if (!pass->TryClaimReward(_row.level, isPremium, rewards)) return false;
  if (self) RefreshState();
  LuckyPassShowRewards(rewards);
  return true;
}

// ---------------------------------------------------------------- the popup

LuckyEventManager* LuckyPassPopup::Manager() const {
  if (Kind() == EEventType::LuckyMinion) return FindManagerQuietly<LuckyMinionManager>();
  return FindManagerQuietly<LuckyRollManager>();
}

void LuckyPassPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (const auto* button : {&_closeButton, &_backgroundCloseButton})
    if (*button) (*button)->onClick.Add(this, [this] { OnClickClose(); });
  if (_claimAllButton) _claimAllButton->onClick.Add(this, [this] { OnClickClaimAll(); });
}

void LuckyPassPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  LuckyEventManager* manager = Manager();
  if (manager == nullptr || !manager->IsInitializedManager()) return;
  BuildList();
  RefreshAll();
  if (_claimAllButton) {
    RedDotComponent* badge = _claimAllButton->gameObject()->GetComponent<RedDotComponent>();
    if (badge == nullptr) badge = _claimAllButton->gameObject()->AddComponent<RedDotComponent>();
    badge->SetNodeID(std::string("Lobby.Event.") + manager->Policy().name + ".Pass");
  }
  Unsubscribe();
  if (LuckyPassService* pass = manager->PassService()) {
    _subscribed = pass;
    pass->OnXPChanged.Add(this, [this](int32_t, int32_t) { RefreshAll(); });
    pass->OnLevelUp.Add(this, [this](int32_t) { RefreshAll(); });
    pass->OnRewardClaimed.Add(this, [this](int32_t, bool) { RefreshAll(); });
  }
}

void LuckyPassPopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  Unsubscribe();
}

void LuckyPassPopup::Unsubscribe() {
  if (_subscribed != nullptr) {
    _subscribed->OnXPChanged.RemoveAll(this);
    _subscribed->OnLevelUp.RemoveAll(this);
    _subscribed->OnRewardClaimed.RemoveAll(this);
  }
  _subscribed = nullptr;
}

void LuckyPassPopup::BuildList() {
  if (_contentRoot) {
    for (int32_t i = _contentRoot->childCount() - 1; i >= 0; --i)
      if (engine::Transform* child = _contentRoot->GetChild(i)) engine::Object::Destroy(child->gameObject());
  }
  _items.clear();
  LuckyEventManager* manager = Manager();
  LuckyPassService* pass = manager != nullptr ? manager->PassService() : nullptr;
  if (!_contentRoot || _itemPrefab == nullptr || pass == nullptr) return;
  for (const EventPass::Row& row : pass->GetPassData()) {
    engine::GameObject* created = engine::Object::Instantiate(*_itemPrefab, _contentRoot.Get());
    auto* item = created != nullptr ? created->GetComponent<LuckyRollPassItemUI>() : nullptr;
    if (item == nullptr) {
      RLog::LogError("[LuckyRollPassPopup] LuckyRollPassItemUI missing on prefab");
      if (created != nullptr) engine::Object::Destroy(created);
      continue;
    }
    created->SetName("LuckyRollPassItemUI_" + std::to_string(row.level));
    item->Setup(manager, row);
    _items.emplace_back(item);
  }
}

void LuckyPassPopup::RefreshAll() {
  LuckyEventManager* manager = Manager();
  LuckyPassService* pass = manager != nullptr ? manager->PassService() : nullptr;
  if (pass == nullptr) return;
  const LuckyPassProgress progress = pass->GetProgress();
  const int32_t maxLevel = pass->GetMaxLevel();
  const int32_t next = pass->GetRequiredXPForLevel(std::min(progress.CurrentLevel + 1, maxLevel));
  if (_progressText)
    _progressText->SetText(maxLevel < 1 ? std::string("0/0") : engine::Format("{0}/{1}", progress.CurrentXP, next));
  if (_currentLevelText) _currentLevelText->SetText(std::to_string(progress.CurrentLevel));
  if (_claimAllButton) _claimAllButton->SetInteractable(pass->HasClaimableReward());
  for (const auto& item : _items)
    if (item) item->RefreshState();
}

void LuckyPassPopup::OnClickClaimAll() {
  AudioUtils::PlayButtonClick(1.0f);
  LuckyEventManager* manager = Manager();
  LuckyPassService* pass = manager != nullptr ? manager->PassService() : nullptr;
  if (pass == nullptr) return;
  LuckyPassService::RewardMap rewards;
  if (!pass->TryClaimAllRewards(rewards)) return;
  RefreshAll();
  LuckyPassShowRewards(rewards);
}

void LuckyPassPopup::OnClickClose() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
