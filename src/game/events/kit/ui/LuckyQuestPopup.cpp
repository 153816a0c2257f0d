#include "game/events/kit/ui/LuckyQuestPopup.h"

#include <algorithm>
#include <map>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/events/kit/ui/QuestLadderPicks.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/RewardClaimPopupUI.h"

namespace game {

namespace {

std::string LuckyQuestMissionsNode(const LuckyEventManager* manager) {
  return std::string("Lobby.Event.") + (manager != nullptr ? manager->Policy().name : "LuckyRoll") + ".Missions";
}

}  // namespace

// ---------------------------------------------------------------- a row

void LuckyRollQuestItemUI::Setup(LuckyEventManager* manager, const LuckyQuestService::Quest& quest,
                                 const std::optional<LuckyQuestProgress>& progress) {
  _manager = manager;
  _questId = quest.id;
  if (_titleText) _titleText->SetText(LocalizationManager::GetLocalizedText(quest.name));
  const int32_t current = progress ? std::max(0, progress->current) : 0;
  const int32_t required = std::max(1, progress ? progress->required : quest.requiredValue);
  if (_progressText) _progressText->SetText(engine::Format("{0}/{1}", current, required));
  LuckyQuestService* quests = manager != nullptr ? manager->QuestService() : nullptr;
  _xpAmount = std::max(0, quests != nullptr ? quests->GetPassExp(quest.id) : 0);
  _rewardAmount = std::max(0, quest.rewardAmount);
  _rewardCurrency = manager != nullptr ? manager->Policy().ticket : ECurrencyType::LuckyRollCurrency;
  const bool claimed = progress && progress->claimed;
  const bool claimable = !claimed && current >= required;
  if (_claimButton) {
    _claimButton->SetInteractable(claimable);
    _claimButton->onClick.Clear();
    _claimButton->onClick.Add(this, [this] { OnClickClaim(); });
  }
  if (_claimedBadge) _claimedBadge->SetActive(claimed);
  if (_rewardItemDisplay) _rewardItemDisplay->SetupItem(_rewardCurrency, _rewardAmount);
  if (_rewardXPDisplay) _rewardXPDisplay->SetupItem(_xpCurrency, _xpAmount);
  if (_buttonText) {
    _buttonText->SetText(LocalizationManager::GetLocalizedText(claimable ? "card_select_claim"
                                                               : claimed   ? "LuckyRoll_nothave"
                                                                           : "nothave"));
    _buttonText->SetColor(claimable ? textActive : textInActive);
  }
  if (_claimButton) {
    if (!_redDot) {
      RedDotComponent* badge = _claimButton->gameObject()->GetComponent<RedDotComponent>();
      _redDot = badge != nullptr ? badge : _claimButton->gameObject()->AddComponent<RedDotComponent>();
    }
    const std::string node = LuckyQuestMissionsNode(manager) + "." + std::to_string(_questId);
    _redDot->SetNodeID(node);
    if (RedDotManager* dots = FindManagerQuietly<RedDotManager>())
      dots->AddNode(node, "LuckyRollQuestAccpetButton", LuckyQuestMissionsNode(manager));
  }
  RefreshRedDot();
}

void LuckyRollQuestItemUI::RefreshRedDot() {
  if (!_redDot || _redDot->NodeID().empty()) return;
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->SetRedDotActive(_redDot->NodeID(), IsClaimable());
}

void LuckyRollQuestItemUI::OnClickClaim() {
  if (_manager == nullptr || _manager->QuestService() == nullptr) return;
  engine::Ref<LuckyRollQuestItemUI> self(this);
  const bool claimed = _manager->QuestService()->ClaimQuest(_questId);
  if (!self) return;
  if (claimed) ShowRewardPopup();
  RefreshRedDot();
}

void LuckyRollQuestItemUI::ShowRewardPopup() {
  if (_rewardAmount < 1 && _xpAmount < 1) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  auto* popup = ui != nullptr ? ui->Show<RewardClaimPopupUI>() : nullptr;
  if (popup == nullptr) return;
  RewardMap rewards;
  if (_rewardAmount > 0) rewards.Set(_rewardCurrency, _rewardAmount);
  if (_xpAmount > 0) rewards.Set(_xpCurrency, _xpAmount);
  popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("reward_obtained"));
}

