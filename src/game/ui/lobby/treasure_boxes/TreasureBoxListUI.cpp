/*
 * Lists the unlocked stages of one stage type with their treasure boxes, lets the player pick one
 * and moves the lobby to it. Opened takes the type and an optional stage; UpdateUI then rebuilds
 * the rows, refreshes the suggested stage and restores the selection. Tab changes arrive through
 * the event shared by all tab pairs and lead to the same rebuild. _currentStageType decides which
 * stages are read, so it has to be set before any rebuild, and _selectedStageID carries the choice
 * across one.
 */
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"

#include <algorithm>
#include <any>
#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/TreasureBoxMessages.h"
#include "game/core/util/RLog.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/lobby/LobbyDataModule.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxPreviewPopup.h"
#include "game/ui/lobby/treasure_boxes/StageTypeTapComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxStageItem.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// The player-facing number of a stage on this list: its place within its track (2105 → 105).
std::string TreasureListStageNumberText(int32_t stageID) {
  return LocalizationManager::GetLocalizedTextFormat("current_stage_format", stageID % 1000);
}

}  // namespace

void TreasureBoxListUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = true;
  uiOptions.isDestroyOnHide = true;
}

void TreasureBoxListUI::OnDestroy() {
  // The event is static and outlives this screen, so a handler left in it would be called on a
  // destroyed object.
  StageTypeTapComponent::OnStageTypeChanged().RemoveAll(this);
  CloseTreasureBoxPreview();
  for (const auto& item : _stageItems)
    if (TreasureBoxStageItem* row = item.Get()) engine::Object::Destroy(row->gameObject());
  _stageItems.clear();
  // The stored broker pointer may be stale at teardown. It is only compared with the registered
  // one, and used only if they are the same.
  if (_broker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _broker) {
    _broker->Unsubscribe<TreasureBoxStateChangedEventData>(this);
  }
  _broker = nullptr;
}

void TreasureBoxListUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _lobbyUIManager = FindManagerQuietly<LobbyUIManager>();
  auto bind = [this](const engine::Ref<engine::Button>& ref, auto action) {
    if (engine::Button* button = ref.Get()) {
      // Opened can run more than once on the same object; removing the handler first keeps one tap
      // from running the action twice.
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, action);
    }
  };
  bind(_closeButton, [this] { OnCloseButtonClicked(); });
  bind(_moveToStageButton, [this] { OnMoveToStageButtonClicked(); });
  bind(_nonPerfectClearStageButton, [this] { OnNonPerfectClearStageButtonClicked(); });
  if (TreasureBoxPreviewPopup* preview = _treasureBoxPreviewPopup.Get()) preview->gameObject()->SetActive(false);
  StageTypeTapComponent::OnStageTypeChanged().RemoveAll(this);
  StageTypeTapComponent::OnStageTypeChanged().Add(this, &TreasureBoxListUI::OnStageTypeChangedFromTab);
  // This only paints the tabs as far as this screen goes: the type raised equals
  // _currentStageType, so OnStageTypeChangedFromTab returns at once.
  if (StageTypeTapComponent* tabs = _stageTypeTapComponent.Get()) tabs->SelectTab(_currentStageType);
  if (_broker == nullptr) {
    _broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
    if (_broker != nullptr) _broker->Subscribe<TreasureBoxStateChangedEventData>(this, &TreasureBoxListUI::OnTreasureBoxStateChanged);
  }
  UpdateMoveButtonState();

  if (param.empty()) return;
  // The first parameter is the stage type, the second, if given, the stage id to preselect.
  // any_cast on a pointer returns null instead of throwing when the type differs, so the id must
  // be passed as exactly int32_t or it is ignored, and a wrong first value ends the method.
  const auto* type = std::any_cast<EStageType>(&param[0]);
  if (type == nullptr) return;
  // The type must be stored before SelectTab is called below. Otherwise the tab event would look
  // like a real change, and its handler would clear the stage id just taken from the parameters
  // and build the list an extra time.
  SetStageType(*type);
  if (param.size() >= 2) {
    if (const auto* id = std::any_cast<int32_t>(&param[1])) _selectedStageID = *id;
  }
  if (StageTypeTapComponent* tabs = _stageTypeTapComponent.Get()) tabs->SelectTab(_currentStageType);
  UpdateUI();
}

void TreasureBoxListUI::Closed(const UIParams& param) {
  CleanupSelection();
  CloseTreasureBoxPreview();
  UIBase::Closed(param);
}

void TreasureBoxListUI::SetStageType(EStageType stageType) {
  _currentStageType = stageType;
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(LAST_STAGE_TYPE_KEY, static_cast<int32_t>(stageType));
  prefs.Save();
}

