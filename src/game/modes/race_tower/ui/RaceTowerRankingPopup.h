#pragma once
// The race tower's ranking screen, one tab button per race and three content tabs: the race's
// server ranking (RaceTowerRankingPanel: podium, list and the player's own row), the rank bands'
// weekly buffs (RaceTowerRankRewardPanel) and the server-wide floor milestones
// (RaceTowerServerPrizePanel). Opened with an optional race (Human by default) and an optional
// bool for the prize tab; it opens on the prize tab also when the race has a prize to claim, and
// a race tab whose race has one switches to it. Replies are cached per race while the popup is
// open (a failed ranking is asked again, a failed prize list is not) and dropped when it closes.
// A milestone is claimable once some player reached it or a higher one; a tap on any prize
// claims every open milestone of the race. Main thread only; every step after a wait checks that
// its panel still exists.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/server/records/RaceTowerRecords.h"
#include "game/server/records/RankingRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class BaseTopRankSlot;
class CurrencyManager;
class ItemDisplayComponent;
class RaceTowerManager;
class RaceTowerRankRewardPanel;
class RankingDisplaySlot;
class RedDotComponent;
class ServerManager;

enum class ERaceTowerRankTab : int32_t { Ranking = 0, RankReward = 1, ServerPrize = 2 };

class RaceTowerRankingPanel : public engine::Component {
 public:
  static constexpr const char* ROW_TEMPLATE = "UI/RankingDisplaySlot";

  engine::Ref<BaseTopRankSlot> _top1Slot;
  engine::Ref<BaseTopRankSlot> _top2Slot;
  engine::Ref<BaseTopRankSlot> _top3Slot;
  // The content of the list: its rows are pooled copies of ROW_TEMPLATE, filled by index.
  engine::Ref<engine::Transform> _loopGridView;
  engine::Ref<engine::GameObject> _loadingOverlay;
  engine::Ref<RankingDisplaySlot> _myRankingSlot;

  void Initialize(ServerManager* serverManager) { _serverManager = serverManager; }
  engine::Task<> LoadAsync(EUnitRaceType raceType);
  void ApplyData(const std::optional<RaceTowerRankResponse>& response);
  void ClearDisplay();
  void Cleanup();
  void SetupTopSlots();
  static void SetupTopSlot(BaseTopRankSlot* slot, const RaceTowerRankingItem* row);
  void SetupMyRankingSlot(const RaceTowerRankResponse& response);
  void SetupScrollView();
  static RankingItem ToRankingItem(const RaceTowerRankingItem& row);
  // Fills the list row of that index (none outside the rows).
  RankingDisplaySlot* OnGetItemByRowColumn(int32_t index);
  // A reply kept for the race, as a load that succeeded keeps it.
  void CacheResponse(EUnitRaceType raceType, RaceTowerRankResponse response) { _cache[raceType] = std::move(response); }
  const std::vector<RaceTowerRankingItem>& RankingItems() const { return _rankingItems; }
  int32_t ShownRowCount() const;
  // The server replies this panel's loads still wait for, stale ones included.
  int32_t RepliesAwaited() const { return _repliesAwaited; }
  // Closes the board up around the rows the list shows while this panel is shown (the empty
  // list keeps one row's room for its note); hidden, the list gets its full room back so the
  // other tabs' pages stand whole in the board.
  void FitListToRows();

 private:
  ServerManager* _serverManager = nullptr;
  // The list's height as built, before a fit.
  float _fullListHeight = 0.0f;
  // Moves on with each load; a reply whose load is no longer the last one is kept for its race
  // but not shown.
  int32_t _loadGeneration = 0;
  // Moves on when the board closes; a reply that lands after that keeps nothing.
  int32_t _closeGeneration = 0;
  int32_t _repliesAwaited = 0;
  std::vector<RaceTowerRankingItem> _rankingItems;
  std::map<EUnitRaceType, RaceTowerRankResponse> _cache;
  std::vector<engine::Ref<RankingDisplaySlot>> _rows;
  bool _isGridViewInited = false;
};

class RaceTowerServerPrizeSlot : public engine::Component {
 public:
  static constexpr const char* KEY_STAGE = "stage_name_format";
  static constexpr const char* KEY_NO_RANKER = "raceTower_noRanker";

