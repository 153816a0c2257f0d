#pragma once
// The enemy book: a header with the kinds in the book, those discovered and the share, one tab
// per race with kinds in the book, the Normal, Elite and Boss filters, the grid of the selected
// race and type, and a detail panel for one kind. A tap on a cell whose discovery reward waits
// claims it at once (the reward popup shows what was granted, the grid scrolls on to the next
// waiting cell when that one is out of view); a tap on any other cell opens the detail. Every
// number, name and badge id comes from the EnemyBookManager; the screen keeps only its selection,
// which each opening resets to the first race and its first type. Every layout element is
// optional: a step skips what it lacks.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

class EnemyBookItemUI;
class EnemyLabelComponent;
class EnemyRaceCardUI;
class ItemDisplayComponent;
class RedDotComponent;
class RedDotManager;
class UIManager;

class EnemyBookUI : public UIBase {
 public:
  static constexpr int32_t InvalidEnemyID = -1;
  static constexpr const char* RACE_ICON_FORMAT = "Sprites/UI/Icons/EnemyBookRaceType/UI_base_monster book_icon{0}";
  static constexpr float SCROLL_SECONDS = 0.3f;
  // The race's icon number (none for a race without an icon).
  static std::optional<int32_t> RaceIconNumber(EEnemyRaceType race);
  // The share shown in the header: the ratio in percent to the nearest integer, halves to even.
  static std::string ProgressPercentText(float ratio);

  // closing
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _bgCloseButton;
  // header
  engine::Ref<engine::Text> _headerTotalText;
  engine::Ref<engine::Text> _headerDiscoveredText;
  engine::Ref<engine::Text> _headerProgressText;
  engine::Ref<engine::Slider> _headerProgressSlider;
  // race tabs
  engine::Ref<engine::RectTransform> _raceTabContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _enemyRaceCardPrefab;
  std::shared_ptr<const engine::Sprite> _selectedTabSprite;
  std::shared_ptr<const engine::Sprite> _unselectedTabSprite;
  engine::Color _unselectedTextColor{0.5f, 0.5f, 0.5f, 1.0f};
  // type filters
  engine::Ref<engine::Button> _normalFilterButton;
  engine::Ref<engine::Button> _eliteFilterButton;
  engine::Ref<engine::Button> _bossFilterButton;
  engine::Ref<engine::Text> _normalFilterButtonText;
  engine::Ref<engine::Text> _eliteFilterButtonText;
  engine::Ref<engine::Text> _bossFilterButtonText;
  engine::Ref<RedDotComponent> _normalFilterRedDot;
  engine::Ref<RedDotComponent> _eliteFilterRedDot;
  engine::Ref<RedDotComponent> _bossFilterRedDot;
  // grid
  engine::Ref<engine::ScrollRect> _mainScrollRect;
  engine::Ref<engine::RectTransform> _gridContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _enemyItemPrefab;
  std::vector<engine::Ref<engine::RectTransform>> _layoutRebuildTargets;
  // detail
  engine::Ref<engine::GameObject> _detailPanel;
  engine::Ref<engine::Button> _detailBGCloseButton;
  engine::Ref<engine::Button> _detailCloseButton;
  engine::Ref<engine::Image> _detailEnemyImage;
  engine::Ref<engine::Text> _detailEnemyNameText;
  engine::Ref<engine::Text> _detailEnemyDescriptionText;
  engine::Ref<EnemyLabelComponent> _enemyTypeLabel;
  engine::Ref<EnemyLabelComponent> _enemyRaceLabel;
  engine::Ref<engine::GameObject> _detailUnlockedGroup;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _totalKillText;
  engine::Ref<engine::Slider> _expGauge;
  engine::Ref<engine::Text> _detailDamageBonusText;
  engine::Ref<ItemDisplayComponent> _detailRewardDisplay;
  engine::Ref<engine::Button> _detailClaimButton;
  engine::Ref<engine::GameObject> _detailClaimButtonDisabled;
  engine::Ref<RedDotComponent> _detailClaimButtonRedDot;
  engine::Ref<engine::RectTransform> _unitContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _unitCardPrefab;

  engine::Task<> OpenedAsync(UIParams param) override;
  engine::Task<> ClosedAsync(UIParams param) override;

  EEnemyRaceType CurrentRace() const { return _currentRace; }
  EEnemyType CurrentType() const { return _currentType; }
  int32_t SelectedEnemyID() const { return _selectedEnemyID; }
  const std::map<EEnemyRaceType, engine::Ref<EnemyRaceCardUI>>& RaceTabs() const { return _raceTabs; }
  const std::vector<engine::Ref<EnemyBookItemUI>>& EnemyItems() const { return _enemyItems; }

  void SelectType(EEnemyType type);
  void SelectRace(EEnemyRaceType race);
  void ShowDetail(int32_t enemyID);
  void HideDetail();
  void CloseScreen();
  engine::Task<> ClaimFromGridAsync(int32_t enemyID);
  engine::Task<> ClaimFromDetailAsync();

 protected:
  void OnDestroy() override;

 private:
  void WireButtons();
  void UnwireButtons();
  void BuildRaceTabs();
  void ClearRaceTabs();
  void ClearEnemyItems();
  void RefreshAll();
  void RefreshHeader();
  void RefreshFilterVisuals();
  void RefreshGrid();
  void OnItemClicked(const EnemyBookCard& card);
  engine::Task<> ClaimAndRefreshAsync(int32_t enemyID);
  void ScrollToFirstRewardable(std::optional<int32_t> excluded = std::nullopt);
  void RebuildRecommendedUnits(const std::vector<EUnitType>* units);
  void Cleanup();

  EnemyBookManager* _enemyBookManager = nullptr;
  UIManager* _uiManager = nullptr;
  RedDotManager* _redDotManager = nullptr;
  EEnemyRaceType _currentRace = EEnemyRaceType::None;
  EEnemyType _currentType = EEnemyType::Normal;
  int32_t _selectedEnemyID = InvalidEnemyID;
  std::map<EEnemyRaceType, engine::Ref<EnemyRaceCardUI>> _raceTabs;
  std::vector<engine::Ref<EnemyBookItemUI>> _enemyItems;
};

}  // namespace game
