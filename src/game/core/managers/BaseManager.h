#pragma once
// The two bases of the manager contract. BaseManager is for managers that live as scene
// components (they need the frame loop, child objects or the per-object pause and focus calls);
// BaseService for managers that are plain objects. Both give lazy access to the message broker
// and to other managers.
//
// A manager overrides InitializeAsync, does its loading and subscriptions, and awaits the base's
// InitializeAsync as its last step (that marks it initialised). Its Cleanup releases its
// subscriptions and timers, calls the base, and tolerates a second call.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/IBaseManager.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/core/managers/Managers.h"
#include "game/core/util/RLog.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

// State and helpers shared by both bases.
class ManagerCore {
 public:
  static constexpr int32_t DEFAULT_PRIORITY = 100;

 protected:
  // The bound broker, resolved on first use and kept; fails as the installer does when unbound.
  pellum::IMessageBrokerService& ResolveBroker() {
    if (_messageBrokerField == nullptr) {
      _messageBrokerField = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
    }
    return *_messageBrokerField;
  }

  // Through the kept service locator (looked up until one is found), else through the root
  // object; with neither, the text `missingText()` makes is logged and nothing is returned (the
  // text is made only then: a lookup is on many frame paths).
  template <class T, class MissingText>
  T* FindManager(MissingText&& missingText) {
    if (_serviceLocatorField == nullptr) _serviceLocatorField = pellum::MainInstaller::TryResolve<IServiceLocator>();
    if (_serviceLocatorField != nullptr) {
      T* found = nullptr;
      _serviceLocatorField->TryGet<T>(found);
      return found;
    }
    if (Managers* root = Managers::Instance()) return root->GetManager<T>();
    RLog::LogError(missingText());
    return nullptr;
  }

  static std::string BoolText(bool value) { return value ? "True" : "False"; }
  std::string InfoPrefix(const std::string& className, bool initialized, int32_t priority, bool autoInitialize) const;

  IServiceLocator* _serviceLocatorField = nullptr;
  pellum::IMessageBrokerService* _messageBrokerField = nullptr;
};

class BaseManager : public engine::Component, public IBaseManager, protected ManagerCore {
 public:
  bool IsInitialized() const final { return _isInitialized; }
  int32_t InitializePriority() const final { return _initializePriority; }
  bool AutoInitialize() const final { return _autoInitialize; }
  void SetInitializePriority(int32_t priority) { _initializePriority = priority; }
  void SetAutoInitialize(bool autoInitialize) { _autoInitialize = autoInitialize; }
  void ConfigureManager(int32_t priority, bool autoInitialize) final;

  // Marks the manager initialised and runs OnInitialized; a no-op when already initialised.
  engine::Task<> InitializeAsync() override;
  // Clears IsInitialized.
  void Cleanup() override;

  // "{class} [초기화됨: {bool}, 우선순위: {n}, 자동초기화: {bool}, 활성: {bool}]"
  std::string GetManagerInfo() const;

 protected:
  virtual void OnInitialized() {}
  // Destroying the manager's object cleans it up (the overriding Cleanup).
  void OnDestroy() override;

  pellum::IMessageBrokerService& MessageBroker() { return ResolveBroker(); }
  template <class T>
  T* GetManager() {
    return FindManager<T>([this] { return GetTypeName() + ": ServiceLocator와 Managers 인스턴스가 모두 없습니다."; });
  }
  // Alive, initialised and active in the hierarchy.
  bool IsReady() const;

 private:
  bool _autoInitialize = true;
  int32_t _initializePriority = DEFAULT_PRIORITY;
  bool _isInitialized = false;
};

class BaseService : public IBaseManager,
                    public IDisposable,
                    protected ManagerCore,
                    public std::enable_shared_from_this<BaseService> {
 public:
  // The tag GetManagerInfo prints after "타입: ".
  static constexpr const char* PLAIN_OBJECT_TAG = "PlainObject";

  bool IsInitialized() const final { return _isInitialized; }
  int32_t InitializePriority() const final { return _initializePriority; }
  bool AutoInitialize() const final { return _autoInitialize; }
  void ConfigureManager(int32_t priority, bool autoInitialize) final;

  // Re-arms Dispose, marks the manager initialised and runs OnInitialized; a no-op when
  // already initialised.
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  // The first call after an initialisation cleans up; later calls do nothing until the next
  // initialisation.
  void Dispose() final;

  // "{class} [초기화됨: {bool}, 우선순위: {n}, 자동초기화: {bool}, 타입: PlainObject]"
  std::string GetManagerInfo() const;

  // A running coroutine of a service owned by a shared_ptr (the registry's) keeps it alive.
  engine::detail::CoroutinePin PinForCoroutine() const { return {weak_from_this().lock(), nullptr}; }

 protected:
  virtual void OnInitialized() {}

  pellum::IMessageBrokerService& MessageBroker() { return ResolveBroker(); }
  template <class T>
  T* GetManager() {
    return FindManager<T>([this] {
      return "[" + engine::ShortTypeName(typeid(*this)) + "] ServiceLocator와 Managers 인스턴스가 모두 없습니다.";
    });
  }
  bool IsReady() const { return _isInitialized; }

 private:
  bool _disposed = false;
  int32_t _initializePriority = DEFAULT_PRIORITY;
  bool _autoInitialize = true;
  bool _isInitialized = false;
};

}  // namespace game
