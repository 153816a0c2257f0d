/*
 * Draws one stage's row, with its name, clear status, background and overlays, and passes taps on
 * to the parent list. Initialize stores the stage and the managers, draws everything once and
 * subscribes to two broker messages; these are not addressed to a single row, so both handlers
 * compare the stage id first. Overlays are worked out anew from the clear record and the box
 * states each time and not tracked. Selection is one flag, set through SetSelected, that the
 * background and the scale animations read.
 */
#include "game/ui/lobby/treasure_boxes/TreasureBoxStageItem.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Saturate.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/data/stage/StageDataSO.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/LobbyDataModule.h"
#include "game/ui/lobby/LobbyStageModule.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/lobby/stage_info/StageInfoPopupUI.h"
#include "game/ui/lobby/treasure_boxes/StageTreasureBoxSystemComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Null as soon as one link of the chain from lobby to player data is missing; the callers treat
// that as no clear record or leave the row as it is.
PlayerDataManager* RowPlayerData() {
  LobbyUIManager* lobby = FindManagerQuietly<LobbyUIManager>();
  LobbyDataModule* data = lobby != nullptr ? lobby->GetDataModule() : nullptr;
  return data != nullptr ? data->GetPlayerDataManager() : nullptr;
}

}  // namespace

void TreasureBoxStageItem::Awake() {
  if (engine::Button* button = _stageSelectButton.Get()) button->onClick.Add(this, [this] { OnStageSelectClicked(); });
  if (engine::Button* button = _stageInfoButton.Get()) button->onClick.Add(this, [this] { OnStageInfoClicked(); });
}

// The broker and the tween manager both refer to this row from outside, so the subscriptions and
// the scale tween have to end with it.
void TreasureBoxStageItem::OnDestroy() {
  if (engine::Button* button = _stageSelectButton.Get()) button->onClick.RemoveAll(this);
  if (engine::Button* button = _stageInfoButton.Get()) button->onClick.RemoveAll(this);
  Unsubscribe();
  engine::Tweens::Manager().Kill(transform());
}

// The flag makes repeated calls harmless and is cleared even when no broker can be resolved any
// more.
void TreasureBoxStageItem::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<TreasureBoxClickEventData>(this);
    broker->Unsubscribe<TreasureBoxStateChangedEventData>(this);
  }
}

// The order matters: the background reads _stageType, and UpdateOverlays gives up without
// _treasureBoxManager, so the fields are set before the drawing calls. A row without its box strip
// or the manager is still named and given its status, but isn't subscribed here.
void TreasureBoxStageItem::Initialize(int32_t stageID, EStageType stageType, TreasureBoxListUI* parentUI) {
  _stageID = stageID;
  _stageType = stageType;
  _parentUI.Reset(parentUI);
  _treasureBoxManager.Reset(FindManagerQuietly<TreasureBoxManager>());
  SetStageTypeBackground();
  UpdateStageName();
  UpdateClearStatus();
  UpdateOverlays();
  StageTreasureBoxSystemComponent* strip = _treasureBoxSystem.Get();
  TreasureBoxManager* boxes = _treasureBoxManager.Get();
  if (strip == nullptr || boxes == nullptr) return;
  strip->SetTreasureBoxManager(boxes);
  // A second Initialize must not subscribe twice. The existing subscription stays valid for a new
  // stage, because the handlers compare with the current _stageID.
  if (!_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Subscribe<TreasureBoxClickEventData>(this, &TreasureBoxStageItem::OnTreasureBoxClicked);
      broker->Subscribe<TreasureBoxStateChangedEventData>(this, &TreasureBoxStageItem::OnTreasureBoxStateChanged);
      _subscribed = true;
    }
  }
  if (const std::optional<StageTreasureBoxInfo> info = boxes->GetStageTreasureBoxInfo(_stageID)) strip->UpdateStageInfo(*info);
}

// A stage without a data record is named by its id through the format text. Without the lobby's
// stage module the text is left untouched.
void TreasureBoxStageItem::UpdateStageName() {
  engine::Text* name = _stageNameText.Get();
  LobbyUIManager* lobby = FindManagerQuietly<LobbyUIManager>();
  LobbyStageModule* stages = lobby != nullptr ? lobby->GetStageModule() : nullptr;
  if (name == nullptr || stages == nullptr) return;
  const std::shared_ptr<StageDataSO> record = stages->GetStageData(_stageID);
  name->SetText(record != nullptr ? LocalizationManager::GetLocalizedText("LocalizationTables", record->stageName)
                                  : LocalizationManager::GetLocalizedTextFormat("stage_name_format", _stageID));
}

