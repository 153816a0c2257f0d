/*
 * Runs the workshop page as a small tab state machine. Opening parameters and button clicks go
 * through SelectTab, which drops repeated requests and asks before a pending refinement draw is
 * left; DoSwitch then makes the change. InitializeTab shows one of three tab components and hands
 * it label and callback pairs, so the work itself stays in the component. The chosen item, slot
 * type and current tab are shared between these steps. Opened must fetch the managers before it
 * selects a tab, because setting up refinement reads the equipped items.
 */
#include "game/meta/equipment/ui/workshop/EquipmentWorkShopPopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/equipment/ui/workshop/EquipmentDismantleUIComponent.h"
#include "game/meta/equipment/ui/workshop/EquipmentEnhancementUIComponent.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefinementUIComponent.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/widgets/items/CostUIComponent.h"

namespace game {

void EquipmentWorkShopPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Buttons that are not assigned are skipped. The popup registers itself as the listener, and
  // OnDestroy passes the same pointer to RemoveAll to drop these callbacks.
  auto bind = [this](const engine::Ref<engine::Button>& button, void (EquipmentWorkShopPopup::*action)()) {
    if (engine::Button* b = button.Get()) b->onClick.Add(this, action);
  };
  bind(_closeButton, &EquipmentWorkShopPopup::OnCloseButtonClicked);
  bind(_enhanceButton, &EquipmentWorkShopPopup::OnEnhanceButtonClicked);
  bind(_refineButton, &EquipmentWorkShopPopup::OnRefineButtonClicked);
  bind(_dismantleButton, &EquipmentWorkShopPopup::OnDismantleButtonClicked);
  // The current tab is still None here, so all three tab buttons start with the inactive look.
  UpdateBottomButtonVisuals();
}

