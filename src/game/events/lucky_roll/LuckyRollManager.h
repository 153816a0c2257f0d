#pragma once
// The lucky-roll event's manager: one manager serves both lucky-roll instances (LuckyRoll and
// LuckyRoll2), one at a time (the active type). A preparation for the other type is ignored
// while the active one runs; a change of type disposes the services and loads that type's record
// ("luckyroll" or "luckyRoll2"). Binds the event checker's preparation and the exchange-shop
// record of both instances. The mechanism is the lucky-event kit's (LuckyEventManager).

#include "engine/tasks/Task.h"
#include "game/events/kit/IEventShowcaseProvider.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventServices.h"
#include "game/events/kit/LuckyRouletteService.h"
#include "game/meta/currency/EAcquisitionRouteType.h"

namespace game {

using LuckyRollSpinResult = LuckySpinResult;
using LuckyRollProgressRewardInfo = LuckyProgressRewardInfo;
using LuckyRollQuestProgress = LuckyQuestProgress;
using LuckyRollPassProgress = LuckyPassProgress;

class LuckyRollRouletteService : public LuckyRouletteService {
 public:
  static constexpr const char* RouletteDataResourcePath = "ScriptableObjects/LuckyRollTable";
  static constexpr const char* RouletteDataResourcePath2 = "ScriptableObjects/LuckyRoll2Table";

 protected:
  std::string SlotResourcePath() const override { return IsSecond() ? RouletteDataResourcePath2 : RouletteDataResourcePath; }

 private:
  bool IsSecond() const;
};
class LuckyRollPassService : public LuckyPassService {};
class LuckyRollQuestService : public LuckyQuestService {};
class LuckyRollShopService : public LuckyShopService {};

class LuckyRollManager : public LuckyEventManagerOf<LuckyRollSaveData>, public IEventShowcaseProvider {
 public:
  static constexpr int32_t GuaranteedRewardThreshold = 200;
  static constexpr int32_t GuaranteedRewardThreshold2 = 150;

  LuckyRollManager() : LuckyEventManagerOf(EEventType::LuckyRoll) {}
  ~LuckyRollManager() override;
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  EEventType ActiveEventType() const { return _activeEventType; }
  int32_t CurrentGuaranteedRewardThreshold() const { return Policy().threshold; }
  static bool IsLuckyRollEventType(EEventType type) { return type == EEventType::LuckyRoll || type == EEventType::LuckyRoll2; }
  ESaveDataType GetSaveDataType() const { return Policy().saveType; }
  // ---- the lobby's season showcase
  bool IsEventActive() const override { return LuckyEventManager::IsEventActive(); }
  EAcquisitionRouteType ShowcaseRouteType() const override;
  bool HasSeenShowcaseForCurrentSeason() override { return LuckyEventManager::HasSeenShowcaseForCurrentSeason(); }
  void MarkShowcaseSeen() override { LuckyEventManager::MarkShowcaseSeen(); }
  bool IsPreparingForSeason() const { return _isPreparingForSeason; }

  engine::Task<> PrepareForSeasonAsync(int32_t seasonNumber, EEventType eventType);
  // Takes the whole balance of one lucky-roll ticket away ("ResetLuckyRollCurrency").
  void ResetLuckyRollCurrency(ECurrencyType currencyType) { ResetTicketCurrency(currencyType, "ResetLuckyRollCurrency"); }

 protected:
  void CreateServices() override;
  // A new season of either lucky roll zeroes the tickets of both.
  void ResetSeasonTickets() override {
    ResetLuckyRollCurrency(ECurrencyType::LuckyRollCurrency);
    ResetLuckyRollCurrency(ECurrencyType::LuckyRoll2Currency);
  }

 private:
  void BindKinds();
  // The instance served; the policy the kit reads is switched with it.
  EEventType _activeEventType = EEventType::LuckyRoll;
  bool _bound = false;
};

}  // namespace game
