#pragma once
// The base of the curtain-call event's six services. The manager starts a service with
// Initialize (the service's owner is the manager until Cleanup) and stops it with Cleanup; a
// stopped service keeps its object and a later start initialises it again. Both are no-ops when
// repeated. Services read and write the event's one record through their owner.

namespace game {

class CurtainCallManager;

class CurtainCallModuleBase {
 public:
  virtual ~CurtainCallModuleBase() = default;

  void Initialize(CurtainCallManager* owner) {
    if (_isInitialized) return;
    _owner = owner;
    OnInitialize();
    _isInitialized = true;
  }
  void Cleanup() {
    if (!_isInitialized) return;
    OnCleanup();
    _owner = nullptr;
    _isInitialized = false;
  }
  bool IsInitialized() const { return _isInitialized; }

 protected:
  virtual void OnInitialize() {}
  virtual void OnCleanup() {}

  // Valid between Initialize and Cleanup; the manager lives for the whole process.
  CurtainCallManager* _owner = nullptr;

 private:
  bool _isInitialized = false;
};

}  // namespace game