void EquipmentWorkShopPopup::OnDestroy() {
  for (engine::Button* b : {_closeButton.Get(), _enhanceButton.Get(), _refineButton.Get(), _dismantleButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

std::optional<UIType> EquipmentWorkShopPopup::ParentUIType() const { return UIType(typeid(EquipmentPopup)); }

void EquipmentWorkShopPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _equipmentManager = FindManagerQuietly<EquipmentManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  // Forgets the tab of the previous opening; otherwise SelectTab would take a request for that
  // same tab as a repeat and not set it up again.
  _currentTab = EWorkshopTab::None;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an empty
  // list and a first parameter of another type both lead to the dismantle tab.
  const auto* mode = param.empty() ? nullptr : std::any_cast<EWorkShopMode>(&param[0]);
  if (mode == nullptr) {
    SelectTab(EWorkshopTab::Dismantle);
    return;
  }
  if (param.size() > 1) {
    // An item counts only when it is non-null and the mode is Enhancement. With {Refinement, item}
    // this test fails, the EquipmentType cast below gives null, and the final switch opens
    // refinement with the slot type already stored.
    if (const auto* item = std::any_cast<std::shared_ptr<Equipment>>(&param[1]);
        item != nullptr && *item && *mode == EWorkShopMode::Enhancement) {
      _equipment = *item;
      SelectTab(EWorkshopTab::Enhancement);
      return;
    }
    // The type is stored whatever the mode. With Dismantle neither branch below returns, and the
    // final switch opens that tab.
    if (const auto* type = std::any_cast<EquipmentType>(&param[1])) {
      _currentEquipmentType = *type;
      if (*mode == EWorkShopMode::Enhancement) {
        SelectTab(EWorkshopTab::Enhancement);
        return;
      }
      if (*mode == EWorkShopMode::Refinement) {
        SelectTab(EWorkshopTab::Refinement);
        return;
      }
    }
  }
  switch (*mode) {
    case EWorkShopMode::Enhancement: SelectTab(EWorkshopTab::Enhancement); break;
    case EWorkShopMode::Dismantle: SelectTab(EWorkshopTab::Dismantle); break;
    case EWorkShopMode::Refinement: SelectTab(EWorkshopTab::Refinement); break;
  }
}

void EquipmentWorkShopPopup::Closed(const UIParams& param) {
  // Brings the lobby's tab bar back unless it is already open, using a fresh lookup rather than
  // the stored manager.
  if (auto* ui = FindManagerQuietly<UIManager>(); ui != nullptr && ui->IsOpened<BottomTabHUD>() == nullptr)
    ui->Show<BottomTabHUD>();
  UIBase::Closed(param);
}

bool EquipmentWorkShopPopup::HasPendingDraw() const {
  EquipmentRefinementUIComponent* refinement = _refinementUI.Get();
  // Refinement mode counts only while its panel is really visible, so a hidden refinement tab does
  // not hold up a switch or a close. A true result also proves _refinementUI non-null, which the
  // callers rely on when they dereference it.
  return refinement != nullptr && refinement->gameObject()->activeInHierarchy() && refinement->IsInRefinementMode();
}

void EquipmentWorkShopPopup::SelectTab(EWorkshopTab tab) {
  // None only resets the state: no panel is hidden and no button is repainted.
  if (tab == EWorkshopTab::None) {
    _currentTab = EWorkshopTab::None;
    return;
  }
  // Calls that arrive while DoSwitch is still running are dropped, as is a request for the tab
  // already shown.
  if (_isSwitching || tab == _currentTab) return;
  if (HasPendingDraw() && tab != EWorkshopTab::Refinement) {
    // The answer may come after the popup is gone, so the callback holds a Ref and checks it. It
    // calls DoSwitch directly, since SelectTab would ask again if the draw still counted as
    // pending.
    engine::Ref<EquipmentWorkShopPopup> self(this);
    _refinementUI->ShowWorkshopSwitchConfirmation([self, tab] {
      if (EquipmentWorkShopPopup* popup = self.Get()) popup->DoSwitch(tab);
    });
    return;
  }
  DoSwitch(tab);
}

void EquipmentWorkShopPopup::DoSwitch(EWorkshopTab tab) {
  _isSwitching = true;
  InitializeTab(tab);
  // Set before the repaint, which reads _currentTab to decide which button looks active.
  _currentTab = tab;
  UpdateBottomButtonVisuals();
  _isSwitching = false;
}

void EquipmentWorkShopPopup::InitializeTab(EWorkshopTab tab) {
  // Costs are hidden before the tab is set up, so this cannot undo what the setup shows.
  for (const auto& ref : _costUIComponents)
    if (CostUIComponent* cost = ref.Get()) cost->Hide();
  auto show = [](auto& ref, bool on) {
    if (auto* component = ref.Get()) component->gameObject()->SetActive(on);
  };
  // Exactly one of the three comparisons holds for a real tab, so showing one panel also hides the
  // other two. This comes before the tab's own setup.
  show(_enhancementUI, tab == EWorkshopTab::Enhancement);
  show(_refinementUI, tab == EWorkshopTab::Refinement);
  show(_dismantleUI, tab == EWorkshopTab::Dismantle);
  // The callbacks start the tab's operation and do not wait for it.
  switch (tab) {
    case EWorkshopTab::Enhancement:
      if (EquipmentEnhancementUIComponent* enhancement = _enhancementUI.Get()) {
        // The button callbacks outlive this call, so they capture a Ref and do nothing once the
        // component is gone.
        engine::Ref<EquipmentEnhancementUIComponent> ref(enhancement);
        const WorkshopActions actions{
            {LocalizationManager::GetLocalizedText("ui_enhance"),
             [ref](const std::shared_ptr<IActionPayload>&) {
               if (auto* t = ref.Get()) t->PublicEnhance();
             }},
            {LocalizationManager::GetLocalizedText("equipment_enhance_all"), [ref](const std::shared_ptr<IActionPayload>&) {
               if (auto* t = ref.Get()) t->PublicBulkEnhance();
             }}};
        enhancement->InitializeSlots();
        // _equipment is null here if no opening has passed an item.
        enhancement->SetEnhancementComponent(_equipment, actions);
      }
      break;
    case EWorkshopTab::Refinement:
      if (EquipmentRefinementUIComponent* refinement = _refinementUI.Get()) {
        EquipmentManager* manager = _equipmentManager;
        std::shared_ptr<Equipment> item;
        if (manager != nullptr) {
          const auto& equipped = manager->EquippedItems();
          // The stored slot type wins if an item is equipped there. Otherwise the first non-null
          // entry in map order is taken and the stored type follows it: with Shield stored but
          // empty and only Weapon filled, the weapon is refined and the type becomes Weapon.
          if (auto found = equipped.find(_currentEquipmentType); found != equipped.end() && found->second) {
            item = found->second;
          } else {
            for (const auto& [type, entry] : equipped)
              if (entry) {
                item = entry;
                _currentEquipmentType = type;
                break;
              }
          }
        }
        // Reached without an equipment manager or with nothing equipped.
        if (!item) break;  // shown without being set up
        engine::Ref<EquipmentRefinementUIComponent> ref(refinement);
        const WorkshopActions actions{
            {LocalizationManager::GetLocalizedText("cancel"),
             [ref](const std::shared_ptr<IActionPayload>&) {
               if (auto* t = ref.Get()) t->OnRefinementCancleButtonClicked();
             }},
            {LocalizationManager::GetLocalizedText("refine_confirm"), [ref](const std::shared_ptr<IActionPayload>&) {
               if (auto* t = ref.Get()) t->PublicConfirm();
             }}};
        refinement->SetRefinementComponent(item, actions);
      }
      break;
    case EWorkshopTab::Dismantle:
      if (EquipmentDismantleUIComponent* dismantle = _dismantleUI.Get()) {
        engine::Ref<EquipmentDismantleUIComponent> ref(dismantle);
        // List order decides the button: quick select goes to the first action button, dismantle
        // to the second.
        const WorkshopActions actions{
            {LocalizationManager::GetLocalizedText("quick_select"),
             [ref](const std::shared_ptr<IActionPayload>&) {
               if (auto* t = ref.Get()) t->QuickSelection();
             }},
            {LocalizationManager::GetLocalizedText("dismantle"), [ref](const std::shared_ptr<IActionPayload>&) {
               if (auto* t = ref.Get()) t->DismantleAll();
             }}};
        dismantle->SetDismantleComponent(_equipment, actions);
      }
      break;
    case EWorkshopTab::None: break;
  }
}

void EquipmentWorkShopPopup::UpdateBottomButtonVisuals() {
  SetButtonVisual(_enhanceButton.Get(), _currentTab == EWorkshopTab::Enhancement);
  SetButtonVisual(_refineButton.Get(), _currentTab == EWorkshopTab::Refinement);
  SetButtonVisual(_dismantleButton.Get(), _currentTab == EWorkshopTab::Dismantle);
}

void EquipmentWorkShopPopup::SetButtonVisual(engine::Button* button, bool isActive) const {
  workshop::TintButton(button, isActive ? workshop::ButtonTint{_activeButtonColor, _activeInnerImageColor, _activeTextColor}
                                        : workshop::ButtonTint{_inactiveButtonColor, _inactiveInnerImageColor, _inactiveTextColor});
}

engine::RectTransform* EquipmentWorkShopPopup::GetRefinementTabButtonTransform() const {
  engine::Button* button = _refineButton.Get();
  // Gives null when the refine button is not assigned, so callers must check.
  return button != nullptr ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void EquipmentWorkShopPopup::Hide() {
  // Falls back to a lookup when Opened has not stored a manager; without one the popup stays open.
  if (UIManager* ui = _uiManager != nullptr ? _uiManager : FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void EquipmentWorkShopPopup::OnCloseButtonClicked() {
  // Closing would also leave the draw, so it asks the same question as a tab switch, and only the
  // confirmed answer hides the popup.
  if (HasPendingDraw()) {
    engine::Ref<EquipmentWorkShopPopup> self(this);
    _refinementUI->ShowWorkshopSwitchConfirmation([self] {
      if (EquipmentWorkShopPopup* popup = self.Get()) popup->Hide();
    });
    return;
  }
  Hide();
}

}  // namespace game
