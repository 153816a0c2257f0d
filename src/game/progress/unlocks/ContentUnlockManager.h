#pragma once
// The content unlocks: which heroes, lobby tabs, features and dungeons the player may use.
//
// The four first heroes (`Unit_Marine` to `Unit_DrFrost`) are always open and never kept in the
// set. The rest open by the account level (a fixed table of 23 rows, checked in table order on
// every level change and at start-up) or by the play-count check (after each stage attempt and at
// start-up): `UI_UnitUpgrade` from level 2, `Feature_BattlePass` from 4 plays,
// `Feature_RankingBoard` once stage 2005 is open and `Feature_SpecialPriceShop` from level 8 with
// stage 2005 open. Each unlock of a check is added to the set, starts the "progress" save without
// waiting for it and publishes one `ContentUnlockEventData` (the level the check read).
//
// The player data gives the saved set with LoadUnlockData before this manager initialises (and
// the lobby's reset gives an empty one). Queries never fail; without the player data the checks
// do nothing, without the save store the save does nothing (the set reaches the record with its
// next save). Main thread only. The profile icon and frame unlocks that share this manager's
// start-up are not part of this build: their marks are no-ops.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/progress/unlocks/EContentType.h"
#include "game/ui/lobby/EBottomTabType.h"

namespace game {

class PlayerDataManager;
class ProfileFrameRuntimeDataSO;
class ProfileIconRuntimeDataSO;
class SaveDataManager;

class ContentUnlockManager : public BaseService {
 public:
  static constexpr const char* LOCK_SPRITE_PATH = "Sprites/UI/Icons/lock_icon";
  static constexpr int32_t RANKING_BOARD_STAGE_ID = 2005;

  ContentUnlockManager();

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- queries ----
  // True for the four first heroes; otherwise whether the set holds the type (any other number,
  // a negative one included, is looked up).
  bool IsContentUnlocked(EContentType contentType) const;
  static bool IsAlwaysUnlocked(EContentType contentType);
  bool IsUnitUnlocked(EUnitType unitType) const { return IsContentUnlocked(GetContentTypeFromUnit(unitType)); }
  // Turret 1 … Carrier 8, Ninja 10, Thor 11, AirMan 12 to their content; the Marine, the Vordan
  // and every other value to `Unit_Marine`, so they always count as open.
  static EContentType GetContentTypeFromUnit(EUnitType unitType);
  // The unit of a hero content (0 to 8 the same number, Ninja, Thor, AirMan); nothing otherwise.
  static bool TryGetUnitTypeFromContent(EContentType contentType, EUnitType& unitType);
  // True for a tab without a gate (Shop, Lobby, ComingSoon, unknown tabs).
  bool IsTabUnlocked(EBottomTabType tab) const;
  // HeroUpgrade, UnitUpgrade, Headquarter and Guild have a content; the others give 0 (no gate).
  static EContentType GetContentTypeFromTab(EBottomTabType tab);
  // The level of the type's first table row; 0 for a type the level table does not open.
  int32_t GetRequiredLevelForContent(EContentType contentType) const;
  // The set's members as numbers, in the set's order (a new list).
  std::vector<int32_t> GetUnlockDataForSave() const;
  // Every unit type in ascending order that is (is not) open.
  std::vector<EUnitType> GetUnlockedUnits() const;
  std::vector<EUnitType> GetLockedUnits() const;
  // The padlock the lobby shows on locked features; empty when it failed to load.
  const std::shared_ptr<const engine::Sprite>& LockSprite() const { return _lockSprite; }
  const std::vector<ContentUnlockCondition>& UnlockConditions() const { return _unlockConditions; }

  // ---- profile icons and frames ----
  // The catalogues, created and initialised when the manager loads (empty until then).
  const ProfileIconRuntimeDataSO* GetProfileIconData() const { return _profileIconData.get(); }
  const ProfileFrameRuntimeDataSO* GetProfileFrameData() const { return _profileFrameData.get(); }
  // Whether the player may use the icon or frame: its own condition at the player's level. The
  // timed and permanent frame unlocks of the progress record are not kept in this build, so
  // those two frame conditions hold for nobody.
  bool IsProfileIconUnlocked(int32_t iconIndex) const;
  bool IsProfileFrameUnlocked(int32_t frameIndex) const;
  bool IsTimedProfileFrameUnlocked(int32_t frameIndex) const { return (void)frameIndex, false; }
  bool IsPermanentProfileFrameUnlocked(int32_t frameIndex) const { return (void)frameIndex, false; }

  // ---- commands ----
  // Replaces the set with the saved members; numbers that are no content type, and 0 to 3, are
  // dropped. Saves, publishes and marks nothing.
  void LoadUnlockData(const std::vector<int32_t>& ids);
  void CheckAndUnlockContentsByLevel();
  void CheckAndUnlockContentsByPlayCount();
  // Rows with an attempt rule for the stage (the shipped table has none). Returns at once.
  engine::Task<> CheckAndUnlockContentsByAttempts(int32_t stageID, int32_t attemptCount);
  // Adds the type and awaits the progress save; publishes nothing. Nothing calls it.
  engine::Task<> UnlockContent(EContentType contentType);
  // Removes the type (the four first heroes are ignored); saves and publishes nothing.
  void LockContent(EContentType contentType);
  // The "progress" save (the shared record write); never fails.
  engine::Task<> SaveProgressDataAsync();

 private:
  PlayerDataManager* GetPlayerDataManager();
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void OnPlayerLevelChanged(const PlayerLevelChangedData& message);
  void LoadLockSprite();
  bool Holds(EContentType contentType) const;
  // Adds the type, starts the save, publishes the unlock.
  void UnlockStep(EContentType contentType, int32_t playerLevel);
  void DispatchContentUnlockedEvent(EContentType contentType, int32_t playerLevel);
  // The first-unlock marks of the unit's profile icons and frames (not in this build).
  void MarkUnitProfileItems(EUnitType unitType) { (void)unitType; }

  // In insertion order (the order the save lists them).
  std::vector<EContentType> _unlockedContents;
  std::vector<ContentUnlockCondition> _unlockConditions;
  std::shared_ptr<const engine::Sprite> _lockSprite;
  std::shared_ptr<ProfileIconRuntimeDataSO> _profileIconData;
  std::shared_ptr<ProfileFrameRuntimeDataSO> _profileFrameData;
  bool _subscribed = false;
};

}  // namespace game
