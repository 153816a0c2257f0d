/*
 * Turns the opening parameters into a hero skin row and draws that row. Opened finds the row
 * through the currency, stores an optional rank override, then calls DrawSkin for the looks and
 * bonuses and DrawSkill for the description and level. The override reaches only DrawSkill, so the
 * bonuses stay those of the row that was found. Managers are looked up on each use and not kept,
 * so a missing one skips just the parts that need it.
 */
#include "game/meta/skins/ui/hero/HeroSkinDetailPopup.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "game/ui/core/UIManager.h"

namespace game {

void HeroSkinDetailPopup::Start() {
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, [] {
      if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide<HeroSkinDetailPopup>();
    });
  if (engine::Button* toggle = _toggleWeaponPreviewButton.Get()) toggle->onClick.Add(this, [this] { ToggleWeaponPreview(); });
}

// Redraws the weapon preview alone; the rest of the popup does not depend on the flag.
void HeroSkinDetailPopup::ToggleWeaponPreview() {
  _showSetWeaponPreview = !_showSetWeaponPreview;
  DrawWeaponPreview();
}

void HeroSkinDetailPopup::DrawWeaponPreview() {
  auto* skins = FindManagerQuietly<SkinManager>();
  if (!_currentSkinData || skins == nullptr) return;
  _pairedWeaponSkinForCurrentHero = SkinScreenShared::DrawHeroWeaponPreview(
      *skins, *_currentSkinData, _showSetWeaponPreview, _weaponSKinImage.Get(), _toggleWeaponPreviewButton.Get());
}

void HeroSkinDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Clears the rank of an earlier opening, so a call without parameter 1 shows the player's own
  // rank again.
  _overrideRank = 0;
  auto* skins = FindManagerQuietly<SkinManager>();
  if (skins == nullptr) RLog::LogError("SkinManager is null in HeroSkinUI.LoadHeroSkinsData");
  if (!param.empty())
    if (const auto* currency = std::any_cast<ECurrencyType>(&param[0])) {
      if (auto* wallet = FindManagerQuietly<CurrencyManager>()) _currencyData = wallet->GetCurrencyData(*currency);
      if (RarityLabelComponent* label = _rarityLabel.Get(); label != nullptr && _currencyData) label->Initialize(_currencyData->rarity);
      // Cleared before the search, so a currency without a hero skin leaves no row from an earlier
      // opening. The first row whose rank-up currency matches is taken.
      _currentSkinData = nullptr;
      if (skins != nullptr)
        for (const SkinRow& row : skins->GetAllSkinsData(ESkinType::Hero))
          if (row && row->rankUpCurrencyType == *currency) {
            _currentSkinData = row;
            break;
          }
    }
  // The rank must be held as exactly int32_t. Zero or a negative value leaves the override at 0,
  // which means no override.
  if (param.size() >= 2)
    if (const auto* rank = std::any_cast<int32_t>(&param[1]); rank != nullptr && *rank > 0) _overrideRank = *rank;
  DrawSkin();
  DrawSkill();
}

void HeroSkinDetailPopup::DrawSkin() {
  if (!_currentSkinData) return;
  SkinDataSO& row = *_currentSkinData;
  const std::string name = LocalizationManager::GetLocalizedText(row.SkinName());
  for (engine::Text* text : {_skinNameText.Get(), _skinNameText2.Get()})
    if (text != nullptr) text->SetText(name);
  if (engine::Image* skill = _skillImage.Get())
    skill->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(row.targetUnitType)));
  SkinScreenShared::PlayHeroSkinPreview(_heroAnim.Get(), row.SkinAnimationClip());
  // The icon comes from the currency's data, not the skin's row, so without that data both the
  // icon and the rarity background are left as they are.
  if (engine::Image* icon = _skinIconImage.Get(); icon != nullptr && _currencyData) {
    icon->SetSprite(ResourceUtility::LoadSprite(_currencyData->iconPath));
    ResourceUtility::ApplyCurrencyIconScale(icon, _currencyData.get());
    if (engine::Image* background = _skinRarityBackground.Get())
      background->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePath(row.skinRarity)));
  }
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("critical_damage_format"), row.criticalDamageBonus,
                                           _criticalDamageBonusDesc.Get(), _criticalDamageBonusValue.Get());
  // This format takes the unit's name besides the bonus, so the name goes along as an extra
  // argument.
  const TextUtility::FormatArgs unitName{engine::FormatArg(TextUtility::GetUnitName(row.targetUnitType))};
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("unit_final_damage_format"),
                                           row.unitFinalDamageBonus, _unitFinalDamageBonusDesc.Get(),
                                           _unitFinalDamageBonusValue.Get(), &unitName);
  // Reset before drawing, so each opening starts with the equipped weapon skin and not with the
  // last toggle state.
  _showSetWeaponPreview = false;
  DrawWeaponPreview();
}

void HeroSkinDetailPopup::DrawSkill() {
  auto* skins = FindManagerQuietly<SkinManager>();
  if (!_currentSkinData) return;
  if (engine::Text* description = _skillDescriptionText.Get()) {
    SkinRow source = _currentSkinData;
    // Another rank has its own row, found by the same raw name and the wanted rank. With a rank 1
    // row and an override of 3, the text comes from the rank 3 row; if there is none, the found
    // row's own skill is described.
    if (_overrideRank > 0 && _overrideRank != source->skinRank && skins != nullptr)
      for (const SkinRow& row : skins->GetAllSkinsData(ESkinType::Hero))
        if (row && row->SkinRawName() == _currentSkinData->SkinRawName() && row->skinRank == _overrideRank) {
          source = row;
          break;
        }
    if (const auto& skill = source->skinSkill)
      description->SetText(LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table("LocalizationTables"),
                                                                       skill->skillDescription,
                                                                       TextUtility::GetUnitName(skill->targetUnitType), skill->effectValue));
  }
  if (engine::Text* level = _skillLevelText.Get()) {
    // The override wins, then the player's rank if the skin is unlocked, else 1. An override of 4
    // shows "LV. 4", and a locked skin without one shows "LV. 1".
    int32_t shown = 1;
    if (_overrideRank > 0) shown = _overrideRank;
    else if (skins != nullptr && skins->IsSkinUnlocked(_currentSkinData->skinID)) shown = skins->GetSkinRank(_currentSkinData->skinID);
    level->SetText(engine::Format("LV. {0}", shown));
  }
}

}  // namespace game
