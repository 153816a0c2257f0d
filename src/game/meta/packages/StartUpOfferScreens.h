#pragma once
// The lobby's start-up offers: the newbie packages (NewbiePackageManager, NewbiePackageUI), the
// free rewards (FreeRewardManager) and the first-purchase benefit popup the arrival chain queues.

#include <set>

#include "game/core/managers/BaseManager.h"
#include "game/meta/packages/EFreeRewardId.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/packages/ui/NewbiePackageUI.h"
#include "game/meta/packages/ui/SingleFirstPurchaseBenefitPopup.h"
#include "game/ui/core/UIBase.h"

