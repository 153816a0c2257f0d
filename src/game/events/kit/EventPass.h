#pragma once
// The level pass of an event: levels from cumulative XP thresholds, one reward per level and
// track, claims remembered per level and track in the event's record. A track of a level carries
// a reward only when its amount is above 0 and its type is a defined currency (not None and a
// known code); a track without one is never claimable and is never marked claimed. Tracks above
// the first need their unlock. The pass keeps only the table; the record is reached through the
// view handed to each call, and paying goes through the caller's pay function (false: refused,
// nothing marked).

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "game/meta/currency/ECurrencyType.h"

namespace game {

class EventPass {
 public:
  struct Reward {
    ECurrencyType type = ECurrencyType::None;
    int32_t amount = 0;
  };
  struct Row {
    int32_t level = 0;
    int32_t thresholdXp = 0;       // total XP at which the level is reached
    std::vector<Reward> tracks;    // by track index
  };
  // The record's side of the pass.
  struct View {
    int32_t currentLevel = 0;
    std::function<bool(int32_t track)> isUnlocked;                 // none: only track 0 is open
    std::function<bool(int32_t level, int32_t track)> isClaimed;
    std::function<void(int32_t level, int32_t track)> markClaimed;
  };
  using Pay = std::function<bool(ECurrencyType, int32_t)>;
  using RewardMap = std::map<ECurrencyType, int32_t>;

  // Rows sorted by level (stable); negative thresholds read 0.
  void SetRows(std::vector<Row> rows);
  const std::vector<Row>& Rows() const { return _rows; }
  bool Empty() const { return _rows.empty(); }

  const Row* FindRow(int32_t level) const;
  int32_t MaxLevel() const { return _rows.empty() ? 0 : _rows.back().level; }
  int32_t RequiredXp(int32_t level) const;
  // The last level reached before the first threshold above `xp` (0 without rows).
  int32_t LevelForXp(int64_t xp) const;

  static bool HasReward(const Row& row, int32_t track);
  bool CanClaim(const View& view, int32_t level, int32_t track) const;
  // Pays one reward; `rewards` holds what was paid.
  bool ClaimOne(const View& view, int32_t level, int32_t track, const Pay& pay, RewardMap& rewards) const;
  // Every claimable reward of the reached levels, open tracks only; false when nothing was paid.
  bool ClaimAll(const View& view, int32_t trackCount, const Pay& pay, RewardMap& rewards) const;
  bool HasClaimable(const View& view, int32_t trackCount) const;

 private:
  static bool TrackOpen(const View& view, int32_t track);
  std::vector<Row> _rows;
  std::map<int32_t, int32_t> _thresholds;
};

}  // namespace game
