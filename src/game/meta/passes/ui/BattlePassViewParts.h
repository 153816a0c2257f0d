#pragma once
// What the pass panels (hub tabs) and the pass screens share: the header (title, remaining time,
// level, XP, the two gauges, the track titles), the track buttons with their labels, the claim-all
// button and the list of level rows. Both read the pass through the manager: levels and XP spans
// by the pass's own rule, rows from the manager's tables, and the product of a track from the
// purchase catalogue's pass list. The level pass shows no remaining time (the manager never
// reports it expired; its record ends at the end of 2099).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/passes/BattlePassManager.h"

namespace game {

class BattlePassItemComponent;
class BattlePassManager;
struct BattlePassProgressSaveData;

// The remaining-time loop of a pass panel or screen: a tick every second of game time while its
// owner lives; once the season has no time left it runs the expiry handling (one at a time) and
// ends. At most one loop runs; Stop ends it silently.
class BattlePassCountdown {
 public:
  struct Hooks {
    std::function<void()> tick;
    std::function<int64_t()> remaining;
    std::function<engine::Task<>()> expire;
    std::string logPrefix;
  };
  void Start(engine::Component& owner, Hooks hooks);
  void Stop();
  bool IsRunning() const { return _source != nullptr; }
  // Runs the expiry handling unless one is running.
  void RunExpiry(engine::Component& owner, std::function<engine::Task<>()> expire);
  static constexpr int32_t INTERVAL_MS = 1000;

 private:
  static engine::Task<> LoopAsync(engine::Ref<engine::Component> owner, Hooks hooks, engine::CancellationToken token,
                                  BattlePassCountdown* self);
  std::shared_ptr<engine::CancellationTokenSource> _source;
  std::shared_ptr<bool> _expiring = std::make_shared<bool>(false);
};

class BattlePassViewParts {
 public:
  engine::Ref<engine::Text> _battlePassTitleText;
  engine::Ref<engine::Text> _remainingTimeText;
  engine::Ref<engine::Slider> _overallProgressSlider;
  engine::Ref<engine::Text> _currentLevelText;
  engine::Ref<engine::Text> _currentXPText;
  engine::Ref<engine::Text> _nextLevelXPText;
  engine::Ref<engine::Slider> _currentLevelProgressSlider;
  engine::Ref<engine::Text> _freeTrackTitleText;
  engine::Ref<engine::Text> _paidTrackTitleText;
  engine::Ref<engine::Text> _premiumTrackTitleText;
  engine::Ref<engine::Button> _unlockSecondTrackButton;
  engine::Ref<engine::Button> _unlockThirdTrackButton;
  engine::Ref<engine::Text> _secondTrackCostText;
  engine::Ref<engine::Text> _thirdTrackCostText;
  engine::Ref<engine::Button> _claimAllRewardsButton;
  engine::Ref<engine::ScrollRect> _battlePassScrollRect;
  engine::Ref<engine::RectTransform> _battlePassScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _battlePassItemPrefab;

  const std::vector<engine::Ref<BattlePassItemComponent>>& Items() const { return _battlePassItems; }

  // The store product of a pass's track, from the pass id list: a hub panel asks the balance
  // table "PassIDList" first and falls back to the shipped "JsonFiles/PassIDList", a pass screen
  // reads the shipped file only. Nothing (logged under the panel or screen base's name) for a
  // track that is not sold or a list without its row.
  std::optional<std::string> GetBattlePassProductId(const std::string& passTypeId, int32_t trackIndex) const;
  // Asks the store for the track's product; `onSuccess` runs once the purchase was granted (the
  // grant unlocks the track). Toasts when the store is not ready or the product is unknown.
  void PurchaseTrack(const std::string& logPrefix, const std::string& passTypeId, int32_t trackIndex,
                     std::function<void()> onSuccess) const;
  static bool StoreReady();

