#pragma once
// The enemy book: every enemy kind met in a battle is discovered, its kills are counted, the kill
// count raises the kind's book level from 0 to 5 (`killsPerLevel` kills a level; never falls) and
// each level gives a damage bonus in percent against that kind. A discovered kind offers a
// one-time currency reward, claimed from the book screen.
//
// The catalogue is the shipped "ScriptableObjects/EnemyBookData" assets, loaded once at
// initialisation and indexed by race and by (race, type); a kind is shown (exposed) when its type
// is neither None nor PunchingBag and its race is not None. Without a catalogue the book is empty
// but usable: queries answer as for unknown ids, registrations and kills are ignored, the bonus is 0.
//
// The battle calls RegisterEnemyOnSpawn for every spawn and GetDamageBonus for every hit; for a
// kind already discovered both are two hash lookups and allocate nothing. A discovery or a level
// rise publishes `EnemyBookEventData` inside the call. The book is kept in the "enemybook" record
// (times in the 64-bit date form, 0 for a time never set); it is written after each claim, with
// each battle's result and with the save store's collection of every record.
//
// A claim grants before its first wait, so a second claim of the same kind, even in the same
// frame, gets nothing. A grant the wallet refuses leaves the kind unclaimed and gives nothing
// (logged), so the reward can be claimed again. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/battle/enemies/EEnemyRaceType.h"
#include "game/battle/enemies/EEnemyType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/units/BattlePresentationDataSO.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"

namespace game {

struct EnemyBookEntry {
  int32_t EnemyID = 0;
  EEnemyType EnemyType = EEnemyType::None;  // carried for callers; the book does not use it
  int32_t KillCount = 0;
  int32_t CurrentLevel = 0;
  bool IsUnlocked = false;
  bool HasClaimedReward = false;
  engine::DateTime FirstKillTime = engine::DateTime::MinValue();  // the discovery
  engine::DateTime LastKillTime = engine::DateTime::MinValue();
};

struct EnemyBookCard {
  int32_t EnemyID = 0;
  EEnemyType Type = EEnemyType::None;
  EEnemyRaceType Race = EEnemyRaceType::None;
  std::string LocalizedName;  // "???" until discovered
  bool IsUnlocked = false;
  bool CanClaim = false;
  int32_t Level = 0;
  int32_t KillCount = 0;
  int32_t KillsPerLevel = 1;
  int32_t KillsThisLevel = 0;
  float ExpRatio = 0.0f;
  std::string RedDotNodeID;
  std::string IconResourcePath;
};

struct EnemyBookDetail {
  EnemyBookCard Card;
  std::string LocalizedDescription;
  std::vector<EUnitType> RecommendedUnits;
  ECurrencyType RewardCurrency = ECurrencyType::None;
  int32_t RewardAmount = 0;
  float DamageBonus = 0.0f;
  bool HasClaimedReward = false;
};

struct EnemyBookRaceTab {
  EEnemyRaceType Race = EEnemyRaceType::None;
  std::string LocalizedName;
  bool HasAny = true;
  std::string RedDotNodeID;
};

struct EnemyBookProgress {
  int32_t TotalCount = 0;
  int32_t DiscoveredCount = 0;
  float Ratio = 0.0f;
};

// The red-dot node ids of the book: the root, then race, type and "Enemy_<id>", dot-separated,
// races and types by their member names.
class EnemyBookRedDotKeys {
 public:
  static constexpr const char* ROOT = "Lobby.Headquarter.EnemyBook";
  static std::string Race(EEnemyRaceType race);
  static std::string Type(EEnemyRaceType race, EEnemyType type);
  static std::string Card(EEnemyRaceType race, EEnemyType type, int32_t enemyID);
};

// A race's display name: its "enemy_type_*" text, or the member name where it has no key (None,
// Stella) or the text is empty.
class EnemyRaceLocalizer {
 public:
  static std::string GetText(EEnemyRaceType race);
  // The key of a race; empty for None and Stella.
  static const char* KeyOf(EEnemyRaceType race);
};

class EnemyBookManager : public BaseService {
 public:
  using DataPtr = std::shared_ptr<const EnemyBookDataSO>;
  using RewardMap = std::map<ECurrencyType, int32_t>;

