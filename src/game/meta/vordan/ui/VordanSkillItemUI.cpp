/*
 * Draws one skill row from the skill manager's current state. Initialize stores the skill and the
 * click action, looks the manager up once and draws the row; RefreshUI can then be called again
 * after a level change and reads everything afresh. SetButton is the one place that sets the
 * button's state, face and label together, for both the locked and the unlocked branch.
 */
#include "game/meta/vordan/ui/VordanSkillItemUI.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/buttons/DisabledButtonFace.h"

namespace game {
namespace {

constexpr engine::Color DISABLED_LABEL_COLOR{0.7f, 0.7f, 0.7f, 1.0f};

}  // namespace

// The last part is the enumerator's own name, so VordanTrap ends in ".Skill.VordanTrap"; renaming
// an enumerator changes the node the badge binds to.
std::string VordanSkillItemUI::RedDotNodeOf(EVordanSkillType skillType) {
  return "Lobby.Headquarter.VordanUpgrade.Science.Skill." + engine::EnumToString(skillType);
}

std::string VordanSkillItemUI::DescriptionOf(const VordanSkillSystemDataSO* row, float effectValue) {
  if (row == nullptr) return "";
  return LocalizationManager::GetLocalizedTextFormat(row->skillDescription, effectValue);
}

void VordanSkillItemUI::Initialize(EVordanSkillType skillType, ClickAction onClick) {
  _skillType = skillType;
  _onClickCallback = std::move(onClick);
  _vordanSkillManager = FindManagerQuietly<VordanSkillManager>();
  if (engine::Button* button = _upgradeButton.Get()) {
    // Dropping the row's earlier handler first lets Initialize run again without one tap calling
    // the action twice.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      if (_onClickCallback) _onClickCallback(_skillType);
    });
  }
  RefreshUI();
}

void VordanSkillItemUI::OnDestroy() {
  // The handler captures a raw this, so it must not outlive the row.
  if (engine::Button* button = _upgradeButton.Get()) button->onClick.RemoveAll(this);
}

void VordanSkillItemUI::SetButton(bool interactable, const std::string& key) {
  engine::Button* button = _upgradeButton.Get();
  engine::Text* text = _upgradeButtonText.Get();
  // Needs both parts: with either missing, the button and its label stay as they were.
  if (button == nullptr || text == nullptr) return;
  button->SetInteractable(interactable);
  // A locked or finished skill's button reads as one that cannot be pressed: a slate face, a grey label.
  DisabledButtonFace::Show(button, interactable);
  text->SetColor(interactable ? engine::Color::White() : DISABLED_LABEL_COLOR);
  text->SetText(LocalizationManager::GetLocalizedText(key));
}

void VordanSkillItemUI::RefreshUI() {
  VordanSkillManager* skills = _vordanSkillManager;
  // Without the manager the row keeps the texts and groups it already has.
  if (skills == nullptr) return;
  if (engine::Button* button = _upgradeButton.Get())
    _upgradeButtonRedDot = RedDotComponent::BindFirstOrNew(button->gameObject(), RedDotNodeOf(_skillType));
  const bool unlocked = skills->IsSkillUnlocked(_skillType);
  if (engine::GameObject* locked = _lockedGroup.Get()) locked->SetActive(!unlocked);
  if (engine::GameObject* open = _unlockedGroup.Get()) open->SetActive(unlocked);
  VordanSkillManager::SkillRow row = skills->GetSkillSystemData(_skillType);
  if (unlocked) {
    if (engine::Text* level = _skillLevelText.Get())
      level->SetText(engine::Format("LV. {0}", skills->GetSkillLevel(_skillType)));
    if (row)
      if (engine::Text* description = _skillDescriptionText.Get())
        description->SetText(DescriptionOf(row.get(), skills->GetSkillEffectValue(_skillType)));
    // No next requirement means the skill is at its last level.
    const bool atTop = skills->GetNextUpgradeRequirement(_skillType) == nullptr;
    SetButton(!atTop, atTop ? "max_level" : "ui_enhance");
    return;
  }
  if (row) {
    // The same text field as above, but the number is the Vordan's level, not the skill's.
    if (engine::Text* level = _skillLevelText.Get())
      level->SetText(engine::Format("Lv.{0}", row->skillUnlockUpgradeLevel));
    if (engine::Text* description = _skillDescriptionText.Get()) description->SetText(DescriptionOf(row.get(), row->baseValue));
  }
  SetButton(false, "ui_locked");
}

}  // namespace game
