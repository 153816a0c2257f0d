#pragma once
// The two single-choice equipment filter drop-downs: EquipmentTypeFilterPopupLiteUI (by slot
// type; the character screen opens it from its filter button, placed at the button) and
// EquipmentFilterPopupLiteUI (by rarity; no screen opens it yet). Both offer an "All" choice and
// one choice per value, highlight the choice last made in this popup object, report a choice
// through the callback given at opening (none: all) and close with their animation; a tap on the
// dim closes without a choice. Opened with [callback, anything, anchor transform or nothing].

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Selectable.h"
#include "game/meta/equipment/EquipmentRarity.h"
#include "game/meta/equipment/EquipmentType.h"
#include "game/meta/equipment/ui/FilterPopupAnimation.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class EquipmentFilterLiteButton;

template <class T>
class LiteEquipmentFilterPopup : public UIBase {
 public:
  using Callback = std::function<void(std::optional<T>)>;

  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _popupCanvasGroup;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Transform> _allFilterContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _allButtonPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _filterButtonPrefab;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnAllButtonClicked() { Choose(std::nullopt); }
  void OnValueButtonClicked(T value) { Choose(value); }
  void OnCloseButtonClicked() { PlayHideAnimation(); }
  std::optional<T> CurrentFilter() const { return _currentFilter; }
  const std::vector<engine::Ref<EquipmentFilterLiteButton>>& FilterButtons() const { return _filterButtons; }
  engine::Button* AllButton() const { return _allButton.Get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // The container of the value buttons (each popup names its own).
  virtual engine::Transform* FilterContainer() const = 0;
  virtual std::vector<T> Values() const = 0;
  virtual std::string AllLabel() const = 0;
  virtual std::string LabelOf(T value) const = 0;
  // What a value button's tap runs.
  virtual void OnValueTapped(T value) { OnValueButtonClicked(value); }

 private:
  void Choose(std::optional<T> value);
  void CreateFilterButtons();
  void CleanupFilterButtons();
  void UpdateSelectionVisual();
  void PlayHideAnimation();

  FilterPopupAnimation _animation;
  Callback _onFilterCallback;
  std::optional<T> _currentFilter;
  engine::Ref<engine::Button> _allButton;
  std::vector<engine::Ref<EquipmentFilterLiteButton>> _filterButtons;
};

class EquipmentTypeFilterPopupLiteUI final : public LiteEquipmentFilterPopup<EquipmentType> {
 public:
  engine::Ref<engine::Transform> _equipmentTypeFilterContainer;

  static std::string GetEquipmentTypeDisplayName(EquipmentType type);
  void OnEquipmentTypeButtonClicked(EquipmentType type) { OnValueButtonClicked(type); }

 protected:
  engine::Transform* FilterContainer() const override { return _equipmentTypeFilterContainer.Get(); }
  void OnValueTapped(EquipmentType type) override { OnEquipmentTypeButtonClicked(type); }
  std::vector<EquipmentType> Values() const override;
  std::string AllLabel() const override { return "All"; }
  std::string LabelOf(EquipmentType value) const override { return GetEquipmentTypeDisplayName(value); }
};

class EquipmentFilterPopupLiteUI final : public LiteEquipmentFilterPopup<EquipmentRarity> {
 public:
  engine::Ref<engine::Transform> _equipmentFilterContainer;

 protected:
  engine::Transform* FilterContainer() const override { return _equipmentFilterContainer.Get(); }
  std::vector<EquipmentRarity> Values() const override;
  std::string AllLabel() const override { return "전체"; }
  std::string LabelOf(EquipmentRarity value) const override;
};

extern template class LiteEquipmentFilterPopup<EquipmentType>;
extern template class LiteEquipmentFilterPopup<EquipmentRarity>;

}  // namespace game