  static constexpr int32_t MAX_LEVEL = 5;
  static constexpr const char* UNKNOWN_NAME = "???";
  static constexpr const char* UNKNOWN_DESCRIPTION_KEY = "unknown_enemy_desc";

  EnemyBookManager();

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- the battle's calls ----
  void RegisterEnemyOnSpawn(int32_t enemyID, EEnemyType enemyType);
  void RecordEnemyKill(int32_t enemyID);
  // Percent at the kind's level (1 to 5); 0 at level 0, without an entry or for an unknown id.
  float GetDamageBonus(int32_t enemyID) const;

  // ---- lookups ----
  const EnemyBookEntry* GetEnemyBookEntry(int32_t enemyID) const;
  std::vector<EnemyBookEntry> GetAllEntries() const;
  // The catalogue's type; Normal for an id the catalogue lacks.
  EEnemyType GetEnemyType(int32_t enemyID) const;
  int32_t GetEnemyLevel(int32_t enemyID) const;
  DataPtr GetEnemyBookData(int32_t enemyID) const;
  // Every loaded asset, ascending id (the manager's own list).
  const std::vector<DataPtr>& GetAllEnemyBookData() const { return _allEnemyBookData; }
  int32_t GetKillsToNextLevel(int32_t enemyID) const;

  // ---- display ----
  EnemyBookProgress GetProgress() const;
  EnemyBookProgress GetProgress(EEnemyRaceType race) const;
  std::span<const EEnemyRaceType> GetAvailableRaces() const { return _availableRaces; }
  std::vector<EnemyBookRaceTab> GetRaceTabs() const;
  // Normal, Elite and Boss, those that have a list for the race.
  std::vector<EEnemyType> GetAvailableTypes(EEnemyRaceType race) const;
  std::vector<EnemyBookCard> GetCards(EEnemyRaceType race, EEnemyType type) const;
  std::optional<EnemyBookCard> GetCard(int32_t enemyID) const;
  std::optional<EnemyBookDetail> GetDetail(int32_t enemyID) const;
  std::optional<int32_t> GetNextRewardableEnemyID(EEnemyRaceType race, EEnemyType type,
                                                  std::optional<int32_t> excludeID = std::nullopt) const;

  // ---- claims ----
  // The granted map (empty for a reward of 0 or less), a frame later; nothing for an unknown or
  // undiscovered kind, a second claim, or a grant the wallet refused.
  engine::Task<std::optional<RewardMap>> ClaimFirstKillRewardAsync(int32_t enemyID);

  // ---- persistence ----
  std::shared_ptr<EnemyBookSaveDataType> GetSaveData() const;
  engine::Task<> SaveDataAsync();
  engine::Task<> ApplyLoadedDataAsync(std::shared_ptr<const EnemyBookSaveDataType> data);

 private:
  static bool IsExposed(const DataPtr& data);
  static int32_t CalculateLevel(int32_t killCount, int32_t killsPerLevel);
  static float BoostAt(const EnemyBookDataSO& data, int32_t level);
  engine::Task<> LoadCatalogueAsync();
  void BuildIndexes();
  engine::DateTime Now();
  void Publish(int32_t enemyID, int32_t level, int32_t kills, float bonus);
  EnemyBookCard MakeCard(const EnemyBookDataSO& data) const;
  bool IsDiscovered(int32_t enemyID) const;

  std::unordered_map<int32_t, EnemyBookEntry> _enemyBookEntries;
  std::unordered_map<int32_t, DataPtr> _enemyBookDataCache;
  std::vector<DataPtr> _allEnemyBookData;
  std::map<EEnemyRaceType, std::vector<DataPtr>> _byRace;
  std::map<std::pair<EEnemyRaceType, EEnemyType>, std::vector<DataPtr>> _byRaceType;
  std::vector<EEnemyRaceType> _availableRaces;
  int32_t _exposedTotalCount = 0;
  static constexpr EEnemyType _typeDisplayOrder[] = {EEnemyType::Normal, EEnemyType::Elite, EEnemyType::Boss};
};

}  // namespace game
