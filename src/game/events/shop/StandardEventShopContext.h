#pragma once
// The exchange-shop context of an event that keeps its shop counts in its own record (burger
// pyramid, lucky capsule, lucky minion, both lucky rolls, wasteland revival, curtain call). The
// kinds differ only by their configuration; the curtain-call kind overrides four steps.
//
// The record, the season number and the save request come from the kind's binding in the event
// kind table; without a binding there is no record (counts read 0, nothing is counted).
// Availability: the season's unlock rule (the running season, else the next one), then a running
// season, else a balance of the shop currency above 0. The reset countdown runs to the next
// season's start when one is scheduled, else to the running season's end.

#include <cstdint>
#include <optional>
#include <string>

#include "game/events/kit/EventKindTable.h"
#include "game/events/shop/IEventShopContext.h"

namespace game {

class CurrencyManager;
class EventScheduleManager;
class PlayerDataManager;
struct EventScheduleSO;

struct EventShopContextConfig {
  EEventType eventType;
  ECurrencyType shopCurrency;
  const char* titleKey;
  // The localisation key whose text stands in for a missing title; "" keeps the text as it comes.
  const char* titleFallbackKey;
  const char* descriptionWithoutRow;
};

class StandardEventShopContext : public IEventShopContext {
 public:
  explicit StandardEventShopContext(EventShopContextConfig config) : _config(config) {}

  EEventType EventType() const { return _config.eventType; }

  bool IsAvailable() override;
  EventShopTabPresentation GetPresentation() override;
  int32_t GetPurchasedCount(const EventShopDataSO* item) override;
  void IncrementPurchasedCount(const EventShopDataSO* item) override;
  void OnDailyReset() override;
  void OnSeasonChanged(int32_t newSeason) override;
  bool IsTabNew() override;
  void MarkTabSeen() override;
  bool CanRecordPurchase() override;

 protected:
  std::shared_ptr<EventScheduleSO> GetScheduleForEvent();
  std::optional<engine::TimeSpan> GetResetRemainingTime();
  static int64_t GetToday();
  virtual int64_t ResolveSeasonStamp();
  // The record's shop fields, or none (no binding, or the binding has no record).
  std::optional<EventShopRecordView> Record() const;
  void RequestSave() const;

  EventScheduleManager* Schedule();
  CurrencyManager* Wallet();
  PlayerDataManager* Player();

  EventShopContextConfig _config;
};

// The curtain-call context: the season stamp is the manager's season id (else the running
// season's number), the daily list empties at most once per server day (by the record's reset
// date), a season change writes the new season into the record without raising the new flag, and
// marking the tab seen always saves.
class CurtainCallEventShopContext final : public StandardEventShopContext {
 public:
  CurtainCallEventShopContext();
  void OnDailyReset() override;
  void OnSeasonChanged(int32_t newSeason) override;
  void MarkTabSeen() override;

 protected:
  int64_t ResolveSeasonStamp() override;
};

#define VORDAN_STANDARD_SHOP_CONTEXT_(Name)                \
  class Name final : public StandardEventShopContext {     \
   public:                                                 \
    Name();                                                \
  };
VORDAN_STANDARD_SHOP_CONTEXT_(BurgerPyramidEventShopContext)
VORDAN_STANDARD_SHOP_CONTEXT_(LuckyCapsuleEventShopContext)
VORDAN_STANDARD_SHOP_CONTEXT_(LuckyMinionEventShopContext)
VORDAN_STANDARD_SHOP_CONTEXT_(LuckyRollEventShopContext)
VORDAN_STANDARD_SHOP_CONTEXT_(LuckyRoll2EventShopContext)
VORDAN_STANDARD_SHOP_CONTEXT_(WastelandRevivalEventShopContext)
#undef VORDAN_STANDARD_SHOP_CONTEXT_

// The skin-pass context: its counts, one list for every cycle, and its tab flag live in the skin
// pass's record (the battle pass manager's "SkinBattlePass" progress); the tab stays while the
// pass runs or SkinPassCurrency is held, once the ranking board is open and the event's unlock
// rule allows it. The reset countdown runs to the pass record's end.
class SkinPassEventShopContext final : public StandardEventShopContext {
 public:
  SkinPassEventShopContext();
  bool IsAvailable() override;
  EventShopTabPresentation GetPresentation() override;
  int32_t GetPurchasedCount(const EventShopDataSO* item) override;
  void IncrementPurchasedCount(const EventShopDataSO* item) override;
  void OnDailyReset() override {}
  void OnSeasonChanged(int32_t newSeason) override;
  bool IsTabNew() override;
  void MarkTabSeen() override;
  bool CanRecordPurchase() override;
};

// The Ark context: its counts (Daily items in the daily list, every other cycle in the season
// list) and its tab flag live in the Ark record; the tab stays while the Ark season runs or
// ArkCurrency is held, once the Ark is open. The Ark's season reset empties both lists.
class ArkEventShopContext final : public IEventShopContext {
 public:
  bool IsAvailable() override;
  EventShopTabPresentation GetPresentation() override;
  int32_t GetPurchasedCount(const EventShopDataSO* item) override;
  void IncrementPurchasedCount(const EventShopDataSO* item) override;
  void OnDailyReset() override {}
  void OnSeasonChanged(int32_t newSeason) override;
  bool IsTabNew() override;
  void MarkTabSeen() override;
  bool CanRecordPurchase() override;
};

}  // namespace game
