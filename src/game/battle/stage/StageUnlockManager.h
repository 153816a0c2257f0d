#pragma once
// Which normal and elite stages the player may start (a plain-object manager for the whole
// process). The first stage of each kind (2001, 3001) is always open and never stored; every
// other stage opens when the one before it is cleared, and only ids of the stage table are ever
// stored. Ids 4000 to 5999 are never unlocked. The sets go to the progress save record and come
// back through the two loaders; this manager never writes the record itself.
//
// Initialisation waits (a frame at a time, without limit) for the stage manager's stage table,
// takes its ids as the valid ones and then listens for stage clears. Main thread only.

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "game/core/managers/BaseManager.h"

namespace game {

struct StageCompletedMessage;

enum class EStageType : int32_t { Normal = 0, Elite = 1, Lucky = 3 };

class StageUnlockManager : public BaseService {
 public:
  static constexpr int32_t FIRST_STAGE_ID = 2001;
  static constexpr int32_t FIRST_ELITE_STAGE_ID = 3001;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  // Reloads the valid ids from the stage manager's table.
  void InitializeStageUnlockSystem() { LoadAvailableStageIDs(); }

  // --- queries ---
  bool IsStageUnlocked(int32_t stageID) const;
  bool IsValidStageID(int32_t stageID) const;
  static EStageType GetStageType(int32_t stageID);
  static int32_t GetFirstStageID(EStageType type);
  // Every unlocked id plus 2001, ascending (3001 is not added).
  virtual std::vector<int32_t> GetUnlockedStages() const;
  // The kind's unlocked ids plus its first id, ascending.
  std::vector<int32_t> GetUnlockedStages(EStageType type) const;
  int32_t GetHighestUnlockedStageID() const;
  int32_t GetHighestUnlockedStageID(EStageType type) const;
  // The player data records stage 3001 as cleared; false without a player data manager.
  bool HasClearedFirstEliteStage();

  // --- changes ---
  virtual void UnlockStage(int32_t stageID);
  void UnlockNextStage(int32_t currentStageID);
  void OnStageCleared(int32_t stageID) { UnlockNextStage(stageID); }
  void HandleStageCompleted(const StageCompletedMessage& message);

  // --- save and load ---
  // (normal ids, elite ids), each ascending: the form every writer of the progress record uses.
  std::pair<std::vector<int32_t>, std::vector<int32_t>> GetStageUnlockDataForSave_Separated() const;
  std::vector<int32_t> GetStageUnlockDataForSave() const;
  // The saved record's two lists. Each id is filed by its range, whichever list held it.
  void LoadStageUnlockData(const std::vector<int32_t>& normalIDs, const std::vector<int32_t>& eliteIDs);
  // One list (the reset to defaults passes an empty one).
  void LoadStageUnlockData(const std::vector<int32_t>& stageIDs);

  // Tests and the stage table's owner: replaces the valid ids.
  void SetAvailableStageIDs(std::vector<int32_t> ids) { _availableStageIDs = std::move(ids); }

 protected:
  // Whether the player data records the stage as cleared; nothing without player data.
  virtual std::optional<bool> IsStageClearedInPlayerData(int32_t stageID);

 private:
  static bool IsNeverUnlockedID(int32_t stageID) { return stageID >= 4000 && stageID <= 5999; }
  static bool IsEliteID(int32_t stageID) { return stageID >= 3001 && stageID <= 3999; }
  void LoadAvailableStageIDs();
  // Files a valid id that is not the first of its range into its range's set and the union.
  void FileByRange(int32_t stageID);
  // Files the list's valid ids but its kind's first id into that kind's set and the union.
  void FileInto(const std::vector<int32_t>& stageIDs, int32_t firstID, std::set<int32_t>& kindSet);
  void ClearSets();

  std::set<int32_t> _unlockedNormalStageIDs;
  std::set<int32_t> _unlockedEliteStageIDs;
  std::set<int32_t> _unlockedStageIDs;
  std::vector<int32_t> _availableStageIDs;
  bool _subscribed = false;
};

}  // namespace game