// With the id at -1, the next RestoreSelection chooses a stage by itself instead of looking for
// the old one.
void TreasureBoxListUI::CleanupSelection() {
  _currentSelectedItem.Reset(nullptr);
  _selectedStageID = -1;
  _isRecommendedForRewards = false;
}

std::vector<int32_t> TreasureBoxListUI::UnlockedStages() const {
  auto* unlocks = FindManagerQuietly<StageUnlockManager>();
  return unlocks != nullptr ? unlocks->GetUnlockedStages(_currentStageType) : std::vector<int32_t>{};
}

TreasureBoxStageItem* TreasureBoxListUI::FindItem(int32_t stageID) const {
  for (const auto& item : _stageItems)
    if (TreasureBoxStageItem* row = item.Get(); row != nullptr && row->StageID() == stageID) return row;
  return nullptr;
}

// ---- the list ----

void TreasureBoxListUI::UpdateUI() {
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText("treasure_box_list_title"));
  for (const auto& item : _stageItems)
    if (TreasureBoxStageItem* row = item.Get()) engine::Object::Destroy(row->gameObject());
  _stageItems.clear();
  // Only the reference to the old row is dropped. _selectedStageID stays, so RestoreSelection can
  // find the new row of the same stage.
  _currentSelectedItem.Reset(nullptr);
  engine::Transform* parent = _contentParent.Get();
  if (_lobbyUIManager != nullptr && FindManagerQuietly<StageUnlockManager>() != nullptr && parent != nullptr &&
      _stageItemPrefab) {
    for (int32_t stageID : UnlockedStages()) {
      engine::GameObject* object = engine::Object::Instantiate(*_stageItemPrefab, parent);
      auto* row = object != nullptr ? object->GetComponent<TreasureBoxStageItem>() : nullptr;
      if (row == nullptr) continue;
      // Each row is named after its stage, so one stage's boxes can be told from another's.
      object->SetName("TreasureBoxStageItem_" + std::to_string(stageID));
      row->Initialize(stageID, _currentStageType, this);
      _stageItems.emplace_back(row);
    }
  }
  UpdateNonPerfectClearStageDisplay();
  // This has to follow the loop, because it looks for its row in _stageItems.
  RestoreSelection();
}

void TreasureBoxListUI::UpdateNonPerfectClearStageDisplay() {
  auto* boxes = FindManagerQuietly<TreasureBoxManager>();
  const int32_t withRewards = boxes != nullptr ? boxes->GetStageWithAvailableRewards(_currentStageType, false) : -1;
  // A stage with rewards to collect goes before one that lacks a perfect clear. If the manager
  // returns 2103, the panel shows number 103 with the rewards text; if it returns -1,
  // FindLowestNonPerfectClearStage supplies the stage and the other text is used. The panel is
  // hidden when neither gives a stage.
  _isRecommendedForRewards = withRewards > 0;
  _nonPerfectClearStageID = _isRecommendedForRewards ? withRewards : FindLowestNonPerfectClearStage();
  if (engine::GameObject* panel = _nonPerfectClearStagePanel.Get()) panel->SetActive(_nonPerfectClearStageID > 0);
  if (engine::Text* text = _nonPerfectClearStageText.Get(); text != nullptr && _nonPerfectClearStageID > 0) {
    text->SetText(LocalizationManager::GetLocalizedTextFormat(
        _isRecommendedForRewards ? "treasure_box_stage_with_rewards" : "treasure_box_non_perfect_clear_stage",
        TreasureListStageNumberText(_nonPerfectClearStageID)));
  }
}

// Returns the first unlocked stage, in the order the unlock manager lists them, that has been
// cleared but not perfectly. Stages without a record are passed over, and if nothing matches the
// last unlocked stage is returned. With 101 perfect, 102 cleared with losses and 103 not cleared,
// the result is 102; once 102 is perfect too, it is 103. The result is -1 without stages or player
// data.
int32_t TreasureBoxListUI::FindLowestNonPerfectClearStage() const {
  if (_lobbyUIManager == nullptr || FindManagerQuietly<StageUnlockManager>() == nullptr) return -1;
  LobbyDataModule* data = _lobbyUIManager->GetDataModule();
  PlayerDataManager* players = data != nullptr ? data->GetPlayerDataManager() : nullptr;
  if (players == nullptr) return -1;
  const std::vector<int32_t> stages = UnlockedStages();
  for (int32_t stageID : stages) {
    const std::optional<StageClearRecord> record = players->GetStageClearRecord(stageID);
    if (record && !record->isPerfectClear) return stageID;
  }
  return stages.empty() ? -1 : stages.back();
}

