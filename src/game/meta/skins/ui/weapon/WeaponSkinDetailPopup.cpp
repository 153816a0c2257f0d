/*
 * Finds the weapon skin that belongs to a currency and draws it together with that currency's
 * description. Opened reads the parameters, loads the sorted list of picked skins, settles on a
 * row and only then calls Redraw. The row, the currency data and the rank override are members
 * through which Opened passes its findings to Redraw.
 */
#include "game/meta/skins/ui/weapon/WeaponSkinDetailPopup.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/core/UIManager.h"

namespace game {

void WeaponSkinDetailPopup::Start() {
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, [] {
      if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide<WeaponSkinDetailPopup>();
    });
}

void WeaponSkinDetailPopup::LoadWeaponSkinsData() {
  auto* skins = FindManagerQuietly<SkinManager>();
  // Without the manager the list keeps what an earlier call loaded.
  if (skins == nullptr) {
    RLog::LogError("SkinManager is null in WeaponSkinDetailPopup.LoadWeaponSkinsData");
    return;
  }
  _weaponSkins = skins->GetPickedSkinsFromGroups(ESkinType::Weapon);
  SkinScreenShared::SortUnlockedThenRarity(_weaponSkins, *skins);
}

void WeaponSkinDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Reset first, so a rank given at an earlier opening does not carry over to one without a rank.
  _overrideRank = 0;
  auto* skins = FindManagerQuietly<SkinManager>();
  if (!param.empty())
    if (const auto* currency = std::any_cast<ECurrencyType>(&param[0])) {
      // Cleared before the search, so a currency without a match reaches the fallback below
      // instead of keeping the earlier skin. Without a currency parameter the earlier row stays.
      _currentSkinData = nullptr;
      if (skins != nullptr)
        for (const SkinRow& row : skins->GetAllSkinsData(ESkinType::Weapon))
          if (row && row->rankUpCurrencyType == *currency) {
            _currentSkinData = row;
            break;
          }
      if (auto* wallet = FindManagerQuietly<CurrencyManager>()) _currencyData = wallet->GetCurrencyData(*currency);
    }
  // The rank must be stored as exactly int32_t; another type, zero or a negative number leaves the
  // override at 0, which means the row's own rank.
  if (param.size() >= 2)
    if (const auto* rank = std::any_cast<int32_t>(&param[1]); rank != nullptr && *rank > 0) _overrideRank = *rank;
  // Has to run before the fallback, which takes the front of this list.
  LoadWeaponSkinsData();
  if (!_currentSkinData) {
    _currentSkinIndex = 0;
    if (!_weaponSkins.empty()) _currentSkinData = _weaponSkins.front();
  } else {
    // The match came from all weapon rows, while this list holds only the picked ones, so it may
    // be absent. The index is then 0 although the matched row is still the one drawn; a row found
    // third gives 2.
    const auto it = std::find(_weaponSkins.begin(), _weaponSkins.end(), _currentSkinData);
    _currentSkinIndex = it != _weaponSkins.end() ? static_cast<int32_t>(it - _weaponSkins.begin()) : 0;
  }
  Redraw();
}

void WeaponSkinDetailPopup::Redraw() {
  if (!_currentSkinData) return;
  SkinDataSO& row = *_currentSkinData;
  if (engine::Text* name = _skinNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(row.SkinName()));
  if (engine::Text* description = _descriptionText.Get())
    description->SetText(_currencyData ? LocalizationManager::GetLocalizedText(_currencyData->description) : std::string());
  if (engine::Image* image = _weaponImage.Get()) {
    image->SetSprite(row.SkinIcon());
    // Without a picture the image is switched off rather than shown blank.
    image->SetEnabled(row.SkinIcon() != nullptr);
  }
  float bonus = row.weaponFinalDamageBonus;
  // For a rank 1 row opened with rank 3, the row with the same raw name and rank 3 supplies the
  // bonus. If there is none, the rank 1 bonus stays.
  if (auto* skins = FindManagerQuietly<SkinManager>(); skins != nullptr && _overrideRank > 0 && _overrideRank != row.skinRank)
    for (const SkinRow& other : skins->GetAllSkinsData(ESkinType::Weapon))
      if (other && other->SkinRawName() == row.SkinRawName() && other->skinRank == _overrideRank) {
        bonus = other->weaponFinalDamageBonus;
        break;
      }
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("hero_final_damage_format"), bonus,
                                           _heroDamageLabelText.Get(), _heroDamageValueText.Get());
}

}  // namespace game
