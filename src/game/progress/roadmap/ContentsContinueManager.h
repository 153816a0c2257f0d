#pragma once
// The contents-continue roadmap (a plain-object lobby manager, priority 330): the features that
// open at later player levels, from "ScriptableObjects/ContentsContinueData" (an entry needs an
// index and a level above 0 and a title), sorted by level and then index (stable). Each entry's
// reward is claimed once from its level on; a claim grants through the wallet before it marks the
// entry, so a refused grant leaves it claimable. The claimed set is the "contentscontinue"
// record, saved after each claim (not awaited; skipped before the save store has loaded); each
// claim publishes ContentsContinueClaimChangedEventData inside the call.
//
// The lobby's roadmap button hides only once every entry is claimed and the player is at
// HideLevel (the last entry's level + 10) or above. Main thread only.

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/data/stage/StageTablesSO.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct ContentsContinueSaveDataType;

enum class EContentsContinueUIMode : int32_t { ItemSlot = 0, Timeline = 1 };

class ContentsContinueManager : public BaseService {
 public:
  static constexpr int32_t HIDE_LEVEL_OFFSET = 10;

  engine::Task<> InitializeAsync() override;

  const std::vector<ContentsContinueDataData>& GetActiveContents() const { return _activeContents; }
  bool IsClaimed(int32_t index) const { return _claimedIndices.contains(index); }
  bool HasUnclaimedReward();
  bool IsAllRewardsClaimed() const;
  int32_t HideLevel() const;
  EContentsContinueUIMode UIMode = EContentsContinueUIMode::ItemSlot;

  bool ClaimContentReward(int32_t index, std::optional<std::map<ECurrencyType, int32_t>>& obtainedRewards);
  std::shared_ptr<ContentsContinueSaveDataType> GetSaveData() const;
  void LoadFromSaveData(const std::vector<int32_t>* claimedIndices);

  // Tests: the entries instead of the shipped folder.
  void SetContentsForTests(std::vector<ContentsContinueDataData> entries);

 private:
  void LoadContentsContinueData();
  void SortContents();
  engine::Task<> SaveClaimDataAsync();
  void DispatchClaimChangedEvent(int32_t index);

  std::vector<ContentsContinueDataData> _allContents;
  std::vector<ContentsContinueDataData> _activeContents;
  std::set<int32_t> _claimedIndices;
  ContentsContinueClaimChangedEventData _claimChangedEventData;
  bool _contentsFromTests = false;
};

}  // namespace game
