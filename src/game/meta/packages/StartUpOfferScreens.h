#pragma once
// What the lobby's start-up offers ask of the newbie packages, so far (not in the manager table
// yet; their shops and screens come with the offer packages; the free rewards are
// FreeRewardManager's): whether every newbie package was bought, and the two offer screens as types
// the lobby queues (they have no layout yet, so queuing them opens nothing).

#include <set>

#include "game/core/managers/BaseManager.h"
#include "game/meta/packages/EFreeRewardId.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/ui/core/UIBase.h"

namespace game {

class NewbiePackageManager : public BaseService {
 public:
  bool IsAllPackagesPurchased() const { return _allPurchased; }
  void SetAllPackagesPurchased(bool value) { _allPurchased = value; }

 private:
  bool _allPurchased = false;
};

class SingleFirstPurchaseBenefitPopup : public UIBase {};
class NewbiePackageUI : public UIBase {};

}  // namespace game
