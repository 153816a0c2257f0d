/*
 * Draws the selected hero skin from its data row and reacts when skins are unlocked, equipped or
 * taken off. UpdateSkinUI is the full redraw; the event handlers call narrower steps such as
 * UpdateButtonStates and UpdateWeaponPreview when only part of the tab is affected. The weapon
 * preview follows _showSetWeaponPreview, which the toggle button flips and which both a full
 * redraw and the equipping of a hero skin clear. A stored preference tracks the first unlock, and
 * each change to it is saved before the skill-equip red dot is checked again.
 */
#include "game/meta/skins/ui/hero/HeroSkinUI.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/SkillEquipPopup.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/meta/skins/ui/SkinEffectOverviewPopup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/SimpleTooltip.h"

namespace game {

void HeroSkinUI::Start() {
  StartTab();
  Bind(_skillEquipButton, [this] { ShowSkillEquipPanel(); });
  Bind(_heroStatButton, [this] { OnHeroStatButtonClicked(); });
  Bind(_tooltipButton, [this] { OnTooltipUIButtonClicked(); });
  Bind(_toggleWeaponPreviewButton, [this] { ToggleWeaponPreview(); });
  // The red dot is an extra: if binding it throws, the tab still starts, just without the dot.
  try {
    if (engine::Button* skill = _skillEquipButton.Get())
      RedDotComponent::BindFirstOrNew(skill->gameObject(), "Lobby.Character.HeroUpgrade.HeroSkin.SkillEquip");
  } catch (const std::exception&) {
  }
  // Comes after the binding and outside the try, so the check also runs when the binding failed or
  // there is no button.
  RecheckSkillEquipDot();
}

void HeroSkinUI::OnDestroy() {
  SkinTabUI::OnDestroy();
  for (const auto& ref : {_skillEquipButton, _tooltipButton, _toggleWeaponPreviewButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
}

// A missing manager or a standard exception from the check is ignored, so callers need no guard of
// their own around this call.
void HeroSkinUI::RecheckSkillEquipDot() {
  try {
    if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckHeroSkinSkillEquipAvailability();
  } catch (const std::exception&) {
  }
}

void HeroSkinUI::UpdateSkinUI() {
  if (!_currentSkinData || _skinManager == nullptr) return;
  SkinDataSO& row = *_currentSkinData;
  if (engine::Text* name = _skinNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(row.SkinName()));
  // Takes the first sprite, so a row shown here needs at least one.
  if (engine::Image* image = _skinImage.Get()) image->SetSprite(row.SkinSprites()[0]);
  if (engine::Image* unit = _heroSkillImage.Get())
    unit->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(row.targetUnitType)));
  SkinScreenShared::PlayHeroSkinPreview(_heroAnim.Get(), row.SkinAnimationClip());
  UpdateRankStars();
  // The format goes in unfilled, together with the bonus and two text elements, because label and
  // value are shown apart.
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("critical_damage_format"), row.criticalDamageBonus,
                                           _criticalDamageBonusText.Get(), _criticalDamageBonusValue.Get());
  // The unit damage format also names the unit, so the name goes along as an extra argument. It is
  // passed by address and has to live until the call returns.
  const TextUtility::FormatArgs unitName{engine::FormatArg(TextUtility::GetUnitName(row.targetUnitType))};
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("unit_final_damage_format"),
                                           row.unitFinalDamageBonus, _unitFinalDamageBonusText.Get(),
                                           _unitFinalDamageBonusValue.Get(), &unitName);
  UpdateButtonStates();
  UpdateUnlockCost(row);
  // Cleared before the preview is drawn, so a skin selected after the player used the toggle
  // starts from the untoggled view.
  _showSetWeaponPreview = false;
  UpdateWeaponPreview();
}

void HeroSkinUI::UpdateButtonStates() {
  SkinTabUI::UpdateButtonStates();
  if (!_currentSkinData || _skinManager == nullptr) return;
  // Depends on the whole collection, not on the selected skin: the button shows as soon as at
  // least one skill is unlocked.
  if (engine::Button* skill = _skillEquipButton.Get()) skill->gameObject()->SetActive(!_skinManager->GetUnlockedSkills().empty());
}

void HeroSkinUI::UpdateWeaponPreview() {
  if (!_currentSkinData || _skinManager == nullptr) return;
  _pairedWeaponSkinForCurrentHero = SkinScreenShared::DrawHeroWeaponPreview(
      *_skinManager, *_currentSkinData, _showSetWeaponPreview, _weaponSKinImage.Get(), _toggleWeaponPreviewButton.Get());
}