  engine::Ref<engine::Text> _stageText;
  engine::Ref<engine::Image> _profileFrameImage;
  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<ItemDisplayComponent> _rewardItem;
  engine::Ref<engine::GameObject> _claimedObject;
  engine::Ref<engine::GameObject> _vfxObject;

  void OnDestroy() override;
  void Setup(const RaceTowerServerPriceDataSO& row, const std::optional<RaceTowerServerPrizeItem>& achiever, bool claimed,
             std::function<void()> onClaim);
  void OnClickClaim(ECurrencyType type, int32_t amount);
  int32_t PriceId() const { return _priceId; }

 private:
  std::function<void()> _onClaim;
  int32_t _priceId = 0;
};

class RaceTowerServerPrizePanel : public engine::Component {
 public:
  engine::Ref<engine::Transform> _listRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _slotPrefab;
  int32_t _poolSize = 10;
  engine::Ref<engine::GameObject> _loadingOverlay;

  void Initialize(ServerManager* serverManager, RaceTowerManager* manager, CurrencyManager* currencyManager);
  engine::Task<> LoadAsync(EUnitRaceType raceType);
  void BuildSlots();
  void ClaimAllServerPrizes();
  bool CanClaimServerPrize(const RaceTowerServerPriceDataRaw& row) const;
  void PrewarmPool();
  void HideAll();
  void Cleanup();
  // A reply kept for the race (none for a failed one), as a load keeps it.
  void CacheResponse(EUnitRaceType raceType, std::optional<RaceTowerServerPrizeResponse> response) {
    _cache[raceType] = std::move(response);
  }
  void SetCurrentRaceType(EUnitRaceType raceType) { _currentRaceType = raceType; }
  const std::vector<engine::Ref<RaceTowerServerPrizeSlot>>& Pool() const { return _pool; }
  // The milestone ids of the shown slots, top to bottom.
  std::vector<int32_t> ShownPriceIds() const;

 private:
  RaceTowerServerPrizeSlot* CreateSlot();

  ServerManager* _serverManager = nullptr;
  RaceTowerManager* _manager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  EUnitRaceType _currentRaceType = EUnitRaceType::Human;
  std::vector<engine::Ref<RaceTowerServerPrizeSlot>> _pool;
  std::map<EUnitRaceType, std::optional<RaceTowerServerPrizeResponse>> _cache;
};

class RaceTowerRankingPopup : public UIBase {
 public:
  static constexpr size_t RACE_COUNT = RaceTowerUtility::AllRaceTypes.size();

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _rankingTabButton;
  engine::Ref<engine::Button> _rankRewardTabButton;
  engine::Ref<engine::Button> _serverPrizeTabButton;
  engine::Ref<engine::GameObject> _rankingTabDim;
  engine::Ref<engine::GameObject> _rankRewardTabDim;
  engine::Ref<engine::GameObject> serverPrizeTabDim;
  engine::Ref<RaceTowerRankingPanel> _rankingPanel;
  engine::Ref<RaceTowerRankRewardPanel> _rankRewardPanel;
  engine::Ref<RaceTowerServerPrizePanel> _serverPrizePanel;
  std::vector<engine::Ref<engine::Button>> _raceTabButtons;
  std::vector<engine::Ref<engine::Image>> _raceTabImages;
  std::shared_ptr<const engine::Sprite> _selectedRaceSprite;
  std::shared_ptr<const engine::Sprite> _unselectedRaceSprite;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;
  void ShowTab(ERaceTowerRankTab tab, EUnitRaceType raceType);
  void OnRaceTabClicked(EUnitRaceType raceType);
  engine::Task<> LoadCurrentTabAsync(EUnitRaceType raceType);
  void SetupRaceTabs();
  void RefreshRaceTabVisuals();
  void RegisterRaceTabRedDots();
  void OnClickClose();
  ERaceTowerRankTab CurrentTab() const { return _currentTab; }
  EUnitRaceType CurrentRaceType() const { return _currentRaceType; }

 protected:
  void OnCreate() override;

 private:
  std::array<engine::Ref<RedDotComponent>, RACE_COUNT> _raceTabRedDots;
  EUnitRaceType _currentRaceType = EUnitRaceType::Human;
  ERaceTowerRankTab _currentTab = ERaceTowerRankTab::Ranking;
};

}  // namespace game