// The cases are tested from best to plainest: a perfect clear hides the health figure, and a clear
// with no health recorded above zero gets the generic text. Without a record the text is emptied,
// which also wipes what an earlier stage left in the row.
void TreasureBoxStageItem::UpdateClearStatus() {
  engine::Text* status = _clearStatusText.Get();
  if (status == nullptr) return;
  PlayerDataManager* players = RowPlayerData();
  const std::optional<StageClearRecord> record = players != nullptr ? players->GetStageClearRecord(_stageID) : std::nullopt;
  if (!record) {
    status->SetText("");
  } else if (record->isPerfectClear) {
    status->SetText(LocalizationManager::GetLocalizedText("perfect_clear"));
  } else if (record->baseHealthPercentage > 0.0f) {
    // Rounded down, so 72.9 is shown as 72 and 99.9 doesn't pass for 100. The saturating
    // conversion is used because a plain cast of a float outside the int32 range is undefined in
    // C++.
    const int32_t whole = engine::SaturateFloatToInt32(std::floor(record->baseHealthPercentage));
    status->SetText(LocalizationManager::GetLocalizedTextFormat("stage_clear_with_health", whole));
  } else {
    status->SetText(LocalizationManager::GetLocalizedText("stage_clear_completed"));
  }
}

// Hides all three overlays and then shows those that apply, so nothing lingers from an earlier
// state. Without the managers it returns before hiding, and the overlays stay as they were.
void TreasureBoxStageItem::UpdateOverlays() {
  TreasureBoxManager* boxes = _treasureBoxManager.Get();
  PlayerDataManager* players = RowPlayerData();
  if (boxes == nullptr || players == nullptr) return;
  auto show = [](const engine::Ref<engine::GameObject>& overlay, bool shown) {
    if (engine::GameObject* object = overlay.Get()) object->SetActive(shown);
  };
  show(_clearOverlay, false);
  show(_perfectClearOverlay, false);
  show(_claimedOverlay, false);
  const std::optional<StageClearRecord> record = players->GetStageClearRecord(_stageID);
  if (!record) return;
  bool allClaimed = false;
  if (const std::optional<StageTreasureBoxInfo> info = boxes->GetStageTreasureBoxInfo(_stageID)) {
    // Starts false for a stage with no boxes, which would otherwise count as fully claimed. With
    // boxes, a single one in another state is enough: Claimed, Claimed, Available gives false.
    allClaimed = !info->TreasureBoxes.empty();
    for (const TreasureBoxData& box : info->TreasureBoxes) allClaimed = allClaimed && box.State == ETreasureBoxState::Claimed;
  }
  if (record->isPerfectClear && allClaimed) {
    show(_claimedOverlay, true);
    show(_perfectClearOverlay, true);
  } else {
    // The claimed overlay needs a perfect clear as well, so a normal clear shows the plain clear
    // overlay even when every box is claimed.
    show(record->isPerfectClear ? _perfectClearOverlay : _clearOverlay, true);
  }
}

// The sprite of the stage type wins, and the background then doesn't change with selection. The
// selected/unselected pair is the fallback when that sprite is missing, and it needs two entries
// because index 1 is read.
void TreasureBoxStageItem::SetStageTypeBackground() {
  engine::Image* background = _backgroundImage.Get();
  if (background == nullptr) return;
  if (_stageType == EStageType::Elite && _eliteStageBackgroundSprite) {
    background->SetSprite(_eliteStageBackgroundSprite);
  } else if (_stageType == EStageType::Normal && _normalStageBackgroundSprite) {
    background->SetSprite(_normalStageBackgroundSprite);
  } else if (_backgroundSprites.size() > 1) {
    background->SetSprite(_backgroundSprites[_isSelected ? 1 : 0]);
  }
}

// Ends the running scale tween first, so quick taps don't leave two sequences pulling at one
// transform. SetTarget ties the new sequence to that transform, which is the key that Kill here
// and in OnDestroy uses.
void TreasureBoxStageItem::ScaleTo(float scale, float seconds, engine::Ease ease, bool pressFirst) {
  engine::Transform* target = transform();
  engine::Tweens::Manager().Kill(target);
  auto sequence = engine::Tweens::Sequence();
  if (pressFirst) sequence->Append(engine::Tweens::Scale(target, PRESSED_SCALE, PRESS_STEP_SECONDS));
  auto grow = engine::Tweens::Scale(target, scale, seconds);
  grow->SetEase(ease);
  sequence->Append(grow);
  sequence->SetTarget(target);
  engine::Tweens::Link(*sequence, this);
}