void LuckyRollQuestItemUI::OnDestroy() {
  if (_claimButton) _claimButton->onClick.RemoveAll(this);
}

// ---------------------------------------------------------------- the popup

LuckyEventManager* LuckyQuestPopup::Manager() const {
  if (Kind() == EEventType::LuckyMinion) return FindManagerQuietly<LuckyMinionManager>();
  return FindManagerQuietly<LuckyRollManager>();
}

void LuckyQuestPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (const auto* button : {&_closeButton, &_backgroundCloseButton})
    if (*button) (*button)->onClick.Add(this, [this] { OnClickClose(); });
}

void LuckyQuestPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  LuckyEventManager* manager = Manager();
  if (manager == nullptr || !manager->IsInitializedManager()) return;
  if (_titleText) {
    const std::string title = LocalizationManager::GetLocalizedText("route_dailyquest");
    _titleText->SetText(title.empty() || title == "route_dailyquest" ? std::string("이벤트 퀘스트") : title);
  }
  BuildList();
  Unsubscribe();
  if (LuckyQuestService* quests = manager->QuestService()) {
    _subscribed = quests;
    quests->OnQuestProgressChanged.Add(this, [this](int32_t, const LuckyQuestProgress&) { BuildList(); });
    quests->OnQuestClaimed.Add(this, [this](int32_t) { BuildList(); });
  }
}

void LuckyQuestPopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  Unsubscribe();
  ClearList();
}

void LuckyQuestPopup::Unsubscribe() {
  if (_subscribed != nullptr) {
    _subscribed->OnQuestProgressChanged.RemoveAll(this);
    _subscribed->OnQuestClaimed.RemoveAll(this);
  }
  _subscribed = nullptr;
}

void LuckyQuestPopup::ClearList() {
  if (_contentRoot) {
    for (int32_t i = _contentRoot->childCount() - 1; i >= 0; --i)
      if (engine::Transform* child = _contentRoot->GetChild(i)) engine::Object::Destroy(child->gameObject());
  }
  _items.clear();
}

void LuckyQuestPopup::BuildList() {
  ClearList();
  LuckyEventManager* manager = Manager();
  LuckyQuestService* quests = manager != nullptr ? manager->QuestService() : nullptr;
  if (quests == nullptr || !_contentRoot || _itemTemplate == nullptr) return;
  const std::vector<LuckyQuestService::Quest> ordered = quests->GetOrderedQuestList();
  if (ordered.empty()) return;
  const auto picks = PickQuestLadderSteps<LuckyQuestProgress>(
      ordered, [](const LuckyQuestService::Quest& quest) { return quest.condition; },
      [quests](const LuckyQuestService::Quest& quest) { return quests->GetQuestProgressById(quest.id); });
  for (const auto& pick : picks) {
    engine::GameObject* created = engine::Object::Instantiate(*_itemTemplate, _contentRoot.Get());
    auto* row = created != nullptr ? created->GetComponent<LuckyRollQuestItemUI>() : nullptr;
    if (row == nullptr) {
      RLog::LogError("[LuckyRollQuestPopup] LuckyRollQuestItemUI missing on prefab");
      if (created != nullptr) engine::Object::Destroy(created);
      continue;
    }
    created->SetName("LuckyRollQuestItemUI_" + std::to_string(pick.row.id));
    row->Setup(manager, pick.row, pick.progress);
    _items.emplace_back(row);
  }
}

void LuckyQuestPopup::OnClickClose() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
