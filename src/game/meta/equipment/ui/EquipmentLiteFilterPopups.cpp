/*
 * Runs a drop-down that builds its buttons anew at each opening, reports one choice and hides
 * itself. Opened takes the callback and the anchor from the parameters, creates the buttons, marks
 * the current choice and starts the show animation. A tap on a choice ends in Choose, which stores
 * the value, redraws the marks, calls back and starts hiding; the popup is handed to UIManager for
 * hiding once that animation is done. The template bodies are compiled here for the two value
 * types.
 */
#include "game/meta/equipment/ui/EquipmentLiteFilterPopups.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/equipment/ui/EquipmentFilterLiteButton.h"
#include "game/ui/core/UIManager.h"

namespace game {

template <class T>
void LiteEquipmentFilterPopup<T>::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Kept when hidden: the next opening highlights the choice made here last.
  uiOptions.isDestroyOnHide = false;
  // The animation works on these three references, so they are handed over before SetClosedLook
  // and any later PlayShow or PlayHide.
  _animation.container = _popupContainer;
  _animation.popupGroup = _popupCanvasGroup;
  _animation.backgroundGroup = _backgroundCanvasGroup;
  if (engine::Button* background = _backgroundButton.Get()) {
    background->onClick.RemoveAll(this);
    background->onClick.Add(this, [this] { OnCloseButtonClicked(); });
  }
  _animation.SetClosedLook();
}

// The callback given to PlayHide captures this, so the animation is stopped before anything else
// is taken down.
template <class T>
void LiteEquipmentFilterPopup<T>::OnDestroy() {
  _animation.Stop();
  CleanupFilterButtons();
  if (engine::Button* background = _backgroundButton.Get()) background->onClick.RemoveAll(this);
}

template <class T>
void LiteEquipmentFilterPopup<T>::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // any_cast matches the exact type only: the first parameter must hold a Callback, as a bare
  // lambda would be ignored and the callback of the previous opening kept. The anchor is looked at
  // only beside a valid callback, and must have been stored as engine::Transform*. Without one the
  // container stays where it is.
  if (!param.empty())
    if (const auto* callback = std::any_cast<Callback>(&param[0])) {
      _onFilterCallback = *callback;
      if (param.size() > 2)
        if (const auto* anchor = std::any_cast<engine::Transform*>(&param[2]); anchor != nullptr && *anchor != nullptr)
          if (engine::RectTransform* body = _popupContainer.Get()) body->SetPosition((*anchor)->position());
    }
  // UpdateSelectionVisual walks the buttons made here, so in the other order the new ones would
  // stay unmarked.
  CreateFilterButtons();
  UpdateSelectionVisual();
  _animation.PlayShow(gameObject());
}

template <class T>
void LiteEquipmentFilterPopup<T>::Closed(const UIParams& param) {
  CleanupFilterButtons();
  UIBase::Closed(param);
}

template <class T>
void LiteEquipmentFilterPopup<T>::CreateFilterButtons() {
  CleanupFilterButtons();
  // The All button is optional: when its container or prefab is missing, the value buttons are
  // still built.
  if (engine::Transform* container = _allFilterContainer.Get(); container != nullptr && _allButtonPrefab) {
    engine::GameObject* go = engine::Object::Instantiate(*_allButtonPrefab, container);
    if (auto* button = go != nullptr ? go->GetComponent<engine::Button>() : nullptr) {
      button->onClick.Add(this, [this] { OnAllButtonClicked(); });
      if (auto* text = go->GetComponentInChildren<engine::Text>(true)) text->SetText(AllLabel());
      _allButton.Reset(button);
    }
  }
  engine::Transform* container = FilterContainer();
  if (container == nullptr || !_filterButtonPrefab) return;
  for (T value : Values()) {
    engine::GameObject* go = engine::Object::Instantiate(*_filterButtonPrefab, container);
    auto* button = go != nullptr ? go->GetComponent<EquipmentFilterLiteButton>() : nullptr;
    if (button == nullptr) continue;
    button->Initialize(value, nullptr, LabelOf(value), [this](T chosen) { OnValueTapped(chosen); });
    _filterButtons.emplace_back(button);
  }
}

