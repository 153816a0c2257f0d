#pragma once
// The equip picker: opened with [refresh callback, target slot index 0-3] from a slot of the relic
// screen. It lists the owned Legendary and Mythic relics (equipped first, then grade, rank, level,
// id) and plans up to four of them: a tap toggles a relic, a second relic of an already planned
// hero is refused with a toast, the first pick goes to the target slot when it is free, else to
// the first free slot. The equip button applies the plan (RelicManager::ApplyEquipPlan), runs the
// callback and closes; the close button discards the plan. RelicDescriptionPopup is the relic
// screen's static description (close or background button).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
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

class RelicEquippedDescComponent;
class RelicManager;
class UIManager;

class RelicEquipPickerItemComponent : public engine::Component {
 public:
  engine::Ref<RelicEquippedDescComponent> _desc;
  engine::Ref<engine::Button> _selectButton;
  engine::Ref<engine::GameObject> _dimImage;
  engine::Ref<engine::GameObject> _checkMark;

  void Initialize(const RelicData* relic, const RelicSaveData* record, bool planned, std::function<void(int32_t)> onClick);
  void SetPlanned(bool planned);
  bool IsPlanned() const { return _planned; }
  int32_t RelicId() const { return _relicId; }

 protected:
  void OnDestroy() override;

 private:
  int32_t _relicId = -1;
  bool _planned = false;
  std::function<void(int32_t)> _onClick;
};

class RelicEquipPickerUI : public UIBase {
 public:
  static constexpr int32_t MAX_EQUIP_SLOTS = 4;
  static constexpr const char* EQUIP_COUNT_FORMAT_KEY = "relic_equip_count_format";
  static constexpr const char* SAME_UNIT_KEY = "relic_warning_cantEquipSameUnit";

  engine::Ref<engine::RectTransform> _listContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _itemTemplate;
  engine::Ref<engine::Text> _equippedCountText;
  engine::Ref<engine::GameObject> _noRelicForEquip;
  engine::Ref<engine::Button> _closeButton, _equipButton;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void OnItemClicked(int32_t relicId);
  void OnEquipClicked();
  void OnCloseClicked();
  const std::array<int32_t, MAX_EQUIP_SLOTS>& PlannedSlots() const { return _plannedSlots; }
  int32_t TargetSlotIndex() const { return _targetSlotIndex; }
  const std::vector<std::pair<int32_t, engine::Ref<RelicEquipPickerItemComponent>>>& ActiveItems() const { return _activeItems; }

 private:
  void BuildList();
  void RefreshCountText();
  RelicEquipPickerItemComponent* FindItem(int32_t relicId) const;
  void ResetPlan() { _plannedSlots.fill(-1); }

  std::array<int32_t, MAX_EQUIP_SLOTS> _plannedSlots{-1, -1, -1, -1};
  int32_t _targetSlotIndex = 0;
  std::function<void()> _onRefreshCallback;
  std::vector<engine::Ref<RelicEquipPickerItemComponent>> _pool;
  std::vector<std::pair<int32_t, engine::Ref<RelicEquipPickerItemComponent>>> _activeItems;
  RelicManager* _relicManager = nullptr;
  UIManager* _uiManager = nullptr;
};

class RelicDescriptionPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton, _backgroundButton;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnClose();
};

}  // namespace game
