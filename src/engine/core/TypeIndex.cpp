/*
 * Looks each type up in one mutex-guarded map and adds it when missing.
 */
#include "engine/core/TypeIndex.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

uint32_t TypeIdOf(const std::type_info& type) {
  static std::mutex lock;
  static std::unordered_map<std::type_index, uint32_t> ids;
  const std::lock_guard guard(lock);
  // The size is read before the insertion, so the first type gets 0 + 1 = 1.
  const auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<uint32_t>(ids.size() + 1));
  return it->second;
}

}  // namespace engine
