#pragma once
// The relic screen of the lobby (opened without parameters). Two tabs: the warehouse lists every
// relic of the table in its grade's container (owned first, then rank, level and id), and the
// equipped tab shows the four slots and the effect cards of the equipped relics (best first). A
// warehouse cell opens the upgrade screen with the warehouse's order for its previous/next; a slot
// opens the equip picker. The detail button opens the attack summary, the description button the
// relic description. The tab survives while the screen object lives. Relic state is read from
// RelicManager only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Color.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class RedDotComponent;
class RelicDisplayComponent;
class RelicEquippedDescComponent;
class RelicEquippedSlotComponent;
class RelicManager;
class UIManager;
struct CurrencyChangedEventData;
struct RelicAcquiredMessage;
struct RelicEnhancedMessage;
struct RelicRankedUpMessage;

class RelicMainUI : public UIBase {
 public:
  enum class ERelicMainTab : int32_t { Warehouse = 0, Equipped = 1 };
  static constexpr int32_t POOL_PER_GRADE = 11;
  static constexpr int32_t GRADE_COUNT = 4;
  static constexpr const char* STAT_POPUP_TITLE_KEY = "relic_profile_attack_power";
  static constexpr const char* RED_DOT_NODE = "Lobby.Upgrade.Unit.Relic";

  engine::Ref<engine::Button> _warehouseTabButton, _equippedTabButton;
  engine::Ref<engine::Image> _warehouseTabBackground, _equippedTabBackground;
  engine::Color _activeTabColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveTabColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Ref<engine::Button> _closeButton, _detailButton, _descriptionButton;
  engine::Ref<engine::GameObject> _warehousePanel, _equippedPanel;
  std::array<engine::Ref<engine::RectTransform>, GRADE_COUNT> _gradeContainers;  // Rare, Epic, Legendary, Mythic
  std::shared_ptr<const engine::GameObjectTemplate> _cellTemplate;
  engine::Ref<engine::Text> _totalRelicDamageText;
  std::vector<engine::Ref<RelicEquippedSlotComponent>> _equippedSlots;
  std::vector<engine::Ref<RelicEquippedDescComponent>> _equippedDescs;
  engine::Ref<engine::GameObject> _equippedDescContent;
  // The line the empty shelf shows while no relic is worn: what the slots take.
  engine::Ref<engine::GameObject> _equippedEmptyText;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  ERelicMainTab CurrentTab() const { return _currentTab; }
  void SwitchTab(ERelicMainTab tab);
  void OnWarehouseTabClicked();
  void OnEquippedTabClicked();
  void OnDetailClicked();
  void OnDescriptionClicked();
  void OnCloseClicked();
  void OnWarehouseCellClicked(const RelicData* relic, std::shared_ptr<RelicSaveData> record);
  void OnEquippedSlotClicked(int32_t slotIndex);
  void RefreshWarehouse();
  void RefreshEquipped();

  const std::vector<int32_t>& SortedRelicIds() const { return _sortedRelicIds; }
  // The active cells of a grade's pool, in pool order (0 Rare ... 3 Mythic).
  std::vector<RelicDisplayComponent*> ActiveCells(int32_t gradeSlot) const;
  // The attack summary the detail button shows: (label, value) lines.
  std::vector<std::pair<std::string, std::string>> AttackSummary();
  static int32_t GradeSlot(ERelicGrade grade);

 protected:
  void OnCreate() override;

 private:
  void OnRelicChanged();
  void OnRelicAcquired(const RelicAcquiredMessage&) { OnRelicChanged(); }
  void OnRelicEnhanced(const RelicEnhancedMessage&) { OnRelicChanged(); }
  void OnRelicRankedUp(const RelicRankedUpMessage&) { OnRelicChanged(); }
  void OnCurrencyChanged(const CurrencyChangedEventData&);
  RelicDisplayComponent* TakeCell(int32_t gradeSlot);
  void BindButtons(bool bind);
  void DeactivateCells();

  ERelicMainTab _currentTab = ERelicMainTab::Warehouse;
  std::array<std::vector<engine::Ref<RelicDisplayComponent>>, GRADE_COUNT> _pools;
  std::vector<int32_t> _sortedRelicIds;
  engine::Ref<RedDotComponent> _warehouseBadge;
  RelicManager* _relicManager = nullptr;
  UIManager* _uiManager = nullptr;
  bool _subscribed = false;
};

}  // namespace game
