#pragma once
// Which kinds of skin a skin currency belongs to, and the detail popup a tap on it opens: the
// first kind that holds in the order hero, weapon, unit, Vordan (hero and weapon skins by their
// rank-up currency, unit and Vordan skins by either cost). A missing manager, or a lookup that
// throws, makes its kind false.

#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct SkinMatch {
  bool Hero = false;
  bool Weapon = false;
  bool Unit = false;
  bool Vordan = false;
  bool Any() const { return Hero || Weapon || Unit || Vordan; }
};

struct SkinDetailRouting {
  static SkinMatch Match(ECurrencyType currency);
  // Opens the detail popup of the first kind that holds with the one parameter currency; false
  // when none holds or there is no UI manager.
  static bool OpenDetailPopup(ECurrencyType currency, const SkinMatch& match);
};

}  // namespace game
