#pragma once
// The curtain-call pass: three tracks (Free; Gem, unlocked by "tq_pass_curtaincall_2"; Iap,
// unlocked by "tq_pass_curtaincall_3") over the event kit's pass, one XP per event ticket spent
// while the event is active (refunds never take XP back). A spend whose XP the caller adds itself
// is announced first through PrepareManualXpFromTicketSpend and consumed inside the spend's
// currency message. Rows come from "ScriptableObjects/CurtainCallPassData", else the 20-level
// default table. All state lives in the event's record. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/util/Enum.h"
#include "engine/util/Event.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/curtaincall/CurtainCallModuleBase.h"
#include "game/events/kit/EventPass.h"

namespace game {

class CurrencyManager;
struct CurrencyChangedEventData;
struct CurtainCallSaveData;
struct CCPassRewardEntry;

#define ECURTAIN_CALL_PASS_TRACK_MEMBERS(X) X(Free, 0) X(Gem, 1) X(Iap, 2)
VORDAN_ENUM(ECurtainCallPassTrack, int32_t, ECURTAIN_CALL_PASS_TRACK_MEMBERS)

struct CurtainCallPassProgress {
  int32_t CurrentXP = 0;
  int32_t CurrentLevel = 0;
  bool PremiumUnlocked = false;
};

class CurtainCallPassService final : public CurtainCallModuleBase {
 public:
  static constexpr const char* GemTrackProductId = "tq_pass_curtaincall_2";
  static constexpr const char* IapTrackProductId = "tq_pass_curtaincall_3";
  static constexpr const char* PASS_DATA_PATH = "ScriptableObjects/CurtainCallPassData";
  static constexpr int32_t DefaultMaxLevel = 20;
  static constexpr int32_t DefaultLevelXpStep = 100;
  static constexpr int32_t DefaultFreeRewardBase = 10;
  static constexpr int32_t DefaultPremiumRewardBase = 20;
  static constexpr int32_t DefaultIapRewardBase = 30;
  static constexpr int32_t TRACK_COUNT = 3;

  using RewardMap = std::map<ECurrencyType, int32_t>;

  engine::Event<int32_t, int32_t> OnXPChanged;  // xp, level
  engine::Event<int32_t> OnLevelUp;
  engine::Event<int32_t, bool> OnRewardClaimed;  // level, paid track

  ~CurtainCallPassService() override;

  void ResetForNewSeason();
  void PrepareManualXpFromTicketSpend(int32_t amount);
  void AddXP(int32_t amount, bool saveImmediately);
  const std::vector<EventPass::Row>& GetPassData() const { return _pass.Rows(); }
  CurtainCallPassProgress GetProgress() const;
  int32_t GetMaxLevel() const { return _pass.MaxLevel(); }
  int32_t GetRequiredXPForLevel(int32_t level) const { return _pass.RequiredXp(level); }
  bool CanClaimReward(int32_t level, ECurtainCallPassTrack track) const;
  bool TryGetClaimState(int32_t level, bool& free, bool& premium, bool& iap) const;
  bool TryClaimReward(int32_t level, ECurtainCallPassTrack track, RewardMap& rewards);
  bool TryClaimAllRewards(RewardMap& rewards);
  bool IsPremiumUnlocked() const;
  bool IsIapUnlocked() const;
  bool UnlockPremium(bool saveImmediately);
  bool UnlockIap(bool saveImmediately);
  bool HasClaimableReward() const;
  bool IsEventActive() const;
  int32_t SuppressedTicketXp() const { return _suppressCurrencyXpAmount; }

  void LoadPassData();
  static std::vector<EventPass::Row> BuildDefaultPassData();

 protected:
  void OnInitialize() override;
  void OnCleanup() override;

 private:
  void OnCurrencyChanged(const CurrencyChangedEventData& data);
  void SyncLevelFromXP(bool dispatchLevelUp);
  bool Unlock(bool CurtainCallSaveData::*flag, bool saveImmediately);
  EventPass::View MakeView() const;
  bool Pay(ECurrencyType type, int32_t amount, const char* caller);
  void RefreshCurtainCallRedDot();
  CurtainCallSaveData* Record() const;

  EventPass _pass;
  CurrencyManager* _currencyManager = nullptr;
  bool _eventsSubscribed = false;
  int32_t _suppressCurrencyXpAmount = 0;
};

}  // namespace game
