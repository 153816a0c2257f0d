/*
 * Fits the column's height and the toggle's position to the list of buttons that should be in
 * view. A layout pass starts from the collapsed state and places both at once, while a click flips
 * the expanded flag and animates height, position and toggle scale together. Both paths take the
 * column's active children in order, shorten that list when collapsed, and derive the height from
 * its sum and the toggle position from its last entry. The buttons themselves are not deactivated
 * here. Without the settings asset, the toggle or the column, both paths return before changing
 * anything.
 */
#include "game/ui/lobby/LobbyMainUI.h"

// The right-hand button column of the lobby home screen: past the settings asset's threshold of
// toggle-controlled buttons (4 by default) only the first of them stay in view and the toggle
// below the column expands or collapses the rest; its red dot tells of a lit badge hidden there.

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

// Passes null through, so a button reference whose target is gone gives a null rect instead of a
// crash.
engine::RectTransform* RectOf(engine::Button* button) {
  return button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
}

void RegisterConfigLoader() {
  // The static's initialiser runs on the first call only, so repeated calls do not register the
  // loader again.
  static const bool registered = [] {
    engine::AssetDatabase::RegisterDataAsset<LobbyRightButtonsConfigSO>(
        [](const nlohmann::ordered_json& json, LobbyRightButtonsConfigSO& out) {
          // Only a document that is not an object fails the load. A key that is absent or of the
          // wrong kind keeps the field's default.
          if (!json.is_object()) return false;
          // The threshold must be written as an integer: 4 is taken, 4.0 is ignored. The offset
          // below accepts either form.
          if (auto it = json.find("_dropdownThreshold"); it != json.end() && it->is_number_integer())
            out._dropdownThreshold = it->get<int32_t>();
          if (auto it = json.find("_toggleOffsetY"); it != json.end() && it->is_number())
            out._toggleOffsetY = it->get<float>();
          return true;
        });
    return true;
  }();
  (void)registered;
}

}  // namespace

void LobbyMainUI::InitializeRightButtons() {
  // An asset that is already set is kept. The loader has to be registered before the load, since
  // it is what fills the asset from JSON.
  if (!_rightButtonsConfigSO) {
    RegisterConfigLoader();
    if (auto* resources = FindManagerQuietly<ResourceManager>())
      _rightButtonsConfigSO = resources->LoadResource<LobbyRightButtonsConfigSO>(RIGHT_BUTTONS_CONFIG_PATH);
    // Without its settings the column is left as the template lays it out: no fold, no toggle.
  }
  BindDropdownToggle();
}

// Ends what could still call into this object: the two tweens, the toggle's listener and the
// red-dot subscription.
void LobbyMainUI::ReleaseRightButtons() {
  if (_rightButtonsHeightTween) _rightButtonsHeightTween->Kill();
  if (_toggleAnchorYTween) _toggleAnchorYTween->Kill();
  if (engine::Button* toggle = _rightButtonToggle.Get()) toggle->onClick.RemoveAll(this);
  if (_redDotBound)
    if (auto* dots = FindManagerQuietly<RedDotManager>())
      dots->OnRedDotStateChanged.Remove(this, &LobbyMainUI::HandleRedDotStateChangedForToggle);
  _redDotBound = false;
}

void LobbyMainUI::BindDropdownToggle() {
  if (engine::Button* toggle = _rightButtonToggle.Get()) {
    // Clearing first leaves this handler as the toggle's sole listener however often binding runs;
    // a second copy would flip the state twice per click and appear to do nothing.
    toggle->onClick.Clear();
    toggle->onClick.Add(this, &LobbyMainUI::OnDropdownToggleClicked);
  }
  if (auto* dots = FindManagerQuietly<RedDotManager>()) {
    // Dropping this object's earlier handlers before adding keeps a repeated bind from subscribing
    // twice. The flag lets the release step skip the manager lookup when nothing was bound.
    dots->OnRedDotStateChanged.RemoveAll(this);
    dots->OnRedDotStateChanged.Add(this, &LobbyMainUI::HandleRedDotStateChangedForToggle);
    _redDotBound = true;
  }
}

