#pragma once
// Test doubles of managers for the start-up framework: managers whose initialisation is
// scripted (fails a number of times, or waits to be released) and that write what happens to
// them into one journal, and scoped stand-ins for rows of the definition table.
//
//   support::ScopedManagerType ui(std::type_identity<support::TestUIManager>{}, "UIManager");
//   support::Scripted<game::BaseService, 1>::Script().failuresBeforeSuccess = 2;
//   ... ManagerJournal() == {"init:Scripted<BaseService, 1>", ...}

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"

namespace support {

// What happened to the doubles, oldest first: "init:<class>", "ready:<class>", "cleanup:<class>",
// "dispose:<class>", "prewarm:<what>", "currency-load".
std::vector<std::string>& ManagerJournal();
// Journal entries that start with `prefix`, in order.
std::vector<std::string> JournalWith(const std::string& prefix);

// What InitializeAsync does, per double class. Reset by ResetManagerDoubles().
struct InitScript {
  int32_t failuresBeforeSuccess = 0;  // the first attempts that throw (-1: every attempt)
  bool waitForRelease = false;        // each attempt waits (a frame at least) until `released`
  bool released = false;
  int32_t attempts = 0;
  int32_t startFrame = -1;  // frame count at the last attempt's start
  std::string failureMessage = "init failed";
  bool cleanupThrows = false;
};

// Resets the journal and every script; the fixtures call it at set-up and tear-down.
void ResetManagerDoubles();
void RegisterScriptReset(std::function<void()> reset);

// InitBase is the class whose InitializeAsync a successful attempt ends with (Base by default; a
// base of Base to leave out what Base's own initialisation does).
template <class Base, int N = 0, class InitBase = Base>
class Scripted : public Base {
 public:
  static InitScript& Script() {
    static InitScript* script = [] {
      auto* s = new InitScript();
      RegisterScriptReset([s] { *s = InitScript{}; });
      return s;
    }();
    return *script;
  }

  engine::Task<> InitializeAsync() override {
    InitScript& script = Script();
    ++script.attempts;
    script.startFrame = engine::Time::frameCount();
    ManagerJournal().push_back("init:" + Name());
    if (script.waitForRelease) co_await engine::WaitUntil([&script] { return script.released; });
    if (script.failuresBeforeSuccess < 0 || script.attempts <= script.failuresBeforeSuccess) {
      throw std::runtime_error(script.failureMessage);
    }
    co_await InitBase::InitializeAsync();
    ManagerJournal().push_back("ready:" + Name());
  }

  void Cleanup() override {
    ManagerJournal().push_back("cleanup:" + Name());
    Base::Cleanup();
    if (Script().cleanupThrows) throw std::runtime_error("cleanup failed");
  }

  std::string Name() const { return engine::ShortTypeName(typeid(*this)); }
};

template <int N>
using ScriptedService = Scripted<game::BaseService, N>;
template <int N>
using ScriptedComponent = Scripted<game::BaseManager, N>;

// Stands class T in for the catalog name `name` while it lives; the previous entry comes back.
class ScopedManagerType {
 public:
  template <class T>
  ScopedManagerType(std::type_identity<T>, std::string name) : _name(name) {
    _previous = game::ManagerCatalog::Replace(game::ManagerCatalog::MakeEntry<T>(name));
  }
  ~ScopedManagerType();
  ScopedManagerType(const ScopedManagerType&) = delete;
  ScopedManagerType& operator=(const ScopedManagerType&) = delete;