void TreasureBoxListUI::RestoreSelection() {
  // A remembered stage is selected again if it has a row. If it has none, no other stage is chosen
  // in its place.
  if (_selectedStageID >= 1) {
    if (TreasureBoxStageItem* row = FindItem(_selectedStageID)) OnStageSelected(_selectedStageID, row);
    return;
  }
  auto* boxes = FindManagerQuietly<TreasureBoxManager>();
  const int32_t highest = boxes != nullptr ? boxes->GetStageWithAvailableRewards(_currentStageType, true) : -1;
  const int32_t target = highest >= 1 ? highest : FindLowestNonPerfectClearStage();
  if (TreasureBoxStageItem* row = FindItem(target)) OnStageSelected(target, row);
}

void TreasureBoxListUI::OnStageSelected(int32_t stageID, TreasureBoxStageItem* item) {
  // The old row is unmarked before the new one is marked. When the same row is selected again both
  // calls hit it, and the reverse order would leave it unmarked.
  if (TreasureBoxStageItem* previous = _currentSelectedItem.Get()) previous->SetSelected(false);
  _selectedStageID = stageID;
  _currentSelectedItem.Reset(item);
  if (item != nullptr) item->SetSelected(true);
  UpdateMoveButtonState();
  ScrollToStageItem(stageID);
}

void TreasureBoxListUI::UpdateMoveButtonState() {
  engine::Button* button = _moveToStageButton.Get();
  engine::Text* text = _moveToStageButtonText.Get();
  if (button == nullptr || text == nullptr) return;
  // Without a selection the button is disabled and its text asks for one.
  button->SetInteractable(_selectedStageID > 0);
  text->SetText(_selectedStageID > 0
                    ? LocalizationManager::GetLocalizedTextFormat("move_to_stage_format", TreasureListStageNumberText(_selectedStageID))
                    : LocalizationManager::GetLocalizedText("stage_select_instruction"));
}

void TreasureBoxListUI::ScrollToStageItem(int32_t stageID) {
  engine::ScrollRect* scroll = _scrollRect.Get();
  TreasureBoxStageItem* row = FindItem(stageID);
  if (scroll == nullptr || row == nullptr || _contentParent.Get() == nullptr) return;
  auto* rowRect = row->GetComponent<engine::RectTransform>();
  engine::RectTransform* content = scroll->content();
  engine::RectTransform* viewport = scroll->GetComponent<engine::RectTransform>();
  if (rowRect == nullptr || content == nullptr || viewport == nullptr) return;
  // Rows may have been created in this same call chain, so the layout is forced now; otherwise the
  // sizes and corners read below could still be those of the old list.
  engine::Canvas::ForceUpdateCanvases();
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  const float scrollable = content->size().y - viewport->size().y;
  // If all rows fit, there is nothing to scroll, and the division by scrollable further down would
  // fail for 0.
  if (scrollable <= 0.0f) {
    scroll->SetVerticalNormalizedPosition(1.0f);
    return;
  }
  // The row's centre and the content's top in the content's own space, the units of the sizes
  // above (world corners are screen pixels once the canvas scales to the window).
  const auto rowCorners = rowRect->GetWorldCorners();
  const float rowCentre =
      (content->InverseTransformPoint(rowCorners[0]).y + content->InverseTransformPoint(rowCorners[1]).y) * 0.5f;
  const float contentTop = content->GetLocalCorners()[1].y;
  // Puts the row's centre in the middle of the viewport as far as the ends allow. With a content
  // height of 2000 and a viewport of 800, scrollable is 1200; a row centred 1000 below the top
  // gives 1000 - 400 = 600 and a position of 1 - 600 / 1200 = 0.5. A row centred at 100 gives
  // -300, clamped to 0, which is position 1, the top.
  const float offset = std::clamp(contentTop - rowCentre - viewport->size().y * 0.5f, 0.0f, scrollable);
  // The tween's functions run in later frames, so they hold a Ref and check it instead of keeping
  // the raw pointer.
  engine::Ref<engine::ScrollRect> target(scroll);
  auto tween = engine::Tweens::To<float>(
      [target] { return target.Get() != nullptr ? target.Get()->verticalNormalizedPosition() : 0.0f; },
      [target](const float& v) {
        if (engine::ScrollRect* s = target.Get()) s->SetVerticalNormalizedPosition(v);
      },
      1.0f - offset / scrollable, SCROLL_SECONDS);
  tween->SetEase(engine::Ease::OutQuad);
  engine::Tweens::Link(*tween, this);
}

void TreasureBoxListUI::OnNonPerfectClearStageButtonClicked() {
  if (_nonPerfectClearStageID < 1) return;
  // The suggested stage does not come from the rows, so it may have none; the current selection is
  // then kept.
  TreasureBoxStageItem* row = FindItem(_nonPerfectClearStageID);
  if (row == nullptr) return;
  OnStageSelected(_nonPerfectClearStageID, row);
  ScrollToStageItem(_nonPerfectClearStageID);
}

