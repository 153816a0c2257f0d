#pragma once
// The treasure boxes of one track (normal or elite) as a popup list: one row per stage the player
// can reach (its first stage always), the stage recommended to replay (the lowest cleared stage
// with a box to open, else the lowest one cleared without a perfect clear), the selected row and a
// button that moves the lobby to the selected stage. The track shown is remembered in
// "LastOpenedClearListStageType". Destroyed when hidden, so every opening builds it anew. Every
// layout reference is optional. Main thread only.
//
// Opening parameters: [0] the EStageType, [1] an optional stage id to select.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/messages/TreasureBoxMessages.h"
#include "game/ui/core/UIBase.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class LobbyUIManager;
class StageTypeTapComponent;
class TreasureBoxPreviewPopup;
class TreasureBoxStageItem;

class TreasureBoxListUI : public UIBase {
 public:
  static constexpr const char* LAST_STAGE_TYPE_KEY = "LastOpenedClearListStageType";
  static constexpr float SCROLL_SECONDS = 0.5f;

  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::Transform> _contentParent;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _moveToStageButton;
  engine::Ref<engine::Text> _moveToStageButtonText;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::GameObject> _nonPerfectClearStagePanel;
  engine::Ref<engine::Text> _nonPerfectClearStageText;
  engine::Ref<engine::Button> _nonPerfectClearStageButton;
  // The normal and elite tabs; their selections reach the lobby main screen's track too.
  engine::Ref<StageTypeTapComponent> _stageTypeTapComponent;
  std::shared_ptr<const engine::GameObjectTemplate> _stageItemPrefab;
  engine::Ref<TreasureBoxPreviewPopup> _treasureBoxPreviewPopup;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void OnStageSelected(int32_t stageID, TreasureBoxStageItem* item);
  void OnTreasureBoxStateChanged(const TreasureBoxStateChangedEventData& message);
  void OnStageTypeChangedFromTab(EStageType stageType);
  void OnCloseButtonClicked();
  void OnMoveToStageButtonClicked();
  void OnNonPerfectClearStageButtonClicked();
  // The preview bubble of a box its row cannot open, placed at the touched box; it hides itself
  // again when closed. Nothing without the preview popup.
  void ShowTreasureBoxPreview(ETreasureBoxType type, const std::map<ECurrencyType, int32_t>& rewards,
                              const std::vector<std::shared_ptr<Chip>>* chips,
                              const std::vector<std::shared_ptr<Equipment>>* equipments, engine::RectTransform* target);
  void ShowTreasureBoxPreview(ETreasureBoxType type, const std::map<ECurrencyType, int32_t>& rewards,
                              engine::RectTransform* target) {
    ShowTreasureBoxPreview(type, rewards, nullptr, nullptr, target);
  }
  // The first row's first box (the tutorial's target).
  engine::RectTransform* GetFirstTreasureButtonTransform() const;
  engine::RectTransform* GetCloseButtonTransform() const;
  void CleanupSelection();

  // The lowest unlocked stage of the type whose clear is not perfect, else the highest unlocked
  // one; -1 without the managers or without unlocked stages.
  int32_t FindLowestNonPerfectClearStage() const;
  void UpdateUI();

  // ---- inspection ----
  EStageType CurrentStageType() const { return _currentStageType; }
  int32_t SelectedStageID() const { return _selectedStageID; }
  int32_t NonPerfectClearStageID() const { return _nonPerfectClearStageID; }
  bool IsRecommendedForRewards() const { return _isRecommendedForRewards; }
  const std::vector<engine::Ref<TreasureBoxStageItem>>& StageItems() const { return _stageItems; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetStageType(EStageType stageType);
  void UpdateNonPerfectClearStageDisplay();
  void RestoreSelection();
  void UpdateMoveButtonState();
  void OnTreasureBoxPreviewClosed();
  void CloseTreasureBoxPreview();
  void ScrollToStageItem(int32_t stageID);
  TreasureBoxStageItem* FindItem(int32_t stageID) const;
  engine::Task<> MoveToStageAsync(int32_t stageID);
  std::vector<int32_t> UnlockedStages() const;

  std::vector<engine::Ref<TreasureBoxStageItem>> _stageItems;
  int32_t _selectedStageID = -1;
  EStageType _currentStageType = EStageType::Normal;
  LobbyUIManager* _lobbyUIManager = nullptr;
  engine::Ref<TreasureBoxStageItem> _currentSelectedItem;
  int32_t _nonPerfectClearStageID = -1;
  bool _isRecommendedForRewards = false;
  pellum::IMessageBrokerService* _broker = nullptr;
};

}  // namespace game
