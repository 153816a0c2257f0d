/*
 * Runs a stage popup with two tabs, from the opening parameters to the filled widgets. Opening it
 * leads to ShowStageInfo, directly for a record or after a load for an id, and that starts the
 * enemy and reward loads side by side. Both copy _showGeneration first and drop their result if
 * another stage has been shown since. The clear list is requested later, when its tab is chosen,
 * and FitBodyToShownTab resizes the body from _currentTab and _clearListRows. Code that changes
 * either of these must call it afterwards.
 */
#include "game/ui/lobby/stage_info/StageInfoPopupUI.h"

#include <algorithm>
#include <any>
#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"
#include "game/battle/enemies/widgets/StageEnemyLists.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/StageDataSO.h"
#include "game/server/ServerManager.h"
#include "game/server/records/StageRecords.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/stage_info/ClearListItemComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

namespace {

constexpr const char* kStageInfoTable = "LocalizationTables";

void PlayStageInfoTabSound() { AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f); }

// Both ends are included: 2000 and 3999 pass, 1999 and 4000 do not.
bool IsClearListStageID(int32_t stageID) { return stageID >= 2000 && stageID <= 3999; }

}  // namespace

// ---- life ----

void StageInfoPopupUI::BindButtons() {
  if (engine::Button* button = _stageInfoTabButton.Get()) button->onClick.Add(this, [this] { SwitchTab(PopupTabType::StageInfo); });
  if (engine::Button* button = _clearListTabButton.Get()) button->onClick.Add(this, [this] { SwitchTab(PopupTabType::ClearList); });
  InitializeTabs();
}

void StageInfoPopupUI::OnDestroy() {
  StageInfoPopupBase::OnDestroy();
  CleanupClearListItems();
}

// The reward override is read before the stage because ShowStageInfo starts DisplayRewardsAsync,
// which consults it. Clearing it first keeps the rewards of an earlier opening from carrying over.
void StageInfoPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _overrideRewards.reset();
  if (param.size() > 1) {
    // any_cast matches the stored type exactly, with no conversion, so a plain std::map and a
    // RewardMap each need their own attempt. Any other type leaves the override unset.
    if (const auto* rewards = std::any_cast<std::map<ECurrencyType, int32_t>>(&param[1])) {
      _overrideRewards = RewardMap(*rewards);
    } else if (const auto* ordered = std::any_cast<RewardMap>(&param[1])) {
      _overrideRewards = *ordered;
    }
  }
  if (!param.empty()) {
    if (const auto* id = std::any_cast<int32_t>(&param[0])) {
      LoadStageDataAsync(*id).Forget();
    } else if (const auto* record = std::any_cast<std::shared_ptr<StageDataSO>>(&param[0]); record && *record) {
      ShowStageInfo(*record);
    }
  }
  PlayShowAnimation();
}

void StageInfoPopupUI::Closed(const UIParams& param) {
  CleanupContent();
  CleanupClearListItems();
  _overrideRewards.reset();
  UIBase::Closed(param);
}

// ---- the stage ----

engine::Task<> StageInfoPopupUI::LoadStageDataAsync(int32_t stageID) {
  // Set ahead of the load so that SwitchTab judges the new id while the record is still on its
  // way; ShowStageInfo sets it again from the record.
  _currentStageID = stageID;
  try {
    StageManager* stages = FindManagerQuietly<StageManager>();
    if (stages == nullptr) {
      RLog::LogError("StageManager를 찾을 수 없습니다");
      co_return;
    }
    std::shared_ptr<StageDataSO> record = co_await stages->LoadStageDataAsync(stageID);
    if (IsDestroyed()) co_return;
    if (!record) {
      RLog::LogError(engine::Format("스테이지 데이터 로드 실패: {0}", stageID));
      co_return;
    }
    ShowStageInfo(record);
  } catch (const std::exception& e) {
    // The task is started with Forget, so no caller waits for its exceptions; they end here as a
    // log line.
    RLog::LogError(std::string("스테이지 데이터 로드 중 오류: ") + e.what());
  }
}

// Makes a record the current stage and goes back to the stage tab. A null record changes nothing,
// so whatever was shown stays.
void StageInfoPopupUI::ShowStageInfo(std::shared_ptr<StageDataSO> stageData) {
  if (!stageData) return;
  _currentStageData = std::move(stageData);
  _currentEliteBossIndex = 0;
  _currentTab = PopupTabType::StageInfo;
  _currentStageID = _currentStageData->stageID;
  // Must come before the two loads below start, since each takes its copy of the number at its
  // beginning.
  ++_showGeneration;
  RefreshTabDisplay();
  if (engine::Text* name = _stageNameText.Get()) {
    name->SetText(EnemyDisplayComponent::LocalizedOrKey(_currentStageData->stageName));
  }
  if (engine::Text* description = _stageDescriptionText.Get()) {
    description->SetText(EnemyDisplayComponent::LocalizedOrKey(_currentStageData->description));
  }
  ProcessEnemyDataAsync().Forget();
  DisplayRewardsAsync().Forget();
}

