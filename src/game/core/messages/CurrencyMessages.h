#pragma once
// Records of the player's wealth and the offers around it: currency amounts, gacha draws and the ad
// gacha's cooldown, rewarded ads, free rewards, membership, battle-pass, newbie-package, stamina,
// gold and limited-offer notices, the gem shop's closing and the patrol rewards.

#include <cstdint>
#include <map>
#include <string>

#include "game/core/messages/MessageRecord.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/packages/EFreeRewardId.h"
#include "game/meta/gacha/EGachaType.h"
#include "game/modes/patrol/EPatrolType.h"

namespace game {

// A currency amount changed; `ChangeAmount` is negative for spending.
struct CurrencyChangedEventData : pellum::IMessage, TimestampedRecord {
  ECurrencyType CurrencyType{};
  int32_t NewAmount = 0;
  int32_t ChangeAmount = 0;
};

// A successful gacha draw of `DrawCount` items.
struct GachaDrawEventData : pellum::IMessage {
  EGachaType GachaType{};
  int32_t DrawCount = 0;
};

// One tick of the ad gacha's countdown (its fields are spelled in lower camel case).
struct AdGachaCountdownData : pellum::IMessage, TimestampedRecord {
  EGachaType gachaType{};
  int32_t remainingSeconds = 0;
  bool canUseAdGacha = false;
};

// A rewarded ad ended, watched to the reward or not.
struct AdWatchedEventData : pellum::IMessage, TimestampedRecord {
  std::string AdPlacement;
  bool IsSuccessful = false;
};

// A free reward became available or was claimed; `None` when a day change reset the free rewards.
struct FreeRewardEventData : pellum::IMessage, TimestampedRecord {
  FreeRewardEventData() = default;
  explicit FreeRewardEventData(EFreeRewardId freeRewardId) : FreeRewardId(freeRewardId) {}

  EFreeRewardId FreeRewardId = EFreeRewardId::None;
};

// A membership was activated, the Ark ad removal extended, or the daily membership reward claimed.
struct MembershipStatusChangedMessage : pellum::IMessage {
  bool IsActive = false;
};

// A patrol claim; `Rewards` is a copy of the rewards granted.
struct PatrolRewardEventData : pellum::IMessage, TimestampedRecord {
  EPatrolType PatrolType = EPatrolType::Normal;
  std::map<ECurrencyType, int32_t> Rewards;
  bool UsedAd = false;
  int32_t RewardCount = 1;
};

// A membership reward can be claimed.
GAME_SHARED_NOTICE(MembershipRewardAvailableMessage);
// The daily membership reward was claimed.
GAME_SHARED_NOTICE(MembershipRewardClaimedMessage);
// The value membership was unlocked.
GAME_SHARED_NOTICE(ValueMembershipUnlockedMessage);
// A battle-pass reward can be claimed.
GAME_SHARED_NOTICE(BattlePassRewardAvailableMessage);
// One or all available battle-pass rewards were claimed.
GAME_SHARED_NOTICE(BattlePassRewardClaimedMessage);
// The daily gold can be claimed.
GAME_SHARED_NOTICE(DailyGoldRewardAvailableMessage);
// The daily gold was claimed.
GAME_SHARED_NOTICE(DailyGoldRewardClaimedMessage);
// The first-purchase benefit can be claimed.
GAME_SHARED_NOTICE(FirstChargeRewardAvailableMessage);
// A newbie package was bought, so its day rewards can be claimed.
GAME_SHARED_NOTICE(NewbiePackageRewardAvailableMessage);
// One or all available day rewards of the newbie package were claimed.
GAME_SHARED_NOTICE(NewbiePackageRewardClaimedMessage);
// Supply stamina bundles were created or claimed.
GAME_SHARED_NOTICE(SupplyStaminaAvailableMessage);
// One or all supply stamina bundles were claimed.
GAME_SHARED_NOTICE(SupplyStaminaClaimedMessage);
// Free gold can be claimed in the shop.
GAME_SHARED_NOTICE(FreeGoldAvailableMessage);
// Free gold was claimed in the shop.
GAME_SHARED_NOTICE(FreeGoldClaimedMessage);
// A limited offer package was unlocked.
GAME_SHARED_NOTICE(LimitedPackageUnlockedMessage);
// A limited offer package was bought.
GAME_SHARED_NOTICE(LimitedPackageRewardClaimedMessage);
// A limited offer package's unlock state was cleared.
GAME_SHARED_NOTICE(LimitedPackageExpiredMessage);
// The gem shop popup's close button was pressed.
GAME_SHARED_NOTICE(GemShopUIClosedMessage);
// The store became ready to sell (IAPManager).
GAME_SHARED_NOTICE(IAPInitializedMessage);
// The store could not be set up (IAPManager).
GAME_SHARED_NOTICE(IAPInitializeFailedMessage);

// A store purchase ended (IAPManager): `ErrorMessage` is the localisation key of a failure.
struct IAPPurchaseEventData : pellum::IMessage {
  std::string ProductID;
  bool Success = false;
  std::string TransactionID;
  std::string ErrorMessage;
  int32_t PlayerLevel = 0;
};
// The patrol reached its maximum reward, or the tutorial added patrol time.
GAME_SHARED_NOTICE(PatrolRewardAvailableMessage);

}  // namespace game
