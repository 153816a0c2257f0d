#pragma once
// Which quests an event's quest popup lists: quests of one condition form a ladder on one count,
// so each condition shows one row, its lowest step not yet claimed (a condition whose steps are
// all claimed shows none). The conditions keep the order of their lowest quest id; claimable rows
// (a state, not claimed, the count at its requirement) come before the rest, stably. `ordered`
// is sorted by quest id; `conditionOf` and `stateOf` read a row's condition and its state (a
// `Progress` with current, required and claimed, or none).

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace game {

template <class Row, class Progress>
struct QuestLadderPick {
  Row row;
  std::optional<Progress> progress;
};

template <class Progress>
int32_t QuestLadderPriority(const std::optional<Progress>& progress) {
  if (!progress) return 1;
  if (progress->claimed) return 2;
  return progress->current >= progress->required ? 0 : 1;
}

template <class Progress, class Row, class ConditionOf, class StateOf>
std::vector<QuestLadderPick<Row, Progress>> PickQuestLadderSteps(const std::vector<Row>& ordered, ConditionOf conditionOf,
                                                                 StateOf stateOf) {
  using Condition = decltype(conditionOf(ordered.front()));
  std::vector<Condition> conditions;
  std::map<Condition, std::vector<Row>> groups;
  for (const Row& row : ordered) {
    const Condition condition = conditionOf(row);
    if (groups.find(condition) == groups.end()) conditions.push_back(condition);
    groups[condition].push_back(row);
  }
  std::vector<QuestLadderPick<Row, Progress>> picks;
  for (const Condition& condition : conditions) {
    for (const Row& row : groups[condition]) {
      std::optional<Progress> progress = stateOf(row);
      if (progress && progress->claimed) continue;
      picks.push_back({row, std::move(progress)});
      break;
    }
  }
  std::stable_sort(picks.begin(), picks.end(), [](const auto& a, const auto& b) {
    return QuestLadderPriority(a.progress) < QuestLadderPriority(b.progress);
  });
  return picks;
}

}  // namespace game
