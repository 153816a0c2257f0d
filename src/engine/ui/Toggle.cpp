/*
 * Keeps a toggle's state, its graphic and its group in step. Changes of state go through Set,
 * which updates the graphic, has the group turn the others off, then raises the toggle's own
 * event. The group holds Refs and skips those that have gone empty.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* Toggle::graphic() const { return _graphic.Get(); }
ToggleGroup* Toggle::group() const { return _group.Get(); }

void Toggle::SetGraphic(Graphic* g) {
  _graphic = Ref<Graphic>(g);
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  // A graphic on the toggle's own object is left alone, since deactivating that object would
  // switch the toggle off with it.
  if (Graphic* g = _graphic.Get(); g && g->gameObject() != gameObject()) g->gameObject()->SetActive(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get()) old->Remove(this);
  _group = Ref<ToggleGroup>(group);
  if (group) {
    group->Add(this);
    // A toggle that joins while on wins over the one already on, without events.
    if (_isOn) group->OnToggleOn(this, false);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (on == _isOn) return;
  ToggleGroup* group = _group.Get();
  // Refuses to turn off the group's last toggle that is on.
  if (!on && group && !group->allowSwitchOff && group->ActiveToggles().size() <= 1) return;
  _isOn = on;
  ShowGraphic();
  // With notify, the others' listeners hear false before this toggle's hear true.
  if (on && group) group->OnToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = _group.Get()) g->Remove(this);
}

void ToggleGroup::Add(Toggle* t) {
  if (std::none_of(_toggles.begin(), _toggles.end(), [t](const Ref<Toggle>& r) { return r.Get() == t; })) {
    _toggles.emplace_back(t);
  }
}

void ToggleGroup::Remove(Toggle* t) {
  std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : _toggles) {
    if (Toggle* t = r.Get()) out.push_back(t);
  }
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles()) {
    if (t->isOn()) out.push_back(t);
  }
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allow = allowSwitchOff;
  // Lifted for the loop, or Set would refuse the last toggle still on.
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) t->Set(false, notify);
  allowSwitchOff = allow;
}

void ToggleGroup::OnToggleOn(Toggle* on, bool notify) {
  const bool allow = allowSwitchOff;
  allowSwitchOff = true;
  // Toggles() returns a copy, so listeners may change the group's list during the loop.
  for (Toggle* t : Toggles()) {
    if (t != on) t->Set(false, notify);
  }
  allowSwitchOff = allow;
}

}  // namespace engine
