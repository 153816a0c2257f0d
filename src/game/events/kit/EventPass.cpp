/*
 * Works out pass levels from XP thresholds and pays level rewards through callbacks. SetRows must
 * run first, since the level scans rely on rows in ascending order. Single claims, bulk claims and
 * the claimable check share CanClaim, so they agree on what is open, and a claim is marked only
 * after its payment succeeds.
 */
#include "game/events/kit/EventPass.h"

#include <algorithm>

#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"

namespace game {

// Clamped thresholds are also copied into a map by level, which RequiredXp and LevelForXp read.
void EventPass::SetRows(std::vector<Row> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.level < b.level; });
  _rows = std::move(rows);
  _thresholds.clear();
  for (Row& row : _rows) {
    row.thresholdXp = std::max(0, row.thresholdXp);
    _thresholds[row.level] = row.thresholdXp;
  }
}

const EventPass::Row* EventPass::FindRow(int32_t level) const {
  for (const Row& row : _rows)
    if (row.level == level) return &row;
  return nullptr;
}

int32_t EventPass::RequiredXp(int32_t level) const {
  const auto it = _thresholds.find(level);
  return it == _thresholds.end() ? 0 : it->second;
}

// With thresholds 0, 100 and 250 for levels 1 to 3, 180 XP passes the first two and stops at 250,
// giving level 2. The scan ends at the first threshold out of reach, so thresholds should rise
// with the level.
int32_t EventPass::LevelForXp(int64_t xp) const {
  int32_t level = 0;
  for (const Row& row : _rows) {
    const auto it = _thresholds.find(row.level);
    if (it == _thresholds.end()) continue;
    if (xp < it->second) break;
    level = row.level;
  }
  return level;
}

bool EventPass::HasReward(const Row& row, int32_t track) {
  if (track < 0 || static_cast<size_t>(track) >= row.tracks.size()) return false;
  const Reward& reward = row.tracks[static_cast<size_t>(track)];
  return reward.amount > 0 && reward.type != ECurrencyType::None && engine::EnumIsDefined(reward.type);
}

// Track 0 needs no unlock; the others stay closed when the view has no unlock callback.
bool EventPass::TrackOpen(const View& view, int32_t track) {
  if (track == 0) return true;
  return view.isUnlocked && view.isUnlocked(track);
}

bool EventPass::CanClaim(const View& view, int32_t level, int32_t track) const {
  if (view.currentLevel < level || !TrackOpen(view, track)) return false;
  const Row* row = FindRow(level);
  if (row == nullptr || !HasReward(*row, track)) return false;
  // Without an isClaimed callback every reward counts as unclaimed.
  return !(view.isClaimed && view.isClaimed(level, track));
}

bool EventPass::ClaimOne(const View& view, int32_t level, int32_t track, const Pay& pay, RewardMap& rewards) const {
  rewards.clear();
  if (!CanClaim(view, level, track) || !pay) return false;
  const Reward& reward = FindRow(level)->tracks[static_cast<size_t>(track)];
  // Payment comes before the mark, so a refused reward stays claimable.
  if (!pay(reward.type, reward.amount)) return false;
  rewards[reward.type] = reward.amount;
  if (view.markClaimed) view.markClaimed(level, track);
  return true;
}

bool EventPass::ClaimAll(const View& view, int32_t trackCount, const Pay& pay, RewardMap& rewards) const {
  rewards.clear();
  if (!pay) return false;
  bool any = false;
  for (const Row& row : _rows) {
    if (row.level < 1) continue;
    // Rows are sorted, so no later row can be within reach either.
    if (row.level > view.currentLevel) break;
    for (int32_t track = 0; track < trackCount; ++track) {
      if (!CanClaim(view, row.level, track)) continue;
      const Reward& reward = row.tracks[static_cast<size_t>(track)];
      // A refusal skips just this reward; the remaining ones are still tried.
      if (!pay(reward.type, reward.amount)) continue;
      // Rewards of one currency add up: 50 from level 1 and 70 from level 2 show as 120. The sum
      // saturates instead of overflowing.
      engine::AddSaturated(rewards[reward.type], reward.amount);
      if (view.markClaimed) view.markClaimed(row.level, track);
      any = true;
    }
  }
  return any;
}

bool EventPass::HasClaimable(const View& view, int32_t trackCount) const {
  for (const Row& row : _rows) {
    if (row.level < 1) continue;
    if (row.level > view.currentLevel) return false;
    for (int32_t track = 0; track < trackCount; ++track)
      if (CanClaim(view, row.level, track)) return true;
  }
  return false;
}

}  // namespace game