engine::Task<> StageInfoPopupUI::ProcessEnemyDataAsync() {
  const int32_t generation = _showGeneration;
  // This copy keeps the record alive across the wait, even if another stage replaces
  // _currentStageData.
  std::shared_ptr<StageDataSO> stage = _currentStageData;
  std::vector<int32_t> eliteBoss = StageEnemyLists::BossThenElites(stage->bossID, stage->eliteEnemyIDs);
  _eliteBossEnemyIDs = eliteBoss;
  _normalEnemyIDs.clear();
  std::vector<int32_t> distinct;
  if (StageManager* stages = FindManagerQuietly<StageManager>()) {
    co_await StageEnemyLists::CollectWaveEnemyIDsAsync(engine::Ref<StageManager>(stages), stage->waveIDs, eliteBoss,
                                                       "웨이브 데이터 로드 실패: {0}, 오류: {1}", distinct,
                                                       engine::GetCancellationTokenOnDestroy(this));
  }
  // If stage A began with generation 4 and stage B has since raised it to 5, A's late result is
  // dropped here.
  if (IsDestroyed() || generation != _showGeneration) co_return;
  // The cut comes after collecting and keeps the front of the list: five distinct ids leave the
  // first three.
  if (distinct.size() > static_cast<size_t>(MAX_NORMAL_ENEMIES)) distinct.resize(MAX_NORMAL_ENEMIES);
  ShowEnemies(std::move(eliteBoss), std::move(distinct));
}

// ---- rewards ----

engine::Task<RewardMap> StageInfoPopupUI::CalculateMaxRewards() {
  RewardMap rewards;
  std::shared_ptr<StageDataSO> stage = _currentStageData;
  if (!stage) co_return rewards;
  // An amount of zero or less makes no entry, so such a reward is absent from the map instead of
  // listed as 0.
  auto put = [&rewards](ECurrencyType type, int32_t amount) {
    if (amount > 0) engine::AddSaturated(rewards[type], amount);
  };
  StageManager* stages = FindManagerQuietly<StageManager>();
  if (stages == nullptr) {
    RLog::LogError("StageManager를 찾을 수 없습니다");
    put(ECurrencyType::EXP, stage->minExpGain);
    put(ECurrencyType::Gold, stage->minGoldGain);
    put(ECurrencyType::RandomKit, stage->minKitGain);
    put(ECurrencyType::VordanUncommon, stage->minVordanUncommonGain);
  } else {
    const StageManager::RewardMap extras = co_await stages->GetAllMaxExtraRewardsForDisplayAsync(stage->stageID);
    auto extra = [&extras](ECurrencyType type) {
      const auto it = extras.find(type);
      return it == extras.end() ? 0 : it->second;
    };
    put(ECurrencyType::EXP, stage->minExpGain + extra(ECurrencyType::EXP));
    put(ECurrencyType::Gold, stage->minGoldGain + extra(ECurrencyType::Gold));
    put(ECurrencyType::RandomKit, stage->minKitGain + extra(ECurrencyType::RandomKit));
    put(ECurrencyType::VordanUncommon, stage->minVordanUncommonGain + extra(ECurrencyType::VordanUncommon));
    // The four types added above are skipped or their extras would count twice: a minimum of 100
    // EXP with 50 extra is 150, and a second pass would make it 200.
    for (const auto& [type, amount] : extras) {
      if (type == ECurrencyType::EXP || type == ECurrencyType::Gold || type == ECurrencyType::RandomKit ||
          type == ECurrencyType::VordanUncommon) {
        continue;
      }
      put(type, amount);
    }
  }
  // A positive drop amount adds one of the reward type, whatever its size: 5 still adds 1. If
  // equipment and chip name the same type, it ends at 2.
  if (stage->equipDropAmount > 0) rewards[static_cast<ECurrencyType>(stage->clearEquipReward)] += 1;
  if (stage->chipDorpAmount > 0) rewards[static_cast<ECurrencyType>(stage->clearChipReward)] += 1;
  co_return rewards;
}

engine::Task<> StageInfoPopupUI::DisplayRewardsAsync() {
  const int32_t generation = _showGeneration;
  // Shows an empty set before the wait, so the previous stage's rewards do not stand under the new
  // name.
  ShowRewards({});
  RewardMap rewards;
  // This tests whether an override was passed, not whether it holds anything: an empty map passed
  // by the opener shows no rewards and does not fall back to the computed ones.
  if (_overrideRewards) {
    rewards = *_overrideRewards;
  } else {
    rewards = co_await CalculateMaxRewards();
  }
  if (IsDestroyed() || generation != _showGeneration) co_return;
  ShowRewards(rewards);
}