// Runs before each build, on closing and on destruction, so it copes with an empty list and with
// buttons that no longer exist.
template <class T>
void LiteEquipmentFilterPopup<T>::CleanupFilterButtons() {
  if (engine::Button* all = _allButton.Get()) {
    all->onClick.RemoveAll(this);
    engine::Object::Destroy(all->gameObject());
  }
  _allButton.Reset();
  for (const auto& entry : _filterButtons)
    if (EquipmentFilterLiteButton* button = entry.Get()) engine::Object::Destroy(button->gameObject());
  _filterButtons.clear();
}

template <class T>
void LiteEquipmentFilterPopup<T>::UpdateSelectionVisual() {
  // The All button shows its state through its Image, enabled exactly while no filter is set.
  if (engine::Button* all = _allButton.Get())
    if (auto* image = all->gameObject()->template GetComponent<engine::Image>()) image->SetEnabled(!_currentFilter.has_value());
  for (const auto& entry : _filterButtons) {
    EquipmentFilterLiteButton* button = entry.Get();
    if (button == nullptr) continue;
    std::optional<T> value;
    // One button class serves both popups. The branch for the other type is discarded at compile
    // time, as its value would not fit optional<T>.
    if constexpr (std::is_same_v<T, EquipmentType>) value = button->EquipmentType();
    else value = button->Rarity();
    // Two empty optionals compare equal, so without the has_value test a button that carries no
    // value would be marked while All is chosen.
    button->SetSelected(_currentFilter.has_value() && value == _currentFilter);
  }
}

// No value means All. The choice is stored before the callback runs, so CurrentFilter already
// gives the new value to code called from there. Tapping the marked choice again does not clear
// it; the same value is reported once more.
template <class T>
void LiteEquipmentFilterPopup<T>::Choose(std::optional<T> value) {
  _currentFilter = value;
  UpdateSelectionVisual();
  if (_onFilterCallback) _onFilterCallback(value);
  PlayHideAnimation();
}

// UIManager is looked up when the animation ends, not when it starts, so it may have gone by then;
// in that case the popup is not hidden through it.
template <class T>
void LiteEquipmentFilterPopup<T>::PlayHideAnimation() {
  _animation.PlayHide(gameObject(), [this] {
    if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
  });
}

// The header declares both instantiations extern, so they must be defined here. A popup over a
// third value type needs a line in both places, or linking fails.
template class LiteEquipmentFilterPopup<EquipmentType>;
template class LiteEquipmentFilterPopup<EquipmentRarity>;

std::string EquipmentTypeFilterPopupLiteUI::GetEquipmentTypeDisplayName(EquipmentType type) {
  // There is no default case: a value without a case of its own falls through to its plain enum
  // name, which is not translated.
  switch (type) {
    case EquipmentType::Shield: return LocalizationManager::GetLocalizedText("equipment_type_shield");
    case EquipmentType::Helmet: return LocalizationManager::GetLocalizedText("equipment_type_helmet");
    case EquipmentType::Armor: return LocalizationManager::GetLocalizedText("equipment_type_armor");
    case EquipmentType::Weapon: return LocalizationManager::GetLocalizedText("equipment_type_weapon");
    case EquipmentType::EnergyCore: return LocalizationManager::GetLocalizedText("equipment_type_core");
    case EquipmentType::Boots: return LocalizationManager::GetLocalizedText("equipment_type_boots");
  }
  return engine::EnumToString(type);
}

// The buttons are created in the order of this list, which is the order EnumValues gives.
std::vector<EquipmentType> EquipmentTypeFilterPopupLiteUI::Values() const {
  auto values = engine::EnumValues<EquipmentType>();
  return {values.begin(), values.end()};
}

std::vector<EquipmentRarity> EquipmentFilterPopupLiteUI::Values() const {
  auto values = engine::EnumValues<EquipmentRarity>();
  return {values.begin(), values.end()};
}

std::string EquipmentFilterPopupLiteUI::LabelOf(EquipmentRarity value) const { return engine::EnumToString(value); }

}  // namespace game
