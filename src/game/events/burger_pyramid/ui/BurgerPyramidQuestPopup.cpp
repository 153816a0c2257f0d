#include "game/events/burger_pyramid/ui/BurgerPyramidQuestPopup.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/kit/ui/QuestLadderPicks.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/ItemDisplayComponent.h"
#include "game/ui/widgets/RewardClaimPopupUI.h"

namespace game {

namespace {

constexpr const char* BP_MISSIONS_NODE = "Lobby.Event.BurgerPyramid.Missions";

}  // namespace

// ---------------------------------------------------------------- a row

void BurgerPyramidQuestItemUI::Awake() {
  if (!_claimButton) return;
  _claimButton->onClick.RemoveAll(this);
  _claimButton->onClick.Add(this, [this] { OnClickClaim(); });
}

void BurgerPyramidQuestItemUI::OnDestroy() {
  if (_claimButton) _claimButton->onClick.RemoveAll(this);
}

void BurgerPyramidQuestItemUI::Setup(BurgerPyramidManager* manager, const BurgerPyramidQuestService::Row& row,
                                     const std::optional<BurgerPyramidQuestProgress>& progress) {
  _manager = manager;
  if (row == nullptr) return;
  _questId = row->eventquestID;
  if (_titleText) _titleText->SetText(LocalizationManager::GetLocalizedText(row->questName));
  const int32_t current = progress ? progress->current : 0;
  const int32_t required = std::max(1, progress ? progress->required : row->requiredValue);
  if (_progressText) _progressText->SetText(engine::Format("{0}/{1}", current, required));
  _xpAmount = std::max(0, row->passExp);
  _rewardAmount = std::max(0, row->rewardAmount);
  const bool claimed = progress && progress->claimed;
  const bool claimable = !claimed && current >= required;
  if (_claimButton) _claimButton->SetInteractable(claimable);
  if (_claimedBadge) _claimedBadge->SetActive(claimed);
  if (_rewardItemDisplay) _rewardItemDisplay->SetupItem(_rewardCurrency, _rewardAmount);
  if (_rewardXPDisplay) _rewardXPDisplay->SetupItem(_xpCurrency, _xpAmount);
  if (_buttonText) {
    _buttonText->SetText(LocalizationManager::GetLocalizedText(claimable ? "card_select_claim" : claimed ? "accepted" : "nothave"));
    _buttonText->SetColor(claimable ? _textActive : _textInactive);
  }
  if (_claimButton) {
    const std::string node = engine::Format("Lobby.Event.BurgerPyramid.Missions.{0}", _questId);
    if (_redDot) _redDot->SetNodeID(node);
    else _redDot = RedDotComponent::BindFirstOrNew(_claimButton->gameObject(), node);
    if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->AddNode(node, "BurgerPyramidQuestClaimButton", BP_MISSIONS_NODE);
  }
  RefreshRedDot();
}

void BurgerPyramidQuestItemUI::RefreshRedDot() {
  if (!_redDot || _redDot->NodeID().empty()) return;
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->SetRedDotActive(_redDot->NodeID(), IsClaimable());
}

void BurgerPyramidQuestItemUI::OnClickClaim() {
  BurgerPyramidQuestService* quests = _manager != nullptr ? _manager->QuestService() : nullptr;
  if (quests == nullptr) return;
  engine::Ref<BurgerPyramidQuestItemUI> self(this);
  const bool claimed = quests->ClaimQuest(_questId);
  if (!self) return;
  if (claimed) ShowRewardPopup();
  RefreshRedDot();
}

void BurgerPyramidQuestItemUI::ShowRewardPopup() {
  if (_rewardAmount < 1 && _xpAmount < 1) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  auto* popup = ui != nullptr ? ui->Show<RewardClaimPopupUI>() : nullptr;
  if (popup == nullptr) return;
  RewardMap rewards;
  if (_rewardAmount > 0) rewards.Set(_rewardCurrency, _rewardAmount);
  if (_xpAmount > 0) rewards.Set(_xpCurrency, _xpAmount);
  popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("reward_obtained"));
}

