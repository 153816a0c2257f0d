#pragma once
// The popup that lists, for one hero of the running battle, every card that hero has taken so far
// (CardManager.GetUnitAppliedCards, a card taken three times listed three times). Five unit
// buttons ("UnitButton0" … "UnitButton4") stand for the hero slots and switch between heroes; a
// card cell's tap opens its detail popup by the openers' rule (a Spawn card opens nothing).
// Opened from a pick screen's hero slot with the slot index, or from the HUD's
// "SelectedCardsInfoButton" without one (the first slot with a hero is shown). Popup layer,
// active on load, destroyed on hide.
//
// While open the battle is paused: a running battle's time scale becomes 0 with a
// GamePauseMessage (an already stopped battle, under a pick screen, stays stopped and hears
// nothing). The close and again the destruction resume it: a battle found stopped stays stopped;
// otherwise the saved "GameSpeedIndex" picks the panel's own speed (1.0, 1.5, 2.0), an index
// outside them gives back the time scale found at the opening, and a GameResumeMessage goes out.
// Main thread only.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/units/ICardDetailDisplay.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CardManager;
class UnitSpawnManager;

class SelectedCardsInfoPanel : public UIBase, public ICardDetailDisplay {
 public:
  static constexpr int32_t SLOT_COUNT = 5;
  static constexpr const char* TITLE = "선택된 카드 정보 전체보기";
  // The caption over the list of a hero that has taken no card.
  static constexpr const char* EMPTY_LIST_KEY = "selected_cards_empty";
  static constexpr std::array<float, 3> SPEED_VALUES = {1.0f, 1.5f, 2.0f};

  // ---- layout ----
  engine::Ref<engine::GameObject> _panelRoot;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Text> _panelTitleText;
  engine::Ref<engine::GameObject> _nonSelectedUnitOverlay;
  std::vector<engine::Ref<engine::Button>> _unitButtons;
  std::vector<engine::Ref<engine::Image>> _unitIcons;
  std::vector<engine::Ref<engine::GameObject>> _spawnedOverlays;
  std::vector<engine::Ref<engine::GameObject>> _unspawnedOverlays;
  std::vector<engine::Ref<engine::Image>> _unitRankIcons;
  std::vector<engine::Ref<engine::Image>> _selectionStatusImages;
  std::vector<std::shared_ptr<const engine::Sprite>> _selectionStatusSprites;
  engine::Ref<engine::Transform> _cardContainer;
  std::string _cardItemTemplate = "UI/UnitCardItem";
  engine::Ref<engine::ScrollRect> _scrollRect;

  engine::Task<> OpenedAsync(UIParams param) override;
  engine::Task<> ClosedAsync(UIParams param) override;
  void ShowCardDetail(const std::shared_ptr<const UnitCardDisplayData>& cardData) override;

  void OnCloseButtonClicked();
  void OnUnitButtonClicked(int32_t slotIndex);
  // The sprite index the selection-status image shows for a count (-1: none).
  int32_t SelectionStatusSpriteIndex(int32_t selectionCount) const;

  const std::optional<EUnitType>& SelectedUnitType() const { return _selectedUnitType; }
  const std::vector<engine::Ref<engine::GameObject>>& CreatedCardItems() const { return _createdCardItems; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void PauseGame();
  void ResumeGame();
  void UpdateUnitStates();
  void UpdateUnitButtonUI(int32_t slotIndex, EUnitType unitType, bool hasUnit);
  void UpdateSelectionStatusImage(int32_t slotIndex, int32_t selectionCount);
  void SelectUnitBySlotIndex(int32_t slotIndex);
  void SelectFirstSpawnedUnit();
  void UpdateCardList();
  void CreateCardItems(const std::vector<std::shared_ptr<struct CardDataSO>>& cards);
  void ClearCardItems();
  engine::Task<> ScrollToTopNextFrame();

  CardManager* Cards() const;
  engine::Ref<UnitSpawnManager> _unitSpawnManager;
  std::optional<EUnitType> _selectedUnitType;
  std::vector<engine::Ref<engine::GameObject>> _createdCardItems;
  std::vector<std::pair<EUnitType, bool>> _unitStates;
  float _previousTimeScale = 1.0f;
};

}  // namespace game
