/*
 * Finds which skin families use a currency by scanning their managers' tables, then opens one
 * matching popup. Match fills a SkinMatch, and OpenDetailPopup takes that result as given without
 * scanning again, so callers pass the match made for the same currency.
 */
#include "game/meta/skins/ui/SkinDetailRouting.h"

#include <exception>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/skins/ui/hero/HeroSkinDetailPopup.h"
#include "game/meta/skins/ui/unit/UnitSkinDetailPopup.h"
#include "game/meta/skins/ui/weapon/WeaponSkinDetailPopup.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/meta/vordan/ui/VordanSkinDetailPopup.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// One matching row is enough. Null rows are skipped, and an exception ends the scan and falls
// through to false.
bool SkinRowsUseCurrency(ESkinType type, ECurrencyType currency) {
  try {
    auto* skins = FindManagerQuietly<SkinManager>();
    if (skins == nullptr) return false;
    for (const SkinRow& row : skins->GetAllSkinsData(type))
      if (row && row->skinType == type && row->rankUpCurrencyType == currency) return true;
  } catch (const std::exception&) {
  }
  return false;
}

// Whether a row of the manager's table has the currency as either cost.
template <class Manager>
bool EitherCostUses(ECurrencyType currency) {
  // The lookup is inside the try as well, so a throw from it also counts as no match.
  try {
    auto* manager = FindManagerQuietly<Manager>();
    if (manager == nullptr) return false;
    for (const auto& row : manager->GetAllSkinsData())
      if (row && (row->costType1 == currency || row->costType2 == currency)) return true;
  } catch (const std::exception&) {
  }
  return false;
}

}  // namespace

SkinMatch SkinDetailRouting::Match(ECurrencyType currency) {
  SkinMatch match;
  match.Hero = SkinRowsUseCurrency(ESkinType::Hero, currency);
  // Weapon rows are scanned only when no hero row matched, so Hero and Weapon are never both true
  // in this result. Unit and Vordan are tested on their own and can hold beside either.
  match.Weapon = !match.Hero && SkinRowsUseCurrency(ESkinType::Weapon, currency);
  match.Unit = EitherCostUses<UnitSkinManager>(currency);
  match.Vordan = EitherCostUses<VordanSkinManager>(currency);
  return match;
}

bool SkinDetailRouting::OpenDetailPopup(ECurrencyType currency, const SkinMatch& match) {
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return false;
  const UIParams params{currency};
  // The order settles several matches: with Hero and Unit both true, only the hero popup opens.
  // The first kind that holds also ends the search, so a null from Show returns false without
  // trying the next kind.
  if (match.Hero) return ui->Show<HeroSkinDetailPopup>(params) != nullptr;
  if (match.Weapon) return ui->Show<WeaponSkinDetailPopup>(params) != nullptr;
  if (match.Unit) return ui->Show<UnitSkinDetailPopup>(params) != nullptr;
  if (match.Vordan) return ui->Show<VordanSkinDetailPopup>(params) != nullptr;
  return false;
}

}  // namespace game
