#pragma once
// The rules of the curtain-call mini game: the ticket cost of a game, the reward of a finished
// game on the weighted roulettes (Base, then Bonus, Roulette or Random by the base row's flags,
// scaled by the win streak and the multiplier), its grant (boxes as what they opened into, a
// refused line left out), and the season's point balance with its server sync: a gain that did
// not reach the server waits in the record (another season's pending points are dropped) and is
// sent at the next start. The point score is the client's; the server only bounds one gain.
//
// Calling order: StartGameAsync when a game starts, ResolveAndApplyRewardAsync once when it ends,
// NotifyPointChanged while the reward is shown. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/curtaincall/CurtainCallModuleBase.h"
#include "game/events/kit/ECurtainCallRouletteType.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

class CurrencyManager;
class ServerManager;

using CurtainCallPercentageRow = std::shared_ptr<const CurtainCallPercentageDataSO>;

// The outcome of one game's reward.
struct CurtainCallRewardResult {
  std::map<ECurrencyType, int32_t> CurrencyRewards;  // after the grant: what was received
  std::vector<Chip> GrantedChips;
  std::vector<Equipment> GrantedEquipments;
  int32_t PointReward = 0;
  bool IsBonus = false;
  bool IsRoulette = false;
  bool IsRandom = false;
  ECurtainCallRouletteType RouletteType = ECurtainCallRouletteType::Base;
  CurtainCallPercentageRow BaseEntry;
  CurtainCallPercentageRow FinalEntry;
};

class CurtainCallMiniGameService final : public CurtainCallModuleBase {
 public:
  static constexpr const char* PERCENTAGE_DATA_PATH = "ScriptableObjects/CurtainCallPercentageData";

  engine::Event<int32_t> OnPointChanged;

  int32_t GetCurrentPoint() const { return _currentPoint; }
  void NotifyPointChanged() { OnPointChanged.Invoke(_currentPoint); }
  void SyncPointFromServer(int32_t serverPoint);
  std::vector<CurtainCallPercentageRow> GetRouletteEntries(ECurtainCallRouletteType type) const;

  engine::Task<bool> StartGameAsync(int32_t cost);
  // None when the grant or its saves failed.
  engine::Task<std::optional<CurtainCallRewardResult>> ResolveAndApplyRewardAsync(int32_t winStreak, int32_t multiplier);
  CurtainCallRewardResult ResolveReward(int32_t winStreak, int32_t multiplier);
  CurtainCallPercentageRow RollEntry(ECurtainCallRouletteType type);
  void LoadPercentageData();
  // Tests: these rows in place of the shipped tables (kept across starts).
  void SetRowsForTests(std::vector<CurtainCallPercentageRow> rows);

  int32_t ResolveSeasonId() const;
  void SyncPointToServer(int32_t addPoint);
  void EnqueuePendingSync(int32_t point);
  engine::Task<> TryFlushPendingSyncAsync();
  int32_t PendingSyncPoint() const { return _pendingSyncPoint; }
  int32_t PendingSyncSeasonId() const { return _pendingSyncSeasonId; }

  void UseRandom(engine::Random* random) { _random = random; }

 protected:
  void OnInitialize() override;
  void OnCleanup() override;

 private:
  engine::Task<> SyncPointToServerAsync(int32_t addPoint);
  // True when the server took the gain; an error reply or a failed call is false.
  engine::Task<bool> SendPointsAsync(int32_t season, int32_t points);
  void WritePending();
  engine::Random& RandomSource() { return _random ? *_random : engine::Random::Shared(); }

  int32_t _currentPoint = 0;
  int32_t _pendingSyncPoint = 0;
  int32_t _pendingSyncSeasonId = 0;
  ServerManager* _serverManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  std::vector<CurtainCallPercentageRow> _percentageData;
  std::map<ECurtainCallRouletteType, std::vector<CurtainCallPercentageRow>> _rouletteTable;
  std::optional<std::vector<CurtainCallPercentageRow>> _rowsFromTests;
  engine::Random* _random = nullptr;
};

}  // namespace game