// ---- terms ----

int32_t LobbyMainUI::Threshold() const {
  return _rightButtonsConfigSO ? _rightButtonsConfigSO->DropdownThreshold() : 4;
}

// Keeps the column's child order, which decides which buttons count as the first ones. It tests
// each child's own active flag, so a hidden parent does not empty the list.
std::vector<engine::RectTransform*> LobbyMainUI::ActiveChildren() const {
  std::vector<engine::RectTransform*> children;
  engine::RectTransform* column = _rightButtonsRect.Get();
  if (column == nullptr) return children;
  for (int32_t i = 0; i < column->childCount(); ++i) {
    engine::Transform* child = column->GetChild(i);
    if (!child->gameObject()->activeSelf()) continue;
    if (auto* rect = child->gameObject()->GetComponent<engine::RectTransform>()) children.push_back(rect);
  }
  return children;
}

// Counts from the list of controlled buttons, not from the column's children; references that are
// gone and inactive buttons do not count.
int32_t LobbyMainUI::ControlledCount() const {
  int32_t count = 0;
  for (const engine::Ref<engine::Button>& ref : _toggleControlledButtons)
    if (engine::Button* button = ref.Get(); button != nullptr && button->gameObject()->activeSelf()) ++count;
  return count;
}

// The child must not be null: a button reference that is gone also yields a null rect and would
// match it. ActiveChildren hands out no null entries.
bool LobbyMainUI::IsToggleControlled(const engine::RectTransform* child) const {
  return std::any_of(_toggleControlledButtons.begin(), _toggleControlledButtons.end(),
                     [child](const engine::Ref<engine::Button>& ref) { return RectOf(ref.Get()) == child; });
}

// Children outside the controlled list are kept and do not use up the threshold. With a threshold
// of 4 and the active order A, c1 to c6, where A is not controlled, the result is A, c1, c2, c3,
// c4.
std::vector<engine::RectTransform*> LobbyMainUI::BuildCollapsedDisplay(
    const std::vector<engine::RectTransform*>& active) const {
  std::vector<engine::RectTransform*> shown;
  int32_t controlled = 0;
  for (engine::RectTransform* child : active) {
    if (!IsToggleControlled(child)) {
      shown.push_back(child);
    } else if (controlled < Threshold()) {
      shown.push_back(child);
      ++controlled;
    }
  }
  return shown;
}

float LobbyMainUI::CalcContentHeight(const std::vector<engine::RectTransform*>& list, int32_t count) const {
  // This return also guarantees n is at least 1 below, so the unsigned n - 1 in the spacing term
  // cannot wrap around.
  if (list.empty() || count < 1) return 0.0f;
  // A count larger than the list is cut to its size.
  const size_t n = std::min(static_cast<size_t>(count), list.size());
  float top = 0.0f;
  float bottom = 0.0f;
  float spacing = 0.0f;
  if (engine::RectTransform* column = _rightButtonsRect.Get())
    if (auto* layout = column->GetComponent<engine::VerticalLayoutGroup>()) {
      top = layout->padding.top;
      bottom = layout->padding.bottom;
      spacing = layout->spacing;
    }
  float height = top + bottom;
  for (size_t i = 0; i < n; ++i) height += list[i]->rect().height;
  // Spacing lies between entries, hence one gap fewer than entries. With padding 10 and 10,
  // spacing 5 and three buttons 100 high, the height is 20 + 300 + 10 = 330.
  return height + spacing * static_cast<float>(n - 1);
}

