/*
 * Works out in each LateUpdate which open screens lie under the wearer and, when that set has
 * changed, uncovers the old one and lays a counted CoveredScreenGroup on each screen of the new
 * one. The count lets several covering screens share a group, so one closing does not reveal what
 * another still hides. Disabling, destroying or releasing the component gives back the covers it
 * took.
 */
#include "game/ui/core/CoverScreenBelow.h"

#include "engine/object/GameObject.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"

namespace game {
namespace {

// The screens under `screen` down to the base screen (or to the nearest tab's panel, when it is
// spared), top first.
std::vector<UIBase*> ScreensBelow(UIManager& ui, const UIBase* screen, bool spareTabPanel) {
  std::vector<UIBase*> below;
  bool passed = false;
  for (UIBase* open : ui.OpenScreensTopFirst()) {
    // Skips the screens above and the screen itself. If it is not in the open list, passed stays
    // false and nothing gets hidden.
    if (!passed) {
      passed = open == screen;
      continue;
    }
    if (spareTabPanel && BottomTabHUD::RegisteredTabOf(open).has_value()) return below;
    switch (open->uiPosition) {
      case eUIPosition::Popup:
      case eUIPosition::Navigator:
      case eUIPosition::SubUI:
        below.push_back(open);
        break;
      case eUIPosition::UI:
        return below;
      default:
        break;
    }
  }
  return below;
}

}  // namespace

void CoveredScreenGroup::AddCover() {
  // Only the first cover changes the group; with two, a removal goes from 2 to 1 and it stays
  // enabled.
  if (_covers++ == 0) {
    SetAlpha(0.0f);
    SetInteractable(false);
    SetBlocksRaycasts(false);
    SetEnabled(true);
  }
}

void CoveredScreenGroup::RemoveCover() {
  if (_covers > 0 && --_covers == 0) SetEnabled(false);
}

std::vector<UIBase*> CoverScreenBelow::Covered() const {
  std::vector<UIBase*> covered;
  for (const auto& ref : _covered)
    if (UIBase* screen = ref.Get()) covered.push_back(screen);
  return covered;
}

void CoverScreenBelow::LateUpdate() {
  if (!_screen) _screen.Reset(GetComponentInParent<UIBase>(true));
  UIManager* ui = FindRootManager<UIManager>();
  if (ui == nullptr || !_screen) {
    UncoverAll();
    return;
  }
  Cover(ScreensBelow(*ui, _screen.Get(), _spareTabPanel));
}

void CoverScreenBelow::OnDisable() { UncoverAll(); }

void CoverScreenBelow::OnDestroy() { UncoverAll(); }

void CoverScreenBelow::Cover(const std::vector<UIBase*>& below) {
  bool same = below.size() == _covered.size();
  // A ref that no longer resolves differs from the live screen and so forces a rebuild.
  for (size_t i = 0; same && i < below.size(); ++i) same = _covered[i].Get() == below[i];
  if (same) return;
  UncoverAll();
  for (UIBase* screen : below) {
    CoveredScreenGroup* group = screen->GetComponent<CoveredScreenGroup>();
    if (group == nullptr) {
      group = screen->gameObject()->AddComponent<CoveredScreenGroup>();
      group->SetEnabled(false);
    }
    group->AddCover();
    _covered.emplace_back(screen);
    _groups.emplace_back(group);
  }
}

void CoverScreenBelow::UncoverAll() {
  for (const auto& ref : _groups)
    if (CoveredScreenGroup* group = ref.Get()) group->RemoveCover();
  _groups.clear();
  _covered.clear();
}

}  // namespace game
