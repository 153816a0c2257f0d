#include "game/core/util/CTSContainer.h"

#include <iterator>

#include "game/core/util/GameObjectExtensions.h"

namespace game {

namespace {

bool HasEvery(CTSContainer::CancelFlags have, CTSContainer::CancelFlags wanted) {
  const auto h = static_cast<uint8_t>(have);
  const auto w = static_cast<uint8_t>(wanted);
  return (h & w) == w;
}

}  // namespace

CTSContainer* CTSContainer::Get(engine::GameObject* gameObject) {
  if (!gameObject) return nullptr;
  return GetOrAddComponent<CTSContainer>(*gameObject);
}

engine::CancellationTokenSource CTSContainer::GetCTS(CancelFlags flags, const std::string& group) {
  engine::CancellationTokenSource source;
  tokenMap[group].emplace_back(source, flags);
  return source;
}

engine::CancellationToken CTSContainer::GetCT(CancelFlags flags, const std::string& group) {
  return GetCTS(flags, group).Token();
}

// A source whose flags do not cover the request stays registered, so a source meant for the
// object's destruction is still cancelled then even after the object was disabled.
bool CTSContainer::Stop(CancelFlags flags, const std::string& group) {
  auto it = tokenMap.find(group);
  if (it == tokenMap.end()) return false;
  // Cancelling runs the tokens' callbacks (and what they resume) inside this call, and those may
  // ask this group for new tokens: walk a list taken out of the map, then put the kept entries
  // back in front of the ones added meanwhile.
  std::vector<Entry> entries = std::move(it->second);
  it->second.clear();
  std::vector<Entry> kept;
  for (auto& [source, sourceFlags] : entries) {
    if (!HasEvery(sourceFlags, flags)) {
      kept.emplace_back(source, sourceFlags);
      continue;
    }
    if (!source.IsCancellationRequested()) source.Cancel();
    source.Dispose();
  }
  std::vector<Entry>& added = tokenMap[group];  // looked up again: the walk may have changed the map
  kept.insert(kept.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  added = std::move(kept);
  return true;
}

void CTSContainer::StopAll(CancelFlags flags) {
  std::vector<std::string> groups;
  for (const auto& [group, entries] : tokenMap) groups.push_back(group);
  for (const auto& group : groups) {
    // A group that fails to stop is dropped silently; the others are still stopped.
    try {
      Stop(flags, group);
    } catch (...) {
    }
  }
}

std::size_t CTSContainer::CountIn(const std::string& group) const {
  auto it = tokenMap.find(group);
  return it == tokenMap.end() ? 0 : it->second.size();
}

void CTSContainer::OnDisable() { StopAll(CancelFlags::Disable); }

void CTSContainer::OnDestroy() {
  StopAll(CancelFlags::Destroy);
  for (auto& [group, entries] : tokenMap) {
    for (auto& [source, sourceFlags] : entries) source.Dispose();
  }
  tokenMap.clear();
}

}  // namespace game