// ---- tabs ----

void StageInfoPopupUI::InitializeTabs() {
  _currentTab = PopupTabType::StageInfo;
  RefreshTabDisplay();
}

// The sound plays before the checks, so a press on the open tab or a refused one is still heard. A
// refusal leaves _currentTab as it was.
void StageInfoPopupUI::SwitchTab(PopupTabType tab) {
  PlayStageInfoTabSound();
  if (tab == _currentTab) return;
  if (tab == PopupTabType::ClearList && !IsClearListStageID(_currentStageID)) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText(kStageInfoTable, "clear_list_not_available"), 0.1f,
                            ToastType::Default);
    return;
  }
  _currentTab = tab;
  RefreshTabDisplay();
  // Requested on each change to this tab, so leaving and coming back asks the server again.
  if (tab == PopupTabType::ClearList) LoadClearListAsync();
  // Scaling x to -1 mirrors the mark around its centre, so a fill at x -240 ends at 240. The y
  // scale is kept, and unscaled time lets the slide run while game time is stopped.
  if (engine::Transform* indicator = _tabIndicatorImage.Get()) {
    const engine::Vector2 scale = indicator->localScale();
    engine::Tweens::Scale(indicator, engine::Vector2{tab == PopupTabType::ClearList ? -1.0f : 1.0f, scale.y},
                          TAB_INDICATOR_SECONDS)
        ->SetEase(engine::Ease::OutQuad)
        .SetUpdate(engine::TweenTime::Unscaled);
  }
}

void StageInfoPopupUI::RefreshTabDisplay() {
  const bool info = _currentTab == PopupTabType::StageInfo;
  ShowObject(_stageInfoTabIndicator, info);
  ShowObject(_clearListTabIndicator, !info);
  ShowObject(_stageInfoPanel, info);
  ShowObject(_clearListPanel, !info);
  auto colour = [this](const engine::Ref<engine::Button>& tab, bool active) {
    engine::Button* button = tab.Get();
    if (button == nullptr) return;
    if (auto* label = button->GetComponentInChildren<engine::Text>(true)) {
      label->SetColor(active ? _activeTabTextColor : _inactiveTabTextColor);
    }
  };
  colour(_stageInfoTabButton, info);
  colour(_clearListTabButton, !info);
  FitBodyToShownTab();
}

void StageInfoPopupUI::FitBodyToShownTab() {
  engine::GameObject* list = _clearListPanel.Get();
  engine::RectTransform* body = _popupContainer.Get();
  auto* area = list != nullptr ? list->GetComponent<engine::RectTransform>() : nullptr;
  // The sums below treat the list panel's position as lying in the body's own space, which holds
  // only for a direct child.
  if (body == nullptr || area == nullptr || area->parent() != body) return;
  // Taken once, from the first positive height found, so later resizing of the list panel does not
  // change what counts as the full page.
  if (_stagePageHeight <= 0.0f) _stagePageHeight = area->sizeDelta().y;
  // Three rows need 2 * 40 + 92 * 3 = 356, ten need 1000, and an empty list gets 320.
  const float rows = _clearListRows > 0
                         ? 2.0f * CLEAR_LIST_MARGIN + CLEAR_LIST_ROW_PITCH * static_cast<float>(_clearListRows)
                         : CLEAR_LIST_STATUS_HEIGHT;
  // The clear list's page keeps the panel to the heights whose edges miss the lobby's labels.
  FitPanelAroundArea(*body, *area, _currentTab == PopupTabType::StageInfo
                                       ? _stagePageHeight
                                       : LobbyPopupAreaHeight(*body, *area, std::min(rows, _stagePageHeight)));
  // The well is as high as the rows it holds, so a short list does not stand in a tall empty box;
  // with nobody listed the status line stands alone in the middle of the page under the tabs.
  if (engine::Transform* found = area->Find(CLEAR_LIST_WELL)) {
    if (auto* well = dynamic_cast<engine::RectTransform*>(found)) {
      well->SetSizeDelta({well->sizeDelta().x, std::min(rows, area->sizeDelta().y)});
      well->gameObject()->SetActive(_clearListRows > 0);
    }
  }
  if (engine::Text* status = _clearListStatusText.Get()) {
    if (engine::RectTransform* line = status->rectTransform()) {
      // Top and foot are in body space; subtracting the area's y turns their middle into the
      // line's own space. An area at y -40 and 1000 high in a body 1500 high gives 460 and -750,
      // middle -145, so the line stands at -105.
      const float pageTop = area->anchoredPosition().y + area->sizeDelta().y / 2.0f;
      const float pageFoot = -body->sizeDelta().y / 2.0f;
      engine::Transform* picture = line->Find(CLEAR_LIST_EMPTY_PICTURE);
      // With the picture shown, the line drops by (225 + 360 / 2) / 2 = 202.5, which centres line
      // and picture together.
      const float lift = picture != nullptr && picture->gameObject()->activeSelf()
                             ? (CLEAR_LIST_EMPTY_PICTURE_LIFT + CLEAR_LIST_EMPTY_PICTURE_SIZE.y / 2.0f) / 2.0f
                             : 0.0f;
      line->SetAnchoredPosition({line->anchoredPosition().x, (pageTop + pageFoot) / 2.0f - area->anchoredPosition().y - lift});
    }
  }
}

