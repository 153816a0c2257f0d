#pragma once
// Filter controls over the values of one enumeration T: one value control per value (a toggle
// with an icon, an optional label and a check mark, reporting (value, on/off) to the screen) and
// one "All" control. Switching "All" on clears every value control; switching a value on
// switches "All" off. An empty or absent "All" label shows "All".
//
// FilterAllButton<T> is the plain toggle "All"; FilterAllButtonBase<T> is the base of the two
// other forms: FilterAllToggleButton<T> (a toggle, clearing with or without notification) and
// FilterAllClickButton<T> (a button that calls back; the screen draws its selection).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace game {

inline constexpr const char* FILTER_ALL_DEFAULT_LABEL = "All";

namespace detail {
inline void SetFilterLabel(engine::Text* label, const std::string& text) {
  if (label != nullptr) label->SetText(text.empty() ? FILTER_ALL_DEFAULT_LABEL : text);
}
inline void ShowCheck(engine::Image* check, bool on) {
  if (check != nullptr) check->gameObject()->SetActive(on);
}
}  // namespace detail

template <class T>
class FilterAllButton;

template <class T>
class FilterButtonBase : public engine::Component {
 public:
  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Image> _checkOverlay;
  engine::Ref<engine::Text> _label;

  const T& Data() const { return _data; }

  virtual void Initialize(T data, std::shared_ptr<const engine::Sprite> icon, const std::string& label,
                          std::function<void(T, bool)> onChanged, FilterAllButton<T>* allButton) {
    _data = data;
    _onFilterChanged = std::move(onChanged);
    _allButton.Reset(allButton);
    if (engine::Image* image = _iconImage.Get(); image != nullptr && icon) image->SetSprite(std::move(icon));
    if (engine::Text* text = _label.Get()) {
      text->gameObject()->SetActive(!label.empty());
      if (!label.empty()) text->SetText(label);
    }
    if (engine::Toggle* toggle = _toggle.Get()) {
      toggle->onValueChanged.RemoveAll(this);
      toggle->onValueChanged.Add(this, &FilterButtonBase::OnToggleChanged);
      UpdateCheckOverlay(toggle->isOn());
    }
  }

  virtual void OnToggleChanged(bool isOn) {
    UpdateCheckOverlay(isOn);
    if (_onFilterChanged) _onFilterChanged(_data, isOn);
    if (isOn) {
      if (FilterAllButton<T>* all = _allButton.Get()) all->OnFilterButtonSelected();
    }
  }

  void UpdateCheckOverlay(bool isOn) { detail::ShowCheck(_checkOverlay.Get(), isOn); }

  void SetToggleState(bool isOn, bool invokeEvent) {
    engine::Toggle* toggle = _toggle.Get();
    if (toggle != nullptr) toggle->SetIsOnWithoutNotify(isOn);
    UpdateCheckOverlay(isOn);
    if (invokeEvent && toggle != nullptr) toggle->onValueChanged.Invoke(isOn);
  }

 protected:
  void OnDestroy() override {
    if (engine::Toggle* toggle = _toggle.Get()) toggle->onValueChanged.RemoveAll(this);
  }

 private:
  T _data{};
  std::function<void(T, bool)> _onFilterChanged;
  engine::Ref<FilterAllButton<T>> _allButton;
};

template <class T>
using FilterButtonList = std::vector<engine::Ref<FilterButtonBase<T>>>;

template <class T>
class FilterAllButton : public engine::Component {
 public:
  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::Text> _label;
  engine::Ref<engine::Image> _checkOverlay;

  const FilterButtonList<T>& FilterButtons() const { return _filterButtons; }

  void Initialize(const std::string& label, FilterButtonList<T> filterButtons) {
    _filterButtons = std::move(filterButtons);
    detail::SetFilterLabel(_label.Get(), label);
    ReplaceListener([this](bool on) { OnAllToggleChanged(on); });
  }
  // The label only: the toggle gets no listener (the screen listens to it itself).
  void Initialize(const std::string& label) { detail::SetFilterLabel(_label.Get(), label); }
  void InitializeWithNoInvoke(const std::string& label, FilterButtonList<T> filterButtons) {
    _filterButtons = std::move(filterButtons);
    detail::SetFilterLabel(_label.Get(), label);
    ReplaceListener([this](bool on) { OnAllToggleChangedWithNoInvoke(on); });
  }
  void InitializeWithCustomHandler(const std::string& label, std::function<void(bool)> onToggleChanged) {
    detail::SetFilterLabel(_label.Get(), label);
    ReplaceListener([this, onToggleChanged = std::move(onToggleChanged)](bool on) {
      detail::ShowCheck(_checkOverlay.Get(), on);
      if (onToggleChanged) onToggleChanged(on);
    });
  }

  void OnAllToggleChanged(bool isOn) { ClearValues(isOn, true); }
  void OnAllToggleChangedWithNoInvoke(bool isOn) { ClearValues(isOn, false); }

  // A value was switched on: "All" goes off (with notification) when it was on.
  void OnFilterButtonSelected() {
    engine::Toggle* toggle = _toggle.Get();
    if (toggle != nullptr && toggle->isOn()) toggle->SetIsOn(false);
  }
  void SetToggleState(bool isOn) {
    if (engine::Toggle* toggle = _toggle.Get()) toggle->SetIsOn(isOn);
  }

