#pragma once
// What both stage information popups share (the lobby's tabbed one and the presenter-driven
// twin): the popup body that grows in over a dimmed background, the boss and elite area (none:
// an overlay; one: a single slot; more: one page per enemy with indicator toggles and wrapping
// previous / next buttons), the common-enemy slots, the reward items and the enemy tooltip. The
// popup owns the slots, items and tooltip it makes and destroys them at once when it closes.
// Every layout reference is optional. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/RewardMap.h"
#include "game/ui/core/UIBase.h"

namespace game {

class UIManager;

class EnemyDisplayComponent;
class EnemyTooltip;
class ItemDisplayComponent;

class StageInfoPopupBase : public UIBase {
 public:
  static constexpr const char* TOOLTIP_PATH = "UI/EnemyTooltip";
  static constexpr float BACKGROUND_ALPHA = 0.8f;

  // ---- layout ----
  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Text> _stageNameText;
  engine::Ref<engine::GameObject> _noEliteBossOverlay;
  engine::Ref<engine::GameObject> _singleEnemyLayout;
  engine::Ref<engine::GameObject> _multiEnemyLayout;
  engine::Ref<EnemyDisplayComponent> _singleEnemyDisplay;
  engine::Ref<EnemyDisplayComponent> _multiEnemyDisplay;
  engine::Ref<engine::Button> _previousEnemyButton;
  engine::Ref<engine::Button> _nextEnemyButton;
  engine::Ref<engine::Transform> _normalEnemiesContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _enemyDisplayPrefab;
  engine::Ref<engine::Transform> _rewardScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardItemPrefab;

  // ---- settings ----
  float _animationDuration = 0.3f;
  engine::Vector2 _tooltipOffset{0.0f, 100.0f};

  void ShowPreviousEliteBossEnemy();
  void ShowNextEliteBossEnemy();
  void OnEnemyClicked(int32_t enemyID, engine::Vector3 worldPosition);
  void ClosePopup();

  // ---- inspection ----
  const std::vector<int32_t>& EliteBossEnemyIDs() const { return _eliteBossEnemyIDs; }
  const std::vector<int32_t>& NormalEnemyIDs() const { return _normalEnemyIDs; }
  int32_t CurrentEliteBossIndex() const { return _currentEliteBossIndex; }
  const std::vector<engine::Ref<ItemDisplayComponent>>& RewardItems() const { return _rewardItems; }
  EnemyTooltip* Tooltip() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // Wires the buttons the popup adds to the shared ones (the shared ones are wired already).
  virtual void BindButtons() {}
  // Called when the tooltip this popup opened closes.
  virtual void OnTooltipClosed() {}
  // Whether the previous and next buttons show only with a page of the multi display shown.
  virtual bool ArrowsNeedAPage() const { return false; }
  // Whether the tooltip is opened with a close callback (OnTooltipClosed).
  virtual bool TooltipHasCloseCallback() const { return true; }
  // The UI manager the closing goes through (none: the closing hides nothing).
  virtual UIManager* ClosingUIManager() const;

  // The areas, from the lists as they are now.
  void ShowEnemies(std::vector<int32_t> eliteBossIDs, std::vector<int32_t> normalIDs);
  void ShowRewards(const RewardMap& rewards);
  // One item per entry in order (two entries of one currency make two items).
  void ShowRewardEntries(const std::vector<RewardMap::Entry>& rewards);
  // Only the common-enemy slots, from ids (the boss area is left as it is).
  void ShowNormalEnemies(std::vector<int32_t> normalIDs);
  // Fills an enemy slot whose taps open this popup's tooltip; resumes when the slot is filled.
  engine::Task<> SetupEnemyDisplayAsync(EnemyDisplayComponent* display, int32_t enemyID);
  void PlayShowAnimation();
  void StopShowAnimation();
  // Destroys the slots and items and hides the tooltip (with its animation).
  void CleanupContent();
  // Takes this popup's click handler off every enemy slot (common, single and multi).
  void RemoveEnemyClickHandlers();

  static void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
  }
  // Destroys the components' objects at once and empties the list.
  template <class T>
  static void DestroyAll(std::vector<engine::Ref<T>>& items) {
    for (const auto& item : items)
      if (T* component = item.Get()) engine::Object::DestroyImmediate(component->gameObject());
    items.clear();
  }

  std::vector<int32_t> _eliteBossEnemyIDs;
  int32_t _currentEliteBossIndex = 0;
  std::vector<int32_t> _normalEnemyIDs;

 private:
  void DisplayEliteBossEnemies();
  void UpdateMultiEnemyDisplay();
  void DisplayNormalEnemies();
  void SetupEnemyDisplay(EnemyDisplayComponent* display, int32_t enemyID);
  void CleanupNormalEnemyDisplays();
  void CleanupRewardItems();
  // Lays the reward tiles out in as few rows as the row's width allows, the rows as even as they
  // can be (six tiles where four fit: two rows of three), every tile at its own size.
  void FitRewardRows();

  std::vector<engine::Ref<EnemyDisplayComponent>> _normalEnemyDisplays;
  std::vector<engine::Ref<ItemDisplayComponent>> _rewardItems;
  engine::SequencePtr _showSequence;
  engine::Ref<EnemyTooltip> _currentTooltip;
};

}  // namespace game
