#pragma once
// The lucky-minion event's manager: the lucky-event kit's manager with the lucky-minion row. Its
// guaranteed reward is the pieces of the lowest-weight board row, whose minion is the target.

#include "engine/tasks/Task.h"
#include "game/events/kit/IEventShowcaseProvider.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventServices.h"
#include "game/events/kit/LuckyRouletteService.h"
#include "game/meta/currency/EAcquisitionRouteType.h"

namespace game {

class MinionManager;

using LuckyMinionSpinResult = LuckySpinResult;
using LuckyMinionProgressRewardInfo = LuckyProgressRewardInfo;
using LuckyMinionQuestProgress = LuckyQuestProgress;
using LuckyMinionPassProgress = LuckyPassProgress;

class LuckyMinionRouletteService : public LuckyRouletteService {
 public:
  bool IsJackpotReward(const LuckySlot& slot) const { return IsJackpotSlot(slot); }
  bool IsSkipEnabled() const;
  void SetSkipEnabled(bool value);
};
class LuckyMinionPassService : public LuckyPassService {
 public:
  LuckyMinionPassService() : LuckyPassService(EEventType::LuckyMinion) {}
};
class LuckyMinionQuestService : public LuckyQuestService {};
class LuckyMinionShopService : public LuckyShopService {};

class LuckyMinionManager : public LuckyEventManagerOf<LuckyMinionSaveData>, public IEventShowcaseProvider {
 public:
  static constexpr int32_t GuaranteedRewardThreshold = 200;
  static constexpr int32_t FallbackTargetMinionId = 2503;
  static constexpr int32_t GuaranteedRewardAmount = 20;

  LuckyMinionManager() : LuckyEventManagerOf(EEventType::LuckyMinion) {}
  ~LuckyMinionManager() override;
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // Season preparation, from the event checker and the event panel.
  engine::Task<> PrepareForSeasonAsync(int32_t seasonNumber);
  ESaveDataType GetSaveDataType() const { return ESaveDataType::LuckyMinion; }
  // ---- the lobby's season showcase
  bool IsEventActive() const override { return LuckyEventManager::IsEventActive(); }
  EAcquisitionRouteType ShowcaseRouteType() const override { return EAcquisitionRouteType::LuckyMinion; }
  bool HasSeenShowcaseForCurrentSeason() override { return LuckyEventManager::HasSeenShowcaseForCurrentSeason(); }
  void MarkShowcaseSeen() override { LuckyEventManager::MarkShowcaseSeen(); }
  // The minion whose pieces the guaranteed reward pays (its rank-up currency is the lowest-weight
  // row's reward); FallbackTargetMinionId, logged, when that cannot be told.
  int32_t GetTargetMinionId();
  int32_t GetGuaranteedRewardAmount();
  ECurrencyType GetGuaranteedMinionPieceType();
  // The lucky minion's record call, the path of its jackpot spins and its guaranteed reward; an
  // error reply "ServerManager is null" without a server manager.
  engine::Task<std::optional<ListReply>> SendLuckyMinionRecordAsync(LuckyMinionRecordRequest request);
  engine::Task<std::optional<ListReply>> SendRecordAsync(const EventRecordFields& fields, int32_t spinsSinceLastJackpot) override;
  void ResetLuckyMinionCurrency(ECurrencyType currencyType) { ResetTicketCurrency(currencyType, "ResetLuckyMinionCurrency"); }

 protected:
  void CreateServices() override;
  void ResetSeasonTickets() override { ResetLuckyMinionCurrency(ECurrencyType::LuckyMinionCurrency); }

 private:
  MinionManager* _minionManager = nullptr;
  bool _bound = false;
};

}  // namespace game
