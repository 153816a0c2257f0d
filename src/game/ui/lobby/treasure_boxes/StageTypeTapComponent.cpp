/*
 * Drives a pair of stage-type tabs and tells listeners which type is selected. A tap goes through
 * OnTabTapped, which filters repeated and locked choices, and then to SelectTab, which stores the
 * type, recolours both tabs and raises the shared event. The lock image is set at start and again
 * whenever the player's level changes. Listeners get only the stage type, so they cannot tell
 * which tab pair raised the event.
 */
#include "game/ui/lobby/treasure_boxes/StageTypeTapComponent.h"

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

void ApplyTabLook(bool selected, const engine::Ref<engine::GameObject>& indicator, const engine::Ref<engine::Image>& icon,
          const engine::Ref<engine::Text>& label) {
  const engine::Color color = selected ? StageTypeTapComponent::SELECTED_COLOR : StageTypeTapComponent::UNSELECTED_COLOR;
  if (engine::GameObject* marker = indicator.Get()) marker->SetActive(selected);
  if (engine::Image* image = icon.Get()) image->SetColor(color);
  if (engine::Text* text = label.Get()) text->SetColor(color);
}

// A badge that is already assigned only gets its node id. Otherwise one is bound on the button's
// object and kept in the field, so a repeated call takes the first branch.
void BindTabRedDot(engine::Ref<RedDotComponent>& badge, const engine::Ref<engine::Button>& button, const char* node) {
  if (RedDotComponent* set = badge.Get()) {
    set->SetNodeID(node);
    return;
  }
  if (engine::Button* tab = button.Get()) badge.Reset(RedDotComponent::BindFirstOrNew(tab->gameObject(), node));
}

}  // namespace

// The event is created on the first call and lives until the program ends, longer than its
// listeners, so each listener must remove itself before it is destroyed.
engine::Event<EStageType>& StageTypeTapComponent::OnStageTypeChanged() {
  static engine::Event<EStageType> event;
  return event;
}

void StageTypeTapComponent::Start() {
  if (engine::Button* button = _normalButton.Get()) button->onClick.Add(this, [this] { OnTabTapped(EStageType::Normal); });
  if (engine::Button* button = _eliteButton.Get()) button->onClick.Add(this, [this] { OnTabTapped(EStageType::Elite); });
  if (engine::Button* button = _LockButton.Get()) button->onClick.Add(this, [this] { ShowLockToast(); });
  ApplyLockState();
  BindRedDots();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<PlayerLevelChangedData>(this, &StageTypeTapComponent::OnPlayerLevelChanged);
    _subscribed = true;
  }
}

void StageTypeTapComponent::OnDestroy() {
  for (const auto* button : {&_normalButton, &_eliteButton, &_LockButton})
    if (engine::Button* alive = button->Get()) alive->onClick.RemoveAll(this);
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<PlayerLevelChangedData>(this);
    _subscribed = false;
  }
}

// A missing unlock manager counts as locked.
bool StageTypeTapComponent::IsEliteUnlocked() {
  const auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  return unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Dungeon_Elite);
}

void StageTypeTapComponent::ApplyLockState() {
  if (engine::GameObject* lock = _eliteLockImage.Get()) lock->SetActive(!IsEliteUnlocked());
}

void StageTypeTapComponent::BindRedDots() {
  BindTabRedDot(_normalTabRedDot, _normalButton, NORMAL_RED_DOT_NODE);
  BindTabRedDot(_eliteTabRedDot, _eliteButton, ELITE_RED_DOT_NODE);
}

// The message content is not used; the lock is read again from the unlock manager.
void StageTypeTapComponent::OnPlayerLevelChanged(const PlayerLevelChangedData&) { ApplyLockState(); }

void StageTypeTapComponent::ShowLockToast() {
  const auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) return;
  ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat(
                              "unlock_level_format", unlocks->GetRequiredLevelForContent(EContentType::Dungeon_Elite)),
                          LOCK_TOAST_SECONDS);
}

void StageTypeTapComponent::OnTabTapped(EStageType stageType) {
  // The selected type starts as Normal, so a tap on Normal before the first SelectTab does nothing
  // here. This test comes before the lock test, so tapping Elite while it is selected shows no
  // toast.
  if (stageType == _currentSelectedType) return;
  if (stageType == EStageType::Elite && !IsEliteUnlocked()) {
    ShowLockToast();
    return;
  }
  SelectTab(stageType);
}

// There is no lock check here, so a caller can select Elite while it is locked. The type is stored
// before the event is raised, so a listener that asks GetCurrentSelectedType gets the new one. A
// type other than Normal or Elite leaves the tab looks alone but still raises the event.
void StageTypeTapComponent::SelectTab(EStageType stageType) {
  _currentSelectedType = stageType;
  if (stageType == EStageType::Elite || stageType == EStageType::Normal) {
    const bool elite = stageType == EStageType::Elite;
    ApplyTabLook(elite, _eliteSelectIndicator, _eliteIcon, _eliteText);
    ApplyTabLook(!elite, _normalSelectIndicator, _normalIcon, _normalText);
    if (engine::GameObject* extra = _eliteStageSelectButtonImg.Get()) extra->SetActive(elite);
  }
  OnStageTypeChanged().Invoke(stageType);
}

// Raises the button's click instead of calling SelectTab, so the lock check in OnTabTapped applies
// as it does for a real tap.
void StageTypeTapComponent::InvokeEliteButton() {
  if (engine::Button* button = _eliteButton.Get()) button->onClick.Invoke();
}

}  // namespace game