// ---- the clear list ----

void StageInfoPopupUI::SetStatus(const std::string& key) {
  engine::Text* status = _clearListStatusText.Get();
  if (status == nullptr) return;
  status->SetText(key.empty() ? std::string() : LocalizationManager::GetLocalizedText(kStageInfoTable, key));
  if (engine::Transform* picture = status->transform()->Find(CLEAR_LIST_EMPTY_PICTURE)) {
    // The picture is switched before the refit because the line's position depends on whether it
    // is active.
    picture->gameObject()->SetActive(key == "no_clear_records");
    FitBodyToShownTab();
  }
}

void StageInfoPopupUI::LoadClearListAsync() { LoadClearListInternalAsync().Forget(); }

engine::Task<> StageInfoPopupUI::LoadClearListInternalAsync() {
  try {
    SetStatus("loading_clear_list");
    ServerManager* server = FindManagerQuietly<ServerManager>();
    if (server == nullptr) {
      SetStatus("server_connection_error");
      co_return;
    }
    auto reply = co_await server->GetStageClearListAsync(_currentStageID);
    if (IsDestroyed()) co_return;
    if (!reply || reply->hasError || !reply->data) {
      SetStatus("clear_list_load_failed");
      co_return;
    }
    // The order matters for an empty reply: DisplayClearList writes its own fixed text, then
    // SetStatus replaces it with the localized line and turns the picture on.
    DisplayClearList(&*reply->data);
    SetStatus(reply->data->empty() ? "no_clear_records" : "");
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[StageInfoPopupUI] 클리어 리스트 로드 오류: ") + e.what());
    SetStatus("loading_error_occurred");
  }
}

void StageInfoPopupUI::DisplayClearList(const std::vector<ClearListItem>* records) {
  CleanupClearListItems();
  if (records == nullptr || records->empty()) {
    if (engine::Text* status = _clearListStatusText.Get()) status->SetText("클리어 기록이 없습니다");
    return;
  }
  // Fourteen records give ten rows, ranked 1 to 10 by their place in the reply. The row count is
  // set before any row exists, so the panel takes its height without waiting for their setup.
  const size_t count = std::min(records->size(), static_cast<size_t>(MAX_CLEAR_LIST_ITEMS));
  _clearListRows = static_cast<int32_t>(count);
  FitBodyToShownTab();
  for (size_t i = 0; i < count; ++i) CreateClearListItemAsync((*records)[i], static_cast<int32_t>(i) + 1).Forget();
}

// Takes the record by value, since the row's setup may outlast the reply it came from.
engine::Task<> StageInfoPopupUI::CreateClearListItemAsync(ClearListItem record, int32_t rank) {
  engine::Transform* parent = _clearListScrollContent.Get();
  if (!_clearListItemPrefab || parent == nullptr) {
    RLog::LogError("[StageInfoPopupUI] 클리어 리스트 프리팹 또는 컨텐츠가 설정되지 않았습니다");
    co_return;
  }
  engine::GameObject* object = engine::Object::Instantiate(*_clearListItemPrefab, parent);
  auto* item = object != nullptr ? object->GetComponent<ClearListItemComponent>() : nullptr;
  if (item == nullptr) {
    RLog::LogError("[StageInfoPopupUI] ClearListItemComponent를 찾을 수 없습니다");
    co_return;
  }
  engine::Ref<ClearListItemComponent> ref(item);
  co_await item->SetupAsync(std::move(record), rank);
  // Popup and row can each be destroyed during the setup, so both are checked before the row is
  // kept. Rows join _clearListItems as their setups finish, which need not be rank order.
  if (IsDestroyed() || !ref) co_return;
  _clearListItems.push_back(ref);
}

void StageInfoPopupUI::CleanupClearListItems() {
  DestroyAll(_clearListItems);
  // Zeroed before the refit, which reads it: with the clear list open, the body shrinks to the
  // status height.
  _clearListRows = 0;
  FitBodyToShownTab();
}

}  // namespace game
