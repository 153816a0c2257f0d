#pragma once
// The Marine's out-of-battle progression (a plain-object manager): a ladder of ranks from
// "ScriptableObjects/HeroUpgradeData" (loaded on first need), each with up to three options that
// raise one hero parameter per purchase, bought for gold and MarineKit. When every purchase of a
// rank is made and a next rank exists, the Marine is promoted. Bonuses are unrounded percent
// points summed over every rank's purchases; the damage formula reads them on every hit.
//
// While the Ark mode is on, CurrentRankID, TotalUpgradeCount and every bonus read 0; purchases
// and the rows ignore it. Each purchase publishes HeroUpgradeEventData (and, on a promotion,
// HeroRankPromotionEventData) and queues the "hero" record. The saved state arrives through
// LoadProgress after start-up. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/meta/upgrades/EHeroUpgradeParameter.h"

namespace game {

struct HeroSaveDataType;

class HeroUpgradeManager : public BaseService {
 public:
  using OptionKey = std::pair<int32_t, int32_t>;  // (rank id, option index)
  using CountMap = std::map<OptionKey, int32_t>;
  using RankRow = std::shared_ptr<HeroUpgradeDataSO>;

  HeroUpgradeManager();

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- reading ----
  int32_t CurrentRankID() const;  // 0 in the Ark mode
  RankRow CurrentRankData();
  RankRow NextRankData();
  RankRow GetRankData(int32_t rankID);
  int32_t GetOptionUpgradeCount(int32_t rankID, int32_t optionIndex) const;
  int32_t TotalUpgradeCount() const;  // 0 in the Ark mode
  int32_t CurrentRankUpgradeCount();
  int32_t RequiredUpgradesForPromotion();
  int32_t TotalRequiredUpgradesForNextRank();
  int32_t TotalRequiredUpgradesForPreviousRank();
  float CurrentRankProgress();
  bool CanPromote();
  bool IsMaxUpgrade();
  bool CanUpgradeOption(int32_t rankID, int32_t optionIndex);
  float GetParameterTotalBonus(EHeroUpgradeParameter parameter);
  float GetAuxiliaryProjectileDamageBonus();
  // Damage, CriticalRate, CriticalDamage, SteampackDamage, SteampackCritRate, auxiliary bonus.
  std::array<float, 6> GetCurrentUpgradeStats();
  std::pair<int32_t, CountMap> GetProgressForSave() const { return {_currentRankID, _optionUpgradeCounts}; }

  // ---- changing ----
  // One purchase; false (nothing spent, nothing counted) when refused.
  bool UpgradeOption(int32_t rankID, int32_t optionIndex);
  bool CheckAndPromoteRank();
  // Replaces the rank and the counts (no check of the values).
  void LoadProgress(int32_t currentRankID, const CountMap* optionCounts);
  std::shared_ptr<HeroSaveDataType> BuildSaveData() const;

 private:
  const std::vector<RankRow>* Table();
  bool IsArkMode() const;
  int32_t CountsOfRank(int32_t rankID) const;
  int32_t PromotionsThrough(int32_t lastRank);
  void Save();

  std::optional<std::vector<RankRow>> _heroUpgradeData;
  int32_t _currentRankID = 1;
  CountMap _optionUpgradeCounts;
  HeroUpgradeEventData _heroUpgradeEventData;
  HeroRankPromotionEventData _heroRankPromotionEventData;
};

}  // namespace game