 private:
  std::string _name;
  std::optional<game::ManagerCatalog::Entry> _previous;
};

class TestUIManager final : public Scripted<game::BaseManager, 9001> {};
class TestResourceManager final : public Scripted<game::BaseManager, 9002> {};

// Initialises without the connection (no services, no login).
class TestServerManager final : public Scripted<game::ServerManager, 0, game::BaseManager> {
 public:
  static bool& NewAccount() {
    static bool value = false;
    return value;
  }
  engine::Task<> InitializeAsync() override {
    _isNewAccount = NewAccount();
    return Scripted::InitializeAsync();
  }
};

// A server facade that never connects (its connection stays uninitialised): the table sync fails
// at once and the local copies stay in use.
class OfflineServerManager final : public game::ServerManager {
 public:
  engine::Task<> InitializeAsync() override { return game::BaseManager::InitializeAsync(); }
};

class TestBalanceDataManager final : public Scripted<game::BalanceDataManager> {
 public:
  void PreWarmBalanceSync() override {
    ManagerJournal().push_back("prewarm:balance");
    BalanceDataManager::PreWarmBalanceSync();
  }
};

// Initialises without the clock sync (start-up order only).
class TestServerTimeManager final : public Scripted<game::ServerTimeManager, 0, game::BaseService> {
 public:
  void PreWarmTimeSync() override {
    ManagerJournal().push_back("prewarm:time");
    ServerTimeManager::PreWarmTimeSync();
  }
};

class TestSaveDataManager final : public Scripted<game::SaveDataManager> {
 public:
  void PreWarmServerDataLoad() override {
    ManagerJournal().push_back("prewarm:save");
    SaveDataManager::PreWarmServerDataLoad();
  }
};

class TestRemoteConfigManager final : public Scripted<game::FirebaseRemoteConfigManager, 0, game::BaseManager> {
 public:
  struct Values {
    bool isMaintenance = false;
    std::string message;
  };
  static Values& Next() {
    static Values values;
    return values;
  }
  engine::Task<> InitializeAsync() override {
    _isMaintenance = Next().isMaintenance;
    _maintenanceMessage = Next().message;
    return Scripted::InitializeAsync();
  }
};

class TestCurrencyManager final : public Scripted<game::CurrencyManager> {
 public:
  static bool& StartsApplied() {
    static bool value = false;
    return value;
  }
  // The instance initialised last (the player-data double applies its loads to it).
  static TestCurrencyManager*& Current() {
    static TestCurrencyManager* current = nullptr;
    return current;
  }
  ~TestCurrencyManager() override {
    if (Current() == this) Current() = nullptr;
  }
  engine::Task<> InitializeAsync() override {
    _isServerDataApplied = StartsApplied();
    Current() = this;
    return Scripted::InitializeAsync();
  }
  void SetServerDataApplied(bool applied) { _isServerDataApplied = applied; }
};

// Each currency load takes the next outcome: Applied (true, and the currency manager's data is
// applied), Rejected (false), Throws; Rejected once the list is used up.
class TestPlayerDataManager final : public Scripted<game::PlayerDataManager, 0, game::BaseService> {
 public:
  enum class Outcome { Applied, Rejected, Throws };
  static std::vector<Outcome>& Outcomes() {
    static std::vector<Outcome> outcomes;
    return outcomes;
  }
  engine::Task<bool> LoadAndApplyServerCurrencyDataAsync() override;
};

// The stage flow's manager with the stage records of `Stages()` in its cache.
class TestStageManager final : public Scripted<game::StageManager> {
 public:
  static std::vector<int32_t>& Stages() {
    static std::vector<int32_t> stages;
    return stages;
  }
  engine::Task<> InitializeAsync() override {
    for (int32_t id : Stages()) {
      auto record = std::make_shared<game::StageDataSO>();
      record->stageID = id;
      _stageDataCache[id] = record;
    }
    return Scripted::InitializeAsync();
  }
};

// Journals "ark:enter" and "ark:start:<id>".
class TestArkManager final : public Scripted<game::ArkManager> {
 public:
  void EnterArkMode() override {
    ManagerJournal().push_back("ark:enter");
    ArkManager::EnterArkMode();
  }
  engine::Task<> StartArkGame(int32_t stageID) override {
    ManagerJournal().push_back("ark:start:" + std::to_string(stageID));
    return engine::CompletedTask();
  }
};

// Journals "unlock:<id>"; reports no unlocked stage at all.
class TestStageUnlockManager final : public Scripted<game::StageUnlockManager> {
 public:
  std::vector<int32_t> GetUnlockedStages() const override { return {}; }
  void UnlockStage(int32_t stageID) override { ManagerJournal().push_back("unlock:" + std::to_string(stageID)); }
};

// Journals "cooldowns:reset".
class TestCooldownAccelerationManager final : public Scripted<game::CooldownAccelerationManager> {
 public:
  void ResetRuntimeStateForBattle() override { ManagerJournal().push_back("cooldowns:reset"); }
};

}  // namespace support
