/*
 * Implements initialisation, clean-up and status text for scene-component and plain-object
 * managers. An overriding InitializeAsync ends in the base one here, which sets the flag that its
 * own guard and IsReady read. Cleanup clears that flag, so a manager can be initialised again.
 * Scene managers are cleaned up when their object is destroyed, plain ones through Dispose.
 */
#include "game/core/managers/BaseManager.h"

#include "engine/object/GameObject.h"

namespace game {

// Leaves the bracket open: each GetManagerInfo appends its own last field and the closing bracket.
std::string ManagerCore::InfoPrefix(const std::string& className, bool initialized, int32_t priority,
                                    bool autoInitialize) const {
  return className + " [초기화됨: " + BoolText(initialized) + ", 우선순위: " + std::to_string(priority) +
         ", 자동초기화: " + BoolText(autoInitialize);
}

void BaseManager::ConfigureManager(int32_t priority, bool autoInitialize) {
  _initializePriority = priority;
  _autoInitialize = autoInitialize;
}

engine::Task<> BaseManager::InitializeAsync() {
  if (_isInitialized) co_return;
  // Set before the hook, so OnInitialized already sees IsInitialized true and a repeated call made
  // from it returns at once.
  _isInitialized = true;
  OnInitialized();
}

void BaseManager::Cleanup() { _isInitialized = false; }

void BaseManager::OnDestroy() { Cleanup(); }

bool BaseManager::IsReady() const {
  return engine::IsAlive(this) && engine::IsAlive(gameObject()) && _isInitialized &&
         gameObject()->activeInHierarchy();
}

std::string BaseManager::GetManagerInfo() const {
  const bool active = engine::IsAlive(this) && engine::IsAlive(gameObject()) && gameObject()->activeInHierarchy();
  return InfoPrefix(GetTypeName(), _isInitialized, _initializePriority, _autoInitialize) +
         ", 활성: " + BoolText(active) + "]";
}

void BaseService::ConfigureManager(int32_t priority, bool autoInitialize) {
  _initializePriority = priority;
  _autoInitialize = autoInitialize;
}

engine::Task<> BaseService::InitializeAsync() {
  if (_isInitialized) co_return;
  _disposed = false;
  _isInitialized = true;
  OnInitialized();
}

void BaseService::Cleanup() { _isInitialized = false; }

void BaseService::Dispose() {
  if (_disposed) return;
  // Marked before Cleanup, so a Cleanup that reaches Dispose again does not recurse.
  _disposed = true;
  Cleanup();
}

std::string BaseService::GetManagerInfo() const {
  return InfoPrefix(engine::ShortTypeName(typeid(*this)), _isInitialized, _initializePriority, _autoInitialize) +
         ", 타입: " + PLAIN_OBJECT_TAG + "]";
}

}  // namespace game
