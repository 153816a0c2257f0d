#pragma once
// The shop screen's current tab and the catalogue of skin selection boxes (a plain-object lobby
// service, priority 329 beside the chip gacha manager).
//
// The tab lives in memory only and starts at General; ChangeShopTab stores a different tab and
// announces it through OnShopTabChanged (the same tab announces nothing). No tab is gated here.
//
// The catalogue (boxes by id from "ScriptableObjects/SelectionBoxData", and per selection group
// the entries of "ScriptableObjects/SelectionBoxGroupData" sorted by order, then index) is built
// once, at start-up or by the first lookup, and dropped by Cleanup; missing folders give an empty
// catalogue. Start-up waits for the chip gacha manager (up to 50 times 100 ms of unscaled time)
// only when this build has that manager class, and goes on without it in any case.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/meta/shops/EShopTabType.h"

namespace game {

class ShopManager : public BaseService {
 public:
  using BoxPtr = std::shared_ptr<const SelectionBoxDataSO>;
  using EntryPtr = std::shared_ptr<const SelectionBoxGroupDataSO>;
  static constexpr int32_t GACHA_MANAGER_WAIT_COUNT = 50;
  static constexpr int32_t GACHA_MANAGER_WAIT_MS = 100;

  engine::Event<EShopTabType> OnShopTabChanged;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  EShopTabType CurrentShopTab() const { return _currentShopTab; }
  void ChangeShopTab(EShopTabType tab);
  bool IsShopTabUnlocked(EShopTabType tab) const;

  bool TryGetSkinSelectionBox(int32_t boxId, BoxPtr& box);
  // The group's entries in display order; empty for a group without entries.
  const std::vector<EntryPtr>& GetSkinSelectionEntries(int32_t groupId);
  // Whether the group of `box` lists `skin` among its entries (false for no box).
  bool BoxOffersSkin(const BoxPtr& box, int32_t skin);
  void EnsureSkinSelectionCache() { BuildSkinSelectionCache(); }
  bool IsSkinSelectionCacheBuilt() const { return _skinSelectionCacheBuilt; }
  bool HasGachaManager() const { return _gachaManager != nullptr; }

  // Tests: the rows the catalogue is built from (in load order) instead of the shipped folders.
  void SetSelectionRowsForTests(std::vector<BoxPtr> boxes, std::vector<EntryPtr> entries);

 private:
  void BuildSkinSelectionCache();
  static IBaseManager* FindGachaManager();

  IBaseManager* _gachaManager = nullptr;  // held only
  EShopTabType _currentShopTab = EShopTabType::General;
  std::map<int32_t, BoxPtr> _skinSelectionBoxesById;
  std::map<int32_t, std::vector<EntryPtr>> _skinSelectionGroupsByGroupId;
  bool _skinSelectionCacheBuilt = false;
  std::optional<std::pair<std::vector<BoxPtr>, std::vector<EntryPtr>>> _rowsForTests;
};

}  // namespace game
