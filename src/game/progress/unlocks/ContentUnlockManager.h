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
// next save). Main thread only.
//
// Profile icons and frames: the manager loads the two catalogues at start-up and answers their
// unlock queries (an entry's own condition; a frame also by an unexpired timed record or the
// permanent list of "progress"). Timed and permanent frames are granted into "progress" (a timed
// grant never shortens one), expired timed frames are dropped at start-up (an equipped one falls
// back to frame 0). Each newly met icon or frame is marked once on the device
// ("RedDot.FirstUnlock.ProfileIcon.{i}" / "RedDot.FirstUnlock.ProfileFrame.{i}", 0 -> 1 only, one
// flush of the local store per walk) for the red dots: on level changes, content unlocks, skin
// unlocks (the two skin managers are looked for 20 times, 100 ms apart) and horde tiers.

#include <cstdint>
#include <memory>
#include <vector>

#include <string>

#include "engine/assets/Asset.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/meta/skins/ESkinType.h"
#include "game/modes/horde/ETierType.h"
#include "game/progress/unlocks/EContentType.h"
#include "game/ui/lobby/EBottomTabType.h"

namespace game {

class PlayerDataManager;
class ProfileFrameRuntimeDataSO;
class ProfileIconRuntimeDataSO;
class SaveDataManager;
class SkinManager;
class UnitSkinManager;
struct ProgressSaveDataType;
struct TimedProfileFrameSaveData;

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
  static constexpr const char* ICON_FIRST_UNLOCK_KEY = "RedDot.FirstUnlock.ProfileIcon.{0}";
  static constexpr const char* FRAME_FIRST_UNLOCK_KEY = "RedDot.FirstUnlock.ProfileFrame.{0}";
  static constexpr int32_t SKIN_BIND_ATTEMPTS = 20;
  static constexpr int32_t SKIN_BIND_SPACING_MS = 100;  // unscaled

  // The catalogues, created and initialised when the manager loads (none until then).
  const ProfileIconRuntimeDataSO* GetProfileIconData() const { return _profileIconData.get(); }
  const ProfileFrameRuntimeDataSO* GetProfileFrameData() const { return _profileFrameData.get(); }
  bool IsProfileIconUnlocked(int32_t iconIndex) const;
  // False for an empty text, a text naming no tier, `None` or without the horde dungeon.
  bool IsHordeTierIconUnlocked(const std::string& tierName) const;
  bool IsProfileFrameUnlocked(int32_t frameIndex) const;
  // The first timed record of the index exists and has not expired at the server time.
  bool IsTimedProfileFrameUnlocked(int32_t frameIndex) const;
  bool IsPermanentProfileFrameUnlocked(int32_t frameIndex) const;
  std::vector<int32_t> GetUnlockedProfileIcons() const;
  std::vector<int32_t> GetUnlockedProfileFrames() const;
  std::vector<TimedProfileFrameSaveData> GetAllTimedProfileFrames() const;
  std::vector<int32_t> GetAllPermanentProfileFrames() const;
  engine::Task<> LoadProfileDataAsync();
  engine::Task<bool> UnlockTimedProfileFrame(int32_t frameIndex, engine::DateTime expiration);
  engine::Task<bool> UnlockPermanentProfileFrame(int32_t frameIndex);
  engine::Task<> CleanupExpiredTimedFramesAsync();
  engine::Task<> BindSkinManagersAsync();
  // Called by the horde dungeon each time it raises its best tier.
  void TryMarkHordeTierIcons(ETierType achievedTier);
  void TryMarkProfileIconsForLevel(int32_t oldLevel, int32_t newLevel);
  void TryMarkProfileFramesForLevel(int32_t oldLevel, int32_t newLevel);
  void TryMarkProfileIconsForUnitUnlock(EUnitType unit);
  void TryMarkProfileFramesForUnitUnlock(EUnitType unit);
  void TryMarkProfileIconsForHeroSkin(const std::string& rawName);
  void TryMarkProfileFramesForHeroSkin(int32_t skinNumber);
  void TryMarkProfileIconsForUnitSkin(const std::string& unitSkinId);
  void TryMarkProfileFramesForUnitSkin(const std::string& unitSkinId);
  void OnSkinUnlocked(int32_t skinNumber, ESkinType skinType);
  void OnUnitSkinUnlocked(int32_t skinId);
  bool IsSkinEventBound() const { return _skinEventBound; }
  bool IsUnitSkinEventBound() const { return _unitSkinEventBound; }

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
  void MarkUnitProfileItems(EUnitType unitType) {
    TryMarkProfileIconsForUnitUnlock(unitType);
    TryMarkProfileFramesForUnitUnlock(unitType);
  }
  // Walks one catalogue and marks every matching entry 0 -> 1; one flush when any changed.
  template <class Match>
  void MarkMatching(bool icons, Match matches);
  std::shared_ptr<ProgressSaveDataType> CachedProgress() const;
  // One item's first-unlock key 0 -> 1, with the red-dot re-check; true when it changed (the
  // caller flushes the local store once).
  static bool TrySetProfileIconFirstUnlock(int32_t iconIndex);
  static bool TrySetProfileFrameFirstUnlock(int32_t frameIndex);
  // The timed and permanent grants' mark of their own frame.
  void MarkFrame(int32_t frameIndex);
  void UnbindSkinManagers();

  // In insertion order (the order the save lists them).
  std::vector<EContentType> _unlockedContents;
  std::vector<ContentUnlockCondition> _unlockConditions;
  std::shared_ptr<const engine::Sprite> _lockSprite;
  std::shared_ptr<ProfileIconRuntimeDataSO> _profileIconData;
  std::shared_ptr<ProfileFrameRuntimeDataSO> _profileFrameData;
  engine::Ref<SkinManager> _skinManager;
  engine::Ref<UnitSkinManager> _unitSkinManager;
  bool _skinEventBound = false;
  bool _unitSkinEventBound = false;
  bool _subscribed = false;
};

}  // namespace game
