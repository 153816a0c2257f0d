/*
 * Turns a list of units shared across the runtime into shader globals. Register and Unregister
 * edit the list, and LateUpdate drops dead entries, hands out slot indexes and uploads the data.
 * Disabling the component zeroes only the count, so the units return with the next LateUpdate;
 * destroying it forgets them as well.
 */
#include "game/battle/bosses/NoOverlapManager.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/ui/RuntimeLocal.h"
#include "game/battle/enemies/NoOverlapUnit.h"

namespace game {

namespace {

struct NoOverlapRegistry {
  std::vector<engine::Ref<NoOverlapUnit>> units;
  // Both arrays have the full MaxUnits length from the start, so the upload size stays the same
  // however many units there are.
  std::vector<engine::Vector4> positions = std::vector<engine::Vector4>(NoOverlapManager::MaxUnits);
  std::vector<float> groupIds = std::vector<float>(NoOverlapManager::MaxUnits);
  void Attach(engine::Engine&) {}
};

NoOverlapRegistry& Registry() { return engine::RuntimeLocal<NoOverlapRegistry>::Get(); }

}  // namespace

void NoOverlapManager::Register(NoOverlapUnit* unit) {
  if (unit == nullptr) return;
  auto& units = Registry().units;
  // A unit registered again keeps its first place, and with it its slot.
  if (std::none_of(units.begin(), units.end(), [unit](const auto& known) { return known.Get() == unit; })) {
    units.emplace_back(unit);
  }
}

void NoOverlapManager::Unregister(NoOverlapUnit* unit) {
  std::erase_if(Registry().units, [unit](const auto& known) { return known.Get() == unit; });
}

std::vector<NoOverlapUnit*> NoOverlapManager::RegisteredUnits() {
  std::vector<NoOverlapUnit*> live;
  for (const auto& unit : Registry().units) {
    if (NoOverlapUnit* u = unit.Get()) live.push_back(u);
  }
  return live;
}

void NoOverlapManager::LateUpdate() {
  NoOverlapRegistry& registry = Registry();
  auto& units = registry.units;
  // Goes backwards because erasing shifts the later entries down; the order of the living is kept.
  for (size_t i = units.size(); i-- > 0;) {
    if (!units[i]) units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (units.empty()) {
    engine::Shader::SetGlobalInt(COUNT_PROPERTY, 0);
    return;
  }
  // With 40 units, 32 are uploaded and entries 32 to 39 get InactiveIndex below; when an earlier
  // unit leaves, entry 32 moves up into slot 31.
  const size_t count = std::min(units.size(), static_cast<size_t>(MaxUnits));
  for (size_t i = 0; i < count; ++i) {
    NoOverlapUnit* unit = units[i].Get();
    unit->SetIndex(static_cast<int32_t>(i));
    const engine::Vector2 center = unit->WorldCenter();
    registry.positions[i] = {center.x, center.y, 0.0f, unit->Radius()};
    registry.groupIds[i] = static_cast<float>(unit->GroupId());
  }
  engine::Shader::SetGlobalVectorArray(POSITIONS_PROPERTY, registry.positions);
  engine::Shader::SetGlobalFloatArray(GROUP_IDS_PROPERTY, registry.groupIds);
  engine::Shader::SetGlobalInt(COUNT_PROPERTY, static_cast<int32_t>(count));
  for (size_t i = count; i < units.size(); ++i) units[i]->SetIndex(InactiveIndex);
}

void NoOverlapManager::OnDisable() { engine::Shader::SetGlobalInt(COUNT_PROPERTY, 0); }

void NoOverlapManager::OnDestroy() {
  Registry().units.clear();
  engine::Shader::SetGlobalInt(COUNT_PROPERTY, 0);
}

}  // namespace game