 protected:
  void OnDestroy() override {
    if (engine::Toggle* toggle = _toggle.Get()) toggle->onValueChanged.RemoveAll(this);
  }

 private:
  void ReplaceListener(std::function<void(bool)> listener) {
    engine::Toggle* toggle = _toggle.Get();
    if (toggle == nullptr) return;
    toggle->onValueChanged.RemoveAll(this);
    toggle->onValueChanged.Add(this, std::move(listener));
  }
  void ClearValues(bool isOn, bool invoke) {
    detail::ShowCheck(_checkOverlay.Get(), isOn);
    if (!isOn) return;
    for (const auto& ref : FilterButtonList<T>(_filterButtons))
      if (FilterButtonBase<T>* button = ref.Get()) button->SetToggleState(false, invoke);
  }

  FilterButtonList<T> _filterButtons;
};

template <class T>
class FilterAllButtonBase : public engine::Component {
 public:
  // stays empty: the one kind built on this base, the lite equipment "All" (EquipmentFilterLiteAllButton),
  // is created by no screen; the lite filter popups' "All" is a plain button their template builds.
  engine::Ref<engine::Text> _label;  // stays empty (see above)

  const FilterButtonList<T>& FilterButtons() const { return _filterButtons; }

  virtual void Initialize(const std::string& label, FilterButtonList<T> filterButtons) {
    _filterButtons = std::move(filterButtons);
    detail::SetFilterLabel(_label.Get(), label);
    SetupListeners();
  }
  virtual void Initialize(const std::string& label) {
    detail::SetFilterLabel(_label.Get(), label);
    SetupListeners();
  }
  virtual void SetupListeners() = 0;
  virtual void OnAllSelected() { ClearValues(true); }
  virtual void OnFilterButtonSelected() = 0;
  virtual void SetSelected(bool isSelected) = 0;
  virtual void CleanupListeners() = 0;

 protected:
  void OnDestroy() override { CleanupListeners(); }
  void ClearValues(bool invoke) {
    for (const auto& ref : FilterButtonList<T>(_filterButtons))
      if (FilterButtonBase<T>* button = ref.Get()) button->SetToggleState(false, invoke);
  }

 private:
  FilterButtonList<T> _filterButtons;
};

template <class T>
class FilterAllClickButton : public FilterAllButtonBase<T> {
 public:
  engine::Ref<engine::Button> _button;  // stays empty: created by no screen (see FilterAllButtonBase)

  using FilterAllButtonBase<T>::Initialize;
  void Initialize(const std::string& label, std::function<void()> onClickCallback) {
    _onClickCallback = std::move(onClickCallback);
    FilterAllButtonBase<T>::Initialize(label);
  }
  void SetupListeners() override {
    engine::Button* button = _button.Get();
    if (button == nullptr) return;
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      if (_onClickCallback) _onClickCallback();
    });
  }
  void OnFilterButtonSelected() override { SetSelected(false); }
  void SetSelected(bool isSelected) override { _isSelected = isSelected; }
  bool IsSelected() const { return _isSelected; }
  void CleanupListeners() override {
    if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
  }

 private:
  std::function<void()> _onClickCallback;
  bool _isSelected = false;
};

template <class T>
class FilterAllToggleButton : public FilterAllButtonBase<T> {
 public:
  // stays empty: no filter group of the game derives from this kind; the toggle groups' "All" is
  // FilterAllButton, which their templates build.
  engine::Ref<engine::Toggle> _toggle;        // stays empty (see above)
  engine::Ref<engine::Image> _checkOverlay;   // stays empty (see above)

  using FilterAllButtonBase<T>::Initialize;
  void Initialize(const std::string& label, FilterButtonList<T> filterButtons, bool invokeEvents) {
    _invokeEvents = invokeEvents;
    FilterAllButtonBase<T>::Initialize(label, std::move(filterButtons));
  }
  void SetupListeners() override {
    engine::Toggle* toggle = _toggle.Get();
    if (toggle == nullptr) return;
    toggle->onValueChanged.RemoveAll(this);
    toggle->onValueChanged.Add(this, &FilterAllToggleButton::OnToggleChanged);
  }
  void OnToggleChanged(bool isOn) {
    detail::ShowCheck(_checkOverlay.Get(), isOn);
    if (isOn) this->ClearValues(_invokeEvents);
  }
  void OnFilterButtonSelected() override {
    engine::Toggle* toggle = _toggle.Get();
    if (toggle != nullptr && toggle->isOn()) toggle->SetIsOn(false);
  }
  void SetSelected(bool isSelected) override { SetToggleState(isSelected); }
  void SetToggleState(bool isOn) {
    if (engine::Toggle* toggle = _toggle.Get()) toggle->SetIsOn(isOn);
  }
  void CleanupListeners() override {
    if (engine::Toggle* toggle = _toggle.Get()) toggle->onValueChanged.RemoveAll(this);
  }

 private:
  bool _invokeEvents = true;
};

}  // namespace game