float LobbyMainUI::CalcToggleTargetPosY(engine::RectTransform* target) const {
  engine::Button* toggle = _rightButtonToggle.Get();
  if (target == nullptr || toggle == nullptr) return 0.0f;
  engine::Transform* parent = toggle->transform()->parent();
  if (parent == nullptr || parent->gameObject()->GetComponent<engine::RectTransform>() == nullptr) return 0.0f;
  // Corner 0 is the target's bottom left in world space. It is converted to the space of the
  // toggle's parent because the toggle is positioned there, not inside the column.
  const engine::Vector2 bottomLeft = target->GetWorldCorners()[0];
  const float toggleOffset = _rightButtonsConfigSO ? _rightButtonsConfigSO->ToggleOffsetY() : 0.0f;
  // A positive offset gives a smaller y: a bottom edge at -300 with an offset of 20 puts the
  // toggle at -320.
  return parent->InverseTransformPoint(bottomLeft).y - toggleOffset;
}

// ---- placing ----

void LobbyMainUI::SetRightButtonsHeight(float height, bool animate) {
  // The running tween goes first in both modes; otherwise it would keep writing its own height
  // over the new one.
  if (_rightButtonsHeightTween) _rightButtonsHeightTween->Kill();
  _rightButtonsHeightTween.reset();
  engine::RectTransform* column = _rightButtonsRect.Get();
  if (column == nullptr) return;
  if (!animate) {
    column->SetSizeDelta({column->sizeDelta().x, height});
    return;
  }
  // The tween outlives this call, so its callbacks hold a checked reference instead of the raw
  // pointer and do nothing once the column is gone. The width is read anew on every write and so
  // is left alone.
  engine::Ref<engine::RectTransform> ref(column);
  _rightButtonsHeightTween = engine::Tweens::To<float>(
      [ref] { return ref ? ref->sizeDelta().y : 0.0f; },
      [ref](const float& y) {
        if (engine::RectTransform* rect = ref.Get()) rect->SetSizeDelta({rect->sizeDelta().x, y});
      },
      height, RIGHT_BUTTONS_TOGGLE_SECONDS);
  _rightButtonsHeightTween->SetEase(engine::Ease::OutCubic);
  engine::Tweens::Link(*_rightButtonsHeightTween, column);
}

void LobbyMainUI::SetTogglePosY(float y, bool animate) {
  // The same rule as for the height: one tween at a time owns the toggle's position, and an
  // instant placement must not be overwritten by an older animation.
  if (_toggleAnchorYTween) _toggleAnchorYTween->Kill();
  _toggleAnchorYTween.reset();
  engine::RectTransform* toggle = RectOf(_rightButtonToggle.Get());
  if (toggle == nullptr) return;
  if (!animate) {
    toggle->SetAnchoredPosition({toggle->anchoredPosition().x, y});
    return;
  }
  _toggleAnchorYTween = engine::Tweens::AnchorPos(toggle, {toggle->anchoredPosition().x, y}, RIGHT_BUTTONS_TOGGLE_SECONDS);
  _toggleAnchorYTween->SetEase(engine::Ease::OutCubic);
}

void LobbyMainUI::ApplyDisplayedChildren(const std::vector<engine::RectTransform*>& list) {
  SetRightButtonsHeight(CalcContentHeight(list, static_cast<int32_t>(list.size())), false);
  // An empty list has no last entry to hang the toggle from, so the height becomes 0 and the
  // toggle stays where it was.
  if (!list.empty()) SetTogglePosY(CalcToggleTargetPosY(list.back()), false);
}

void LobbyMainUI::CollapseDropdownInstant() {
  if (!_isDropdownExpanded) return;
  _isDropdownExpanded = false;
  if (_rightButtonsHeightTween) _rightButtonsHeightTween->Kill();
  if (_toggleAnchorYTween) _toggleAnchorYTween->Kill();
  _rightButtonsHeightTween.reset();
  _toggleAnchorYTween.reset();
  if (engine::Button* toggle = _rightButtonToggle.Get()) {
    // The scale animation is not kept in a field, so it is stopped through the transform. Setting
    // y back to 1 before stopping it would let the tween overwrite the value.
    engine::Tweens::Kill(toggle->transform());
    const engine::Vector2 scale = toggle->transform()->localScale();
    toggle->transform()->SetLocalScale({scale.x, 1.0f});
  }
}