void TreasureBoxStageItem::SetSelected(bool selected) {
  _isSelected = selected;
  if (engine::GameObject* indicator = _selectionIndicator.Get()) indicator->SetActive(selected);
  // Must follow the assignment of _isSelected, which picks the fallback sprite.
  SetStageTypeBackground();
  ScaleTo(selected ? SELECTED_SCALE : 1.0f, SELECT_SECONDS, selected ? engine::Ease::OutBack : engine::Ease::OutQuad, false);
}

// The list is told first: if it calls SetSelected on this row, _isSelected is already up to date
// when the final scale is chosen, and the press animation replaces the tween that SetSelected
// started.
void TreasureBoxStageItem::OnStageSelectClicked() {
  if (TreasureBoxListUI* list = _parentUI.Get()) list->OnStageSelected(_stageID, this);
  ScaleTo(_isSelected ? SELECTED_SCALE : 1.0f, PRESS_STEP_SECONDS, engine::Ease::OutQuad, true);
}

void TreasureBoxStageItem::OnStageInfoClicked() {
  if (LobbyUIManager* lobby = FindManagerQuietly<LobbyUIManager>()) lobby->ShowStageInfoPopup(_stageID);
}

engine::RectTransform* TreasureBoxStageItem::GetFirstTreasureButtonTransform() const {
  const StageTreasureBoxSystemComponent* strip = _treasureBoxSystem.Get();
  return strip != nullptr ? strip->GetFirstTreasureButtonTransform() : nullptr;
}

void TreasureBoxStageItem::OnTreasureBoxStateChanged(const TreasureBoxStateChangedEventData& message) {
  if (message.StageID == _stageID) UpdateOverlays();
}

// Handles a tap on one of this stage's boxes in three independent steps: report it to the tutorial
// if it was waited for, show a preview unless the box is Available, and redraw the overlays.
void TreasureBoxStageItem::OnTreasureBoxClicked(const TreasureBoxClickEventData& message) {
  if (message.StageID != _stageID) return;
  engine::Transform* clicked = message.ClickedTransform.Get();
  TutorialManager* tutorial = FindManagerQuietly<TutorialManager>();
  // All conditions must hold together, so taps on other stages or box types don't complete the
  // tutorial step. The box's state plays no part here.
  if (tutorial != nullptr && tutorial->IsTutorialActive() && tutorial->CurrentBlock() == TUTORIAL_BLOCK &&
      _stageID == TUTORIAL_STAGE_ID && message.BoxType == ETreasureBoxType::FirstClear) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      TutorialNavigationCompleteEvent event(ETutorialTarget::FirstClearTreasureBox,
                                            engine::Ref<engine::GameObject>(clicked != nullptr ? clicked->gameObject() : nullptr),
                                            "사용자 클릭", true, "성공");
      broker->PublishSafe(event);
    }
  }
  TreasureBoxListUI* list = _parentUI.Get();
  TreasureBoxManager* boxes = _treasureBoxManager.Get();
  if (list != nullptr && boxes != nullptr && message.State != ETreasureBoxState::Available) {
    const std::optional<StageTreasureBoxInfo> info = boxes->GetStageTreasureBoxInfo(_stageID);
    // Points into info, which therefore has to stay in scope until the preview call below is done.
    const TreasureBoxData* box = nullptr;
    if (info) {
      for (const TreasureBoxData& candidate : info->TreasureBoxes) {
        if (candidate.BoxType == message.BoxType) {
          box = &candidate;
          break;
        }
      }
    }
    if (box != nullptr) {
      // Rewards carried by the message take precedence over the ones listed for the box. Even then
      // the box must be found in the stage's info, or no preview appears.
      const auto& rewards = message.ActualRewards ? *message.ActualRewards : box->Rewards;
      // An absent list is passed as null. The other pointers lead into the message itself, so they
      // may be relied on just for the duration of this call.
      list->ShowTreasureBoxPreview(message.BoxType, rewards, message.GeneratedChips ? &*message.GeneratedChips : nullptr,
                                   message.GeneratedEquipments ? &*message.GeneratedEquipments : nullptr,
                                   clicked != nullptr ? clicked->GetComponent<engine::RectTransform>() : nullptr);
    }
  }
  UpdateOverlays();
}

}  // namespace game