// ---------------------------------------------------------------- the popup

void BurgerPyramidQuestPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (const auto* button : {&_closeButton, &_backgroundCloseButton})
    if (*button) (*button)->onClick.Add(this, [this] { OnClickClose(); });
}

void BurgerPyramidQuestPopup::OnDestroy() {
  for (const auto* button : {&_closeButton, &_backgroundCloseButton})
    if (*button) (*button)->onClick.RemoveAll(this);
  Unsubscribe();
  UIBase::OnDestroy();
}

void BurgerPyramidQuestPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  BurgerPyramidManager* manager = FindManagerQuietly<BurgerPyramidManager>();
  if (manager == nullptr || !manager->IsEventActive()) return;
  if (_titleText) {
    const std::string title = LocalizationManager::GetLocalizedText("burger_pyramid_quest_tab");
    _titleText->SetText(title.empty() || title == "burger_pyramid_quest_tab" ? std::string("이벤트 퀘스트") : title);
  }
  BuildList();
  Unsubscribe();
  if (BurgerPyramidQuestService* quests = manager->QuestService()) {
    _subscribed = quests;
    quests->OnQuestProgressChanged.Add(this, [this](int32_t, const BurgerPyramidQuestProgress&) { BuildList(); });
    quests->OnQuestClaimed.Add(this, [this](int32_t) { BuildList(); });
  }
}

void BurgerPyramidQuestPopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  Unsubscribe();
  ClearList();
}

void BurgerPyramidQuestPopup::Unsubscribe() {
  if (_subscribed != nullptr) {
    _subscribed->OnQuestProgressChanged.RemoveAll(this);
    _subscribed->OnQuestClaimed.RemoveAll(this);
  }
  _subscribed = nullptr;
}

void BurgerPyramidQuestPopup::ClearList() {
  for (const auto& item : _items)
    if (item) engine::Object::Destroy(item->gameObject());
  _items.clear();
  if (_contentRoot) {
    for (int32_t i = _contentRoot->childCount() - 1; i >= 0; --i)
      if (engine::Transform* child = _contentRoot->GetChild(i)) engine::Object::Destroy(child->gameObject());
  }
}

int32_t BurgerPyramidQuestPopup::GetQuestPriority(const std::optional<BurgerPyramidQuestProgress>& progress) {
  return QuestLadderPriority(progress);
}

void BurgerPyramidQuestPopup::BuildList() {
  ClearList();
  BurgerPyramidManager* manager = FindManagerQuietly<BurgerPyramidManager>();
  BurgerPyramidQuestService* quests = manager != nullptr ? manager->QuestService() : nullptr;
  if (quests == nullptr || !_contentRoot || _itemPrefab == nullptr) return;
  std::vector<BurgerPyramidQuestService::Row> ordered;
  for (const auto& row : quests->GetOrderedQuestList())
    if (row != nullptr) ordered.push_back(row);
  if (ordered.empty()) return;
  const auto picks = PickQuestLadderSteps<BurgerPyramidQuestProgress>(
      ordered, [](const BurgerPyramidQuestService::Row& row) { return row->condition; },
      [quests](const BurgerPyramidQuestService::Row& row) { return quests->GetQuestProgressById(row->eventquestID); });
  for (const auto& pick : picks) {
    engine::GameObject* created = engine::Object::Instantiate(*_itemPrefab, _contentRoot.Get());
    auto* item = created != nullptr ? created->GetComponent<BurgerPyramidQuestItemUI>() : nullptr;
    if (item == nullptr) {
      RLog::LogError("[BurgerPyramidQuestPopup] BurgerPyramidQuestItemUI missing on prefab");
      if (created != nullptr) engine::Object::Destroy(created);
      continue;
    }
    created->SetName("BurgerPyramidQuestItemUI_" + std::to_string(pick.row->eventquestID));
    item->Setup(manager, pick.row, pick.progress);
    _items.emplace_back(item);
  }
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.0f);
}

void BurgerPyramidQuestPopup::OnClickClose() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