// ---- layout and toggle ----

void LobbyMainUI::RefreshRightButtonsLayout() {
  engine::Button* toggle = _rightButtonToggle.Get();
  if (!_rightButtonsConfigSO || toggle == nullptr || !_rightButtonsRect) return;
  // Comes before the new placement, so that the list chosen below matches the collapsed flag,
  // scale and red dot.
  CollapseDropdownInstant();
  // Strictly more than the threshold: with 4, four visible controlled buttons show without a
  // toggle and five fold.
  const bool folds = ControlledCount() > Threshold();
  toggle->gameObject()->SetActive(folds);
  const std::vector<engine::RectTransform*> active = ActiveChildren();
  if (!folds) {
    _isDropdownExpanded = false;
    ApplyDisplayedChildren(active);
  } else {
    ApplyDisplayedChildren(BuildCollapsedDisplay(active));
  }
  UpdateToggleRedDot();
}

void LobbyMainUI::OnDropdownToggleClicked() {
  engine::Button* toggle = _rightButtonToggle.Get();
  if (!_rightButtonsConfigSO || toggle == nullptr || !_rightButtonsRect) return;
  // Uses the same limit as the layout pass, so a click does nothing when there is nothing to fold.
  if (ControlledCount() <= Threshold()) return;
  // Flipped before the rest, because the list, the scale's sign and the red dot are all chosen by
  // the new state.
  _isDropdownExpanded = !_isDropdownExpanded;
  const std::vector<engine::RectTransform*> active = ActiveChildren();
  const std::vector<engine::RectTransform*> shown = _isDropdownExpanded ? active : BuildCollapsedDisplay(active);
  SetRightButtonsHeight(CalcContentHeight(shown, static_cast<int32_t>(shown.size())), true);
  if (!shown.empty()) SetTogglePosY(CalcToggleTargetPosY(shown.back()), true);
  const engine::Vector2 scale = toggle->transform()->localScale();
  // Shares duration and easing with the height and position tweens, so the three run in step. The
  // sign of y mirrors the toggle vertically when expanded; x is kept.
  engine::Tweens::Scale(toggle->transform(), {scale.x, _isDropdownExpanded ? -1.0f : 1.0f}, RIGHT_BUTTONS_TOGGLE_SECONDS)
      ->SetEase(engine::Ease::OutCubic);
  UpdateToggleRedDot();
}

// Ignores which node changed and works the dot out afresh, since a node alone does not tell
// whether its button is folded away.
void LobbyMainUI::HandleRedDotStateChangedForToggle(const std::string&, bool) { UpdateToggleRedDot(); }

void LobbyMainUI::UpdateToggleRedDot() {
  engine::GameObject* dot = _rightButtonToggleRedDot.Get();
  if (dot == nullptr) return;
  engine::Button* toggle = _rightButtonToggle.Get();
  // Once expanded, or with the toggle hidden, no badge is folded away, so the dot goes out.
  if (toggle == nullptr || !toggle->gameObject()->activeSelf() || _isDropdownExpanded || !_rightButtonsConfigSO ||
      !_rightButtonsRect) {
    dot->SetActive(false);
    return;
  }
  int32_t controlled = 0;
  for (engine::RectTransform* child : ActiveChildren()) {
    if (!IsToggleControlled(child)) continue;
    // Counts in the same child order as BuildCollapsedDisplay, so both agree on what is hidden:
    // with a threshold of 4 the search starts at the fifth controlled button. The two must change
    // together.
    if (++controlled <= Threshold()) continue;
    RedDotComponent* badge = child->GetComponentInChildren<RedDotComponent>(true);
    if (badge != nullptr && badge->IsActive()) {
      dot->SetActive(true);
      return;
    }
  }
  dot->SetActive(false);
}

}  // namespace game