void TreasureBoxListUI::OnMoveToStageButtonClicked() {
  if (_selectedStageID <= 0 || _lobbyUIManager == nullptr) return;
  // The id is passed by value, so the move keeps its target even if the selection changes while it
  // waits.
  MoveToStageAsync(_selectedStageID).Forget();
}

engine::Task<> TreasureBoxListUI::MoveToStageAsync(int32_t stageID) {
  // The caller forgets the task, so no one would receive an exception; it is caught and logged
  // here.
  try {
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr || _lobbyUIManager == nullptr) co_return;
    // If the lobby manager refuses the stage, the list stays open and nothing else is changed.
    if (!_lobbyUIManager->SetSelectedStage(stageID)) co_return;
    if (auto* lobby = dynamic_cast<LobbyMainUI*>(ui->IsOpened<LobbyMainUI>())) {
      lobby->SetSelectedStage(stageID);
      co_await engine::NextFrame();
      // The screen can be destroyed during the frame of waiting, and its members must not be used
      // after that.
      if (IsDestroyed()) co_return;
    }
    if (auto* scenes = FindManagerQuietly<SceneManager>()) scenes->SelectedStageID = stageID;
    // The manager is looked up again because the pointer from before the wait may no longer be
    // valid.
    ui = FindManagerQuietly<UIManager>();
    if (ui != nullptr) ui->Hide(this);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("스테이지 이동 처리 중 오류: ") + e.what());
  }
}

void TreasureBoxListUI::OnStageTypeChangedFromTab(EStageType stageType) {
  // Another tab pair, such as the lobby's, raises the same event, so this list follows a change
  // made there too. A repeat of the current type is ignored.
  if (stageType == _currentStageType) return;
  SetStageType(stageType);
  // The old selection belongs to the other stage type and has to be cleared before the rebuild, or
  // RestoreSelection would look for a stage that is not in the new list.
  CleanupSelection();
  UpdateUI();
}

void TreasureBoxListUI::OnTreasureBoxStateChanged(const TreasureBoxStateChangedEventData& message) {
  const std::vector<int32_t> stages = UnlockedStages();
  // Only the suggested stage is worked out again, and only for a stage unlocked in the shown type;
  // the rows are not rebuilt here, so selection and scroll position stay.
  if (std::find(stages.begin(), stages.end(), message.StageID) != stages.end()) UpdateNonPerfectClearStageDisplay();
}

void TreasureBoxListUI::OnCloseButtonClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

engine::RectTransform* TreasureBoxListUI::GetFirstTreasureButtonTransform() const {
  if (_stageItems.empty()) return nullptr;
  TreasureBoxStageItem* row = _stageItems.front().Get();
  return row != nullptr ? row->GetFirstTreasureButtonTransform() : nullptr;
}

void TreasureBoxListUI::ShowTreasureBoxPreview(ETreasureBoxType type, const std::map<ECurrencyType, int32_t>& rewards,
                                               const std::vector<std::shared_ptr<Chip>>* chips,
                                               const std::vector<std::shared_ptr<Equipment>>* equipments,
                                               engine::RectTransform* target) {
  TreasureBoxPreviewPopup* popup = _treasureBoxPreviewPopup.Get();
  if (popup == nullptr) return;
  popup->gameObject()->SetActive(true);
  TreasureBoxPreviewPopup::RewardList list(rewards.begin(), rewards.end());
  // The callback may run after this screen is gone, so it holds a Ref and does nothing if the
  // screen no longer exists.
  engine::Ref<TreasureBoxListUI> self(this);
  popup->ShowPreview(type, &list, chips, equipments, target, [self] {
    if (TreasureBoxListUI* alive = self.Get()) alive->OnTreasureBoxPreviewClosed();
  });
}

void TreasureBoxListUI::CloseTreasureBoxPreview() {
  TreasureBoxPreviewPopup* popup = _treasureBoxPreviewPopup.Get();
  // An inactive popup has no preview to close, so the call is skipped; this lets Closed and
  // OnDestroy both call this method.
  if (popup != nullptr && popup->gameObject()->activeSelf()) popup->ClosePopup();
}

void TreasureBoxListUI::OnTreasureBoxPreviewClosed() {
  if (TreasureBoxPreviewPopup* popup = _treasureBoxPreviewPopup.Get()) popup->gameObject()->SetActive(false);
}

engine::RectTransform* TreasureBoxListUI::GetCloseButtonTransform() const {
  engine::Button* button = _closeButton.Get();
  return button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace game
