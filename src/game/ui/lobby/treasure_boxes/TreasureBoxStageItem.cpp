#include "game/ui/lobby/treasure_boxes/TreasureBoxStageItem.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/stage/StageDataSO.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"

namespace game {

void TreasureBoxStageItem::Initialize(int32_t stageID, EStageType stageType, TreasureBoxListUI* owner) {
  _stageID = stageID;
  _stageType = stageType;
  _owner.Reset(owner);
  if (engine::Text* name = _stageNameText.Get()) {
    std::string text = LocalizationManager::GetLocalizedTextFormat("current_stage_format", stageID % 1000);
    if (auto* stages = FindManagerQuietly<StageManager>()) {
      if (auto record = stages->LoadStageData(stageID)) {
        text = LocalizationManager::GetLocalizedText("LocalizationTables", record->stageName);
      }
    }
    name->SetText(text);
  }
  if (engine::Button* button = _selectButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      if (TreasureBoxListUI* list = _owner.Get()) list->OnStageSelected(_stageID, this);
    });
  }
  SetSelected(false);
  RefreshBoxes();
}

void TreasureBoxStageItem::RefreshBoxes() {
  auto* boxes = FindManagerQuietly<TreasureBoxManager>();
  const std::optional<StageTreasureBoxInfo> info = boxes != nullptr ? boxes->GetStageTreasureBoxInfo(_stageID) : std::nullopt;
  for (size_t i = 0; i < _states.size(); ++i) {
    _states[i] = ETreasureBoxState::Locked;
    if (info && i < info->TreasureBoxes.size()) _states[i] = info->TreasureBoxes[i].State;
    engine::Image* image = _boxImages[i].Get();
    if (image == nullptr) continue;
    image->SetColor(_states[i] == ETreasureBoxState::Claimed     ? CLAIMED_COLOR
                    : _states[i] == ETreasureBoxState::Available ? AVAILABLE_COLOR
                                                                 : LOCKED_COLOR);
  }
}

void TreasureBoxStageItem::SetSelected(bool selected) {
  _isSelected = selected;
  if (engine::GameObject* indicator = _selectedIndicator.Get()) indicator->SetActive(selected);
  const float scale = selected ? SELECTED_SCALE : 1.0f;
  transform()->SetLocalScale({scale, scale});
}

engine::RectTransform* TreasureBoxStageItem::FirstBoxTransform() const {
  engine::Image* image = _boxImages[0].Get();
  return image != nullptr ? image->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace game