 protected:
  static BattlePassManager* PassManager();
  void InitializeTrackTitles();
  void DrawTitle(const std::string& title);
  void DrawRemainingTime(const std::string& passTypeId);
  // Level and XP labels, the level gauge and the overall gauge, from the manager's rule.
  void DrawProgress(const std::string& passTypeId, const BattlePassProgressSaveData& progress, bool levelFormat,
                    const char* nextLevelKey, bool xpAsFraction);
  // The level label ("level_format" or the plain number) and the XP label (the plain number).
  void DrawProgressLabels(const BattlePassProgressSaveData& progress, bool levelFormat);
  // The level gauge (and, with `xpAsFraction`, the XP within the level) and the overall gauge from
  // the manager's rule.
  void DrawManagerLevelGauge(const std::string& passTypeId, const BattlePassProgressSaveData& progress,
                             const char* nextLevelKey, bool xpAsFraction);
  void DrawManagerOverallGauge(const std::string& passTypeId, const BattlePassProgressSaveData& progress);

  // A pass level's cumulative XP, from a panel's or a screen's own XP table.
  using XPLookup = std::function<int32_t(int32_t)>;
  // The level gauge over a threshold table: from the current level's XP to the next one's, the
  // remaining XP never below 0, "MAX" and full at the top.
  void DrawThresholdLevelGauge(const BattlePassProgressSaveData& progress, int32_t maxLevel, const XPLookup& lookup);
  // The level gauge over a running-sum table: from the previous level's total to this level's,
  // the remaining XP as it falls (below 0 once past), "MAX" and full at the top; a level whose
  // span is empty reads full.
  void DrawRunningSumLevelGauge(const BattlePassProgressSaveData& progress, int32_t maxLevel, const XPLookup& lookup,
                                const char* nextLevelKey);
  // The overall gauge: the XP over the table's total, full when the total is 0.
  void DrawOverallGauge(int32_t xp, int32_t total);

  // One row of a kind's own list under the scroll content: the row template instantiated (logged
  // and destroyed when it has no row component), set up for `level`, its reward taps given to
  // `onRewardTapped`. Defined in BattlePassKindTables.h.
  template <class Row>
  void CreateBattlePassItem(const std::string& logPrefix, const std::string& passTypeId, int32_t level,
                            const std::shared_ptr<Row>& row, BattlePassProgressSaveData* progress,
                            const std::function<void(ECurrencyType, int32_t)>& onRewardTapped);
  // Level by level, from 1 to the pass's current level, each of tracks 0 to `lastTrack` the
  // manager lets claim, claimed (saved at once, or left for one save of the caller's); the results
  // merged. `claimed` counts the claims that brought rewards.
  BattlePassRewardClaimResult ClaimLevelByLevel(const std::string& passTypeId, int32_t lastTrack, bool saveImmediately,
                                                int32_t* claimed = nullptr);
  // The level pass's claim when its record's end is reached: its free and bought tracks level by
  // level (each claim saved at once, or every pass record saved once after them), one popup
  // "level_battlepass_expired" for what they brought, then one frame. Nothing without the manager
  // or the pass's record.
  engine::Task<> ClaimLevelPassRewardsAsync(bool saveEachClaim);
  // Gives the pass's progress record to every existing row.
  void UpdateItemsProgress(const std::string& passTypeId);
  // The item details of a tapped reward.
  static void ShowItemDetailPopup(ECurrencyType type, int32_t amount);
  // One track's button: shown, interactable while locked, its label "ui_unlocked" once open.
  void DrawTrackButton(int32_t trackIndex, bool unlocked, const std::string& lockedLabel);
  void HideTrackButton(int32_t trackIndex);
  // "ui_unlocked", the store price of the track's product, or "ui_purchase".
  std::string StorePriceLabel(const std::string& passTypeId, int32_t trackIndex, bool unlocked) const;
  void ShowClaimAllButton();
  // One row per row of the pass's table, under the scroll content (the minion pass: the rows
  // given, when they are, else the manager's table of its version).
  void CreateRowsFromManager(const std::string& logPrefix, const std::string& passTypeId,
                             std::function<void(ECurrencyType, int32_t)> onRewardTapped,
                             const std::vector<std::shared_ptr<MinionPassDataSO>>* minionRows = nullptr);
  void RefreshRows();
  void CleanupRows();

  std::vector<engine::Ref<BattlePassItemComponent>> _battlePassItems;
  // Where the track products are looked up (the hub panels: balance table first), whether every
  // pass's tracks are sold (the hub panels) or only the daily, level and horde passes' (the pass
  // screens), and the name their lookup logs under.
  bool _productIdsFromBalanceFirst = false;
  bool _sellsEveryPass = false;
  std::string _productIdLogPrefix = "[BattlePassUI]";
};

}  // namespace game
