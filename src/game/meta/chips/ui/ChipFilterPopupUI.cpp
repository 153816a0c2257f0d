#include "game/meta/chips/ui/ChipFilterPopupUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

template <class C>
C* SpawnChipFilterButton(const std::shared_ptr<const engine::GameObjectTemplate>& prefab, engine::Transform* parent,
                         std::vector<engine::Ref<engine::GameObject>>& spawned) {
  engine::GameObject* go = engine::Object::Instantiate(*prefab, parent);
  if (go == nullptr) return nullptr;
  spawned.emplace_back(go);
  return go->GetComponent<C>();
}

}  // namespace

EquipmentFilterAllButton* ChipFilterPopupUI::EquipmentAllButton() const { return _equipmentAll.Get(); }
UnitFilterAllButton* ChipFilterPopupUI::UnitAllButton() const { return _unitAll.Get(); }

void ChipFilterPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  _animation.Attach(*this, "칩 필터");
}

void ChipFilterPopupUI::OnDestroy() {
  _animation.Detach(*this);
  DestroyButtons();
}

void ChipFilterPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (!param.empty())
    if (const auto* callback = std::any_cast<Callback>(&param[0])) _onConfirmCallback = *callback;
  const ChipFilterOptions* given = param.size() > 1 ? std::any_cast<ChipFilterOptions>(&param[1]) : nullptr;
  _originalOptions = given != nullptr ? *given : ChipFilterOptions{};
  _options = _originalOptions;
  BuildButtons();
  SyncButtons();
  _animation.PlayShow(gameObject());
}

void ChipFilterPopupUI::Closed(const UIParams& param) {
  DestroyButtons();
  UIBase::Closed(param);
}

void ChipFilterPopupUI::BuildButtons() {
  DestroyButtons();
  engine::Transform* typeParent = _equipmentFilterContainer.Get();
  engine::Transform* typeAllParent = _equipmentAllFilterContainer.Get();
  if (typeParent != nullptr && typeAllParent != nullptr && _equipmentButtonPrefab && _equipmentAllButtonPrefab) {
    auto* all = SpawnChipFilterButton<EquipmentFilterAllButton>(_equipmentAllButtonPrefab, typeAllParent, _spawnedObjects);
    _equipmentAll.Reset(all);
    FilterButtonList<EquipmentType> group;
    for (EquipmentType type : engine::EnumValues<EquipmentType>()) {
      auto* button = SpawnChipFilterButton<EquipmentFilterButton>(_equipmentButtonPrefab, typeParent, _spawnedObjects);
      if (button == nullptr) continue;
      button->Initialize(type, ResourceUtility::LoadSprite(ResourceUtility::GetEquipmentPictoIconPath(type)),
                         EquipmentTypeDisplayText(type),
                         [this](EquipmentType t, bool on) {
                           if (on) _options.EquipmentTypes.insert(t);
                           else _options.EquipmentTypes.erase(t);
                         },
                         all);
      _equipmentButtons.emplace_back(button);
      group.emplace_back(button);
    }
    if (all != nullptr) all->Initialize(LocalizationManager::GetLocalizedText("ui_all"), group);
  }
  engine::Transform* unitParent = _unitFilterContainer.Get();
  engine::Transform* unitAllParent = _unitFilterAllContainer.Get();
  if (unitParent != nullptr && unitAllParent != nullptr && _unitButtonPrefab && _unitAllButtonPrefab) {
    auto* all = SpawnChipFilterButton<UnitFilterAllButton>(_unitAllButtonPrefab, unitAllParent, _spawnedObjects);
    _unitAll.Reset(all);
    FilterButtonList<EUnitType> group;
    for (EUnitType unit : engine::EnumValues<EUnitType>()) {
      if (unit == EUnitType::None) continue;
      auto* button = SpawnChipFilterButton<UnitFilterButton>(_unitButtonPrefab, unitParent, _spawnedObjects);
      if (button == nullptr) continue;
      button->Initialize(unit, ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(unit)), std::string(),
                         [this](EUnitType u, bool on) {
                           if (on) _options.UnitTypes.insert(u);
                           else _options.UnitTypes.erase(u);
                         },
                         all);
      _unitButtons.emplace_back(button);
      group.emplace_back(button);
    }
    if (all != nullptr) all->Initialize(LocalizationManager::GetLocalizedText("ui_all"), group);
  }
}

void ChipFilterPopupUI::SyncButtons() {
  // The handlers run, so the working sets end as the buttons show them.
  const ChipFilterOptions wanted = _options;
  for (const auto& ref : _equipmentButtons)
    if (EquipmentFilterButton* button = ref.Get()) button->SetToggleState(wanted.EquipmentTypes.contains(button->Data()), true);
  for (const auto& ref : _unitButtons)
    if (UnitFilterButton* button = ref.Get()) button->SetToggleState(wanted.UnitTypes.contains(button->Data()), true);
  if (EquipmentFilterAllButton* all = _equipmentAll.Get())
    if (engine::Toggle* toggle = all->_toggle.Get()) toggle->SetIsOnWithoutNotify(wanted.EquipmentTypes.empty());
  if (UnitFilterAllButton* all = _unitAll.Get())
    if (engine::Toggle* toggle = all->_toggle.Get()) toggle->SetIsOnWithoutNotify(wanted.UnitTypes.empty());
}

void ChipFilterPopupUI::DestroyButtons() {
  for (const auto& ref : _spawnedObjects)
    if (engine::GameObject* go = ref.Get()) engine::Object::DestroyImmediate(go);
  _spawnedObjects.clear();
  _equipmentButtons.clear();
  _unitButtons.clear();
  _equipmentAll.Reset();
  _unitAll.Reset();
}

void ChipFilterPopupUI::OnConfirmClicked() {
  if (_onConfirmCallback) _onConfirmCallback(_options);
  PlayHideAnimation();
}

void ChipFilterPopupUI::OnCloseClicked() {
  _options = _originalOptions;
  PlayHideAnimation();
}

void ChipFilterPopupUI::OnResetClicked() {
  _options = ChipFilterOptions{};
  BuildButtons();
}

void ChipFilterPopupUI::PlayHideAnimation() {
  _animation.PlayHide(gameObject(), [this] {
    if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
  });
}

}  // namespace game