void HeroSkinUI::ToggleWeaponPreview() {
  _showSetWeaponPreview = !_showSetWeaponPreview;
  UpdateWeaponPreview();
}

void HeroSkinUI::UpdateSkinIcon(SkinRow row) {
  // The selection must point into the icon list: with three icons, indexes 0 to 2 pass, while -1
  // and 3 return without drawing.
  if (_currentSkinIndex < 0 || _currentSkinIndex >= static_cast<int32_t>(_skinIconUIs.size())) return;
  if (HeroSkinIconUI* icon = _skinIconUIs[static_cast<size_t>(_currentSkinIndex)].Get()) icon->Initialize(std::move(row));
}

void HeroSkinUI::OnTooltipUIButtonClicked() {
  SimpleTooltip* tooltip = _toolTipUI.Get();
  if (tooltip == nullptr || !_currentSkinData) return;
  const std::shared_ptr<SkinSkillDataSO>& skill = _currentSkinData->SkinSkill();
  if (!skill) return;
  // The order, unit name and then effect value, has to match the placeholders in the localized
  // skill description.
  const std::vector<engine::FormatArg> args{engine::FormatArg(TextUtility::GetUnitName(skill->TargetUnitType())),
                                            engine::FormatArg(skill->GetEffectValue())};
  tooltip->Initialize(LocalizationManager::GetLocalizedTextFormat(skill->SkillDescription(), args));
  // The handler does not wait for the tooltip; Forget lets the show task run on by itself.
  tooltip->Show().Forget();
}

void HeroSkinUI::ShowSkillEquipPanel() {
  if (!_currentSkinData) return;
  try {
    engine::Prefs& prefs = engine::Prefs::Default();
    // Only 1 moves on to 2. At 0 the value stays, so a later first unlock can still be recorded,
    // and at 2 there is nothing left to write.
    if (prefs.GetInt(FIRST_UNLOCK_KEY, 0) == 1) {
      prefs.SetInt(FIRST_UNLOCK_KEY, 2);
      prefs.Save();
      RecheckSkillEquipDot();
    }
  } catch (const std::exception&) {
  }
  // Stands outside the try, so the popup opens even when the preference could not be read or
  // saved.
  if (_uiManager != nullptr) _uiManager->Show<SkillEquipPopup>();
}

void HeroSkinUI::OnHeroStatButtonClicked() {
  if (_uiManager != nullptr) _uiManager->Show<SkinEffectOverviewPopup>({ESkinEffectSource::Hero});
}

// A figure widget above the animator resets its own effects. Without one, the effects are turned
// off by name, starting from the animator's object or, if there is no animator, from the tab's own
// object.
void HeroSkinUI::ResetSkinVfx() {
  if (UIHeroSkinDisplay* display = SkinScreenShared::FigureAbove(_heroAnim.Get())) {
    display->ResetSkinVfx();
    return;
  }
  engine::Animator* anim = _heroAnim.Get();
  UIHeroSkinDisplay::TurnOffSkinVfx(anim != nullptr ? *anim->gameObject() : *gameObject(), {HERO_SKIN_VFX_TOKEN});
}

void HeroSkinUI::OnSkinUnlocked(int32_t skinID, ESkinType type) {
  if (type != ESkinType::Hero) return;
  ReloadAround(skinID);
  try {
    engine::Prefs& prefs = engine::Prefs::Default();
    // Only the first unlock writes. Later ones find 1 or 2 and leave it, so a popup that was
    // already opened is not marked as new again.
    if (prefs.GetInt(FIRST_UNLOCK_KEY, 0) == 0) {
      prefs.SetInt(FIRST_UNLOCK_KEY, 1);
      prefs.Save();
      RecheckSkillEquipDot();
    }
  } catch (const std::exception&) {
  }
}

// A weapon skin affects only the preview. A hero skin also changes the buttons and the icons in
// the list, and the toggle is cleared before the preview is redrawn.
void HeroSkinUI::OnSkinEquipped(int32_t, ESkinType type) {
  if (type == ESkinType::Weapon) {
    UpdateWeaponPreview();
  } else if (type == ESkinType::Hero) {
    UpdateButtonStates();
    UpdateSkinIcons();
    _showSetWeaponPreview = false;
    UpdateWeaponPreview();
  }
}

void HeroSkinUI::OnSkinUnequipped(int32_t skinID, ESkinType type) {
  SkinTabUI::OnSkinUnequipped(skinID, type);
  // The preview depends on the weapon skin worn, so it is redrawn when one is taken off; the base
  // class has handled the event by then.
  if (type == ESkinType::Weapon) UpdateWeaponPreview();
}

}  // namespace game
