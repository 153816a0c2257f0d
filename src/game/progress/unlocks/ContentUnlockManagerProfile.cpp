// ContentUnlockManager: the profile icon and frame unlocks (catalogues, frame grants and their
// cleanup, first-unlock marks, the skin bindings).

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>

#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/ProgressSave.h"
#include "game/save/SaveDataManager.h"
#include "game/save/SaveRecords.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

using P = EProfileUnlockCondition;

// Reads the whole text as one decimal int. from_chars skips no spaces and takes no leading plus
// sign, so "12" gives 12 while "", " 12", "+12" and a number too large for int32_t give nothing.
std::optional<int32_t> ParseProfileInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The second test refuses trailing characters: "12a" parses as 12 without an error, but the end
  // pointer stops at the "a".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A defined value by its name or number; none for any other text.
template <class E>
std::optional<E> ParseDefined(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::optional<E> value = engine::EnumTryParse<E>(text);
  // A text can parse to a number that no enum member has; the IsDefined test turns such a value
  // into "none", so callers only get real members.
  if (value && engine::EnumIsDefined(*value)) return value;
  return std::nullopt;
}

std::optional<ETierType> ParseProfileTier(const std::string& text) { return ParseDefined<ETierType>(text); }
std::optional<EUnitType> ParseProfileUnit(const std::string& text) { return ParseDefined<EUnitType>(text); }

// The level marks compare the number of the condition itself with the player's levels. This filter
// keeps conditions whose number is no level out of that comparison, and a new level condition has
// to be listed here before it is marked.
bool IsProfileLevelCondition(P condition) { return condition == P::Level1 || condition == P::Level10 || condition == P::Level30; }

// Builds the key for both the test and the write of a mark, so the two cannot drift apart. Icon 3
// gives "RedDot.FirstUnlock.ProfileIcon.3".
std::string ProfileFirstUnlockKey(bool icons, int32_t index) {
  return engine::Format(icons ? ContentUnlockManager::ICON_FIRST_UNLOCK_KEY : ContentUnlockManager::FRAME_FIRST_UNLOCK_KEY,
                        index);
}

// The one source of "now" for the frame code. Grants, expiry tests and the cleanup all use the
// server clock with the kind set to UTC, not the device clock.
engine::DateTime ProfileServerNow(const ServerTimeManager& clock) {
  return engine::DateTime::SpecifyKind(clock.NowUnscaled(), engine::DateTimeKind::Utc);
}

// Only the first record of an index counts when the list holds duplicates. The pointer leads into
// the record's own vector, so the caller must keep the record alive and must not add or erase
// timed frames while using it.
const TimedProfileFrameSaveData* FirstTimedFrame(const ProgressSaveDataType& record, int32_t frameIndex) {
  for (const TimedProfileFrameSaveData& timed : record.timedProfileFrames)
    if (timed.frameIndex == frameIndex) return &timed;
  return nullptr;
}

// The indices, in catalogue order, whose own condition holds at the player's level.
std::vector<int32_t> UnlockedIndices(const ProfileCatalogue* catalogue, const PlayerDataManager* player,
                                     const ContentUnlockManager* unlocks) {
  std::vector<int32_t> indices;
  // Without a catalogue, as before LoadProfileDataAsync, or without the player data the answer is
  // an empty list.
  if (catalogue == nullptr || player == nullptr) return indices;
  for (const ProfileCatalogueEntry& entry : catalogue->Entries())
    if (catalogue->IsUnlocked(entry.index, player->CurrentLevel(), unlocks)) indices.push_back(entry.index);
  return indices;
}

}  // namespace

// ---- queries ----

std::shared_ptr<ProgressSaveDataType> ContentUnlockManager::CachedProgress() const {
  // Looks at the cached record only and starts no load, which lets the const queries stay
  // synchronous. The result can be null, so callers test it before use.
  const auto* store = FindManagerQuietly<SaveDataManager>();
  return store != nullptr ? store->CachedRecord(ESaveDataType::Progress).As<ProgressSaveDataType>() : nullptr;
}

// Answers false until the icon catalogue exists and the player data can be found, so an early
// query shows the icon as locked.
bool ContentUnlockManager::IsProfileIconUnlocked(int32_t iconIndex) const {
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  return _profileIconData != nullptr && player != nullptr &&
         _profileIconData->IsIconUnlocked(iconIndex, player->CurrentLevel(), this);
}

bool ContentUnlockManager::IsProfileFrameUnlocked(int32_t frameIndex) const {
  // Grants are tested first, so a granted frame counts as open even when its catalogue condition
  // fails or the catalogue is not loaded yet.
  if (IsTimedProfileFrameUnlocked(frameIndex) || IsPermanentProfileFrameUnlocked(frameIndex)) return true;
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  return _profileFrameData != nullptr && player != nullptr &&
         _profileFrameData->IsFrameUnlocked(frameIndex, player->CurrentLevel(), this);
}

bool ContentUnlockManager::IsHordeTierIconUnlocked(const std::string& tierName) const {
  const std::optional<ETierType> tier = ParseProfileTier(tierName);
  if (!tier || *tier == ETierType::None) return false;
  const auto* horde = FindManagerQuietly<HordeDungeonManager>();
  if (horde == nullptr || horde->HighestAchievedTier() == ETierType::None) return false;
  // Tiers are compared by their enum numbers, so a higher best tier also opens the lower ones.
  // With a best tier numbered 4, icons asking for 3 or 4 are open and one asking for 5 is not.
  return static_cast<int32_t>(horde->HighestAchievedTier()) >= static_cast<int32_t>(*tier);
}

bool ContentUnlockManager::IsTimedProfileFrameUnlocked(int32_t frameIndex) const {
  const auto* clock = FindManagerQuietly<ServerTimeManager>();
  if (FindManagerQuietly<PlayerDataManager>() == nullptr || clock == nullptr) return false;
  // The shared pointer has to live until the return, because the timed entry found below points
  // into this record.
  const std::shared_ptr<ProgressSaveDataType> record = CachedProgress();
  if (!record) return false;
  const TimedProfileFrameSaveData* timed = FirstTimedFrame(*record, frameIndex);
  return timed != nullptr && !timed->IsExpired(ProfileServerNow(*clock));
}

// Unlike the timed query this needs no clock: being in the list is enough, and a missing record
// counts as not granted.
bool ContentUnlockManager::IsPermanentProfileFrameUnlocked(int32_t frameIndex) const {
  const std::shared_ptr<ProgressSaveDataType> record = CachedProgress();
  return record && std::find(record->permanentProfileFrames.begin(), record->permanentProfileFrames.end(), frameIndex) !=
                       record->permanentProfileFrames.end();
}

std::vector<int32_t> ContentUnlockManager::GetUnlockedProfileIcons() const {
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  return UnlockedIndices(_profileIconData.get(), player, this);
}

// Walks the catalogue conditions; the timed and permanent grants are not looked up here and have
// their own lists in GetAllTimedProfileFrames and GetAllPermanentProfileFrames.
std::vector<int32_t> ContentUnlockManager::GetUnlockedProfileFrames() const {
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  return UnlockedIndices(_profileFrameData.get(), player, this);
}

std::vector<TimedProfileFrameSaveData> ContentUnlockManager::GetAllTimedProfileFrames() const {
  std::vector<TimedProfileFrameSaveData> frames;
  const auto* clock = FindManagerQuietly<ServerTimeManager>();
  const std::shared_ptr<ProgressSaveDataType> record = CachedProgress();
  if (clock == nullptr || !record) return frames;
  // The time is read once, so every record of the walk is judged at the same instant.
  const engine::DateTime now = ProfileServerNow(*clock);
  for (const TimedProfileFrameSaveData& timed : record->timedProfileFrames)
    if (!timed.IsExpired(now)) frames.push_back(timed);
  return frames;
}

std::vector<int32_t> ContentUnlockManager::GetAllPermanentProfileFrames() const {
  const std::shared_ptr<ProgressSaveDataType> record = CachedProgress();
  // Returns a copy, so a caller that changes the list does not touch the cached record.
  return record ? record->permanentProfileFrames : std::vector<int32_t>{};
}

// ---- catalogues ----

engine::Task<> ContentUnlockManager::LoadProfileDataAsync() {
  auto pin = PinForCoroutine();
  // With no resource manager both catalogues stay null; the catalogue queries then answer false or
  // empty and the mark walks do nothing.
  if (FindManagerQuietly<ResourceManager>() == nullptr) co_return;
  // The getters return non-null catalogues from here on, but their Initialize tasks are only known
  // to be complete after the WhenAll below.
  _profileIconData = std::make_shared<ProfileIconRuntimeDataSO>();
  _profileFrameData = std::make_shared<ProfileFrameRuntimeDataSO>();
  if (!_profileFrameData) {
    RLog::LogError("[ContetnUnlockManager] 프로필 프레임 데이터SO 인스턴스를 생성할수 없습니다.");
    co_return;
  }
  if (!_profileIconData) {
    RLog::LogError("[ContetnUnlockManager] 프로필 아이콘 데이터SO 인스턴스를 생성할수 없습니다.");
    co_return;
  }
  std::vector<engine::Task<>> catalogues;
  catalogues.push_back(_profileFrameData->Initialize());
  catalogues.push_back(_profileIconData->Initialize());
  // Waits for both catalogues, so a caller that awaits this method can go on to use icons and
  // frames alike.
  co_await engine::WhenAll(std::move(catalogues));
}

// ---- frame grants ----

engine::Task<bool> ContentUnlockManager::UnlockTimedProfileFrame(int32_t frameIndex, engine::DateTime expiration) {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  const auto* clock = FindManagerQuietly<ServerTimeManager>();
  if (store == nullptr || clock == nullptr) co_return false;
  const engine::DateTime now = ProfileServerNow(*clock);
  // An expiration equal to now is already over: with both at tick 500 the grant is refused. Ticks
  // are compared directly, so the caller must pass a time on the same basis as the server clock.
  if (now.Ticks() >= expiration.Ticks()) co_return false;
  const engine::DateTime expiry = engine::DateTime::SpecifyKind(expiration, engine::DateTimeKind::Utc);
  std::exception_ptr failure;
  bool granted = false;
  try {
    engine::Task<std::shared_ptr<ProgressSaveDataType>> read = store->LoadDataAsync<ProgressSaveDataType>(ESaveDataType::Progress);
    std::shared_ptr<ProgressSaveDataType> record = co_await read;
    // When the load gives no record, a fresh one is filled and becomes the saved progress through
    // the write below.
    if (!record) record = std::make_shared<ProgressSaveDataType>();
    auto found = std::find_if(record->timedProfileFrames.begin(), record->timedProfileFrames.end(),
                              [&](const TimedProfileFrameSaveData& timed) { return timed.frameIndex == frameIndex; });
    if (found != record->timedProfileFrames.end()) {
      const auto stored = engine::DateTime::TryFromBinary(found->expirationTime);
      // With 900 ticks stored, a grant until 700 or 900 returns true with no save and no mark,
      // while one until 1200 replaces the time. A stored value that cannot be decoded is replaced
      // too.
      if (stored && stored->Ticks() >= expiry.Ticks()) co_return true;  // never shortened
      // Only the end moves on an extension; unlockTime keeps the moment of the first grant.
      found->expirationTime = expiry.ToBinary();
    } else {
      TimedProfileFrameSaveData timed;
      timed.frameIndex = frameIndex;
      timed.unlockTime = now.ToBinary();
      timed.expirationTime = expiry.ToBinary();
      record->timedProfileFrames.push_back(timed);
    }
    engine::Task<> save = SaveProgressRecordAsync(record);
    co_await save;
    // Marked after the awaited save, so a save that throws leaves no first-unlock key and no red
    // dot for the frame.
    MarkFrame(frameIndex);
    granted = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[ContentUnlockManager] 기간제 프레임 해금 실패: " + RLog::MessageOf(failure));
  co_return granted;
}

// Adds the frame to the permanent list under the same contract as the timed grant: repeated calls
// return true, and a failure is logged and gives false.
engine::Task<bool> ContentUnlockManager::UnlockPermanentProfileFrame(int32_t frameIndex) {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return false;
  std::exception_ptr failure;
  bool granted = false;
  try {
    engine::Task<std::shared_ptr<ProgressSaveDataType>> read = store->LoadDataAsync<ProgressSaveDataType>(ESaveDataType::Progress);
    std::shared_ptr<ProgressSaveDataType> record = co_await read;
    if (!record) record = std::make_shared<ProgressSaveDataType>();
    std::vector<int32_t>& permanent = record->permanentProfileFrames;
    // Keeps the list free of duplicates. A frame that is already there needs no second save and no
    // new mark.
    if (std::find(permanent.begin(), permanent.end(), frameIndex) != permanent.end()) co_return true;
    permanent.push_back(frameIndex);
    engine::Task<> save = SaveProgressRecordAsync(record);
    co_await save;
    MarkFrame(frameIndex);
    granted = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[ContentUnlockManager] 영구 프레임 해금 실패: " + RLog::MessageOf(failure));
  co_return granted;
}

// Drops expired timed records and, where needed, resets the equipped frame in the same save. It
// changes nothing when no record, no timed frame or no clock is there.
engine::Task<> ContentUnlockManager::CleanupExpiredTimedFramesAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr || FindManagerQuietly<ServerTimeManager>() == nullptr) co_return;
  std::exception_ptr failure;
  try {
    engine::Task<std::shared_ptr<ProgressSaveDataType>> read = store->LoadDataAsync<ProgressSaveDataType>(ESaveDataType::Progress);
    std::shared_ptr<ProgressSaveDataType> record = co_await read;
    // The clock is looked up again because the manager found before the await may be gone by the
    // time the load resumes.
    const auto* clock = FindManagerQuietly<ServerTimeManager>();
    if (!record || record->timedProfileFrames.empty() || clock == nullptr) co_return;
    const engine::DateTime now = ProfileServerNow(*clock);
    std::vector<int32_t> removed;
    std::erase_if(record->timedProfileFrames, [&](const TimedProfileFrameSaveData& timed) {
      if (!timed.IsExpired(now)) return false;
      // The index is noted while erasing because the equipped check below needs it and the record
      // itself is gone by then.
      removed.push_back(timed.frameIndex);
      return true;
    });
    // Nothing expired, so the record is unchanged and no write is started.
    if (removed.empty()) co_return;
    const int32_t equipped = record->equippedFrameIndex;
    // The equipped frame falls back only if one of its records was removed and no other timed
    // record of that index remains. With frame 7 equipped and two records for 7, one expired and
    // one running, 7 stays on. Frame 0 is the fallback itself and needs no check.
    if (equipped != 0 && std::find(removed.begin(), removed.end(), equipped) != removed.end() &&
        FirstTimedFrame(*record, equipped) == nullptr)
      record->equippedFrameIndex = 0;
    engine::Task<> save = SaveProgressRecordAsync(record);
    co_await save;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[ContentUnlockManager] 만료된 기간제 프레임 정리 실패: " + RLog::MessageOf(failure));
}

// ---- first-unlock marks ----

namespace {

// The first-unlock key of one icon or frame: 0 (never marked) becomes 1 and the red-dot manager
// re-checks that item; a key that is already set stays. True when the key changed.
bool TrySetProfileFirstUnlock(bool icons, int32_t index) {
  // Writes the key without flushing the store; the callers flush, which lets a walk over many
  // entries do so once.
  engine::Prefs& prefs = engine::Prefs::Default();
  const std::string key = ProfileFirstUnlockKey(icons, index);
  // Any value other than 0 counts as marked, so later stages of the key are never set back to 1
  // and an item seen before does not light up again.
  if (prefs.GetInt(key, 0) != 0) return false;
  // Set before the red-dot manager is asked, so a check that reads this key finds the new value.
  prefs.SetInt(key, 1);
  // The mark does not depend on the red-dot manager: without one the key is still set and true is
  // returned, so the caller still flushes.
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) {
    if (icons)
      dots->CheckProfileIconFirstUnlock(index);
    else
      dots->CheckProfileFrameFirstUnlock(index);
  }
  return true;
}

}  // namespace

bool ContentUnlockManager::TrySetProfileIconFirstUnlock(int32_t iconIndex) { return TrySetProfileFirstUnlock(true, iconIndex); }

bool ContentUnlockManager::TrySetProfileFrameFirstUnlock(int32_t frameIndex) {
  return TrySetProfileFirstUnlock(false, frameIndex);
}

// The shared walk behind the TryMark methods, which differ only in the test they pass. Being a
// template defined in this source file, it can be used only by code in this file.
template <class Match>
void ContentUnlockManager::MarkMatching(bool icons, Match matches) {
  const ProfileCatalogue* catalogue = ProfileCatalogueOf(this, icons);
  // No catalogue means no marks at all, so an event that arrives before the catalogues exist
  // leaves its keys at 0.
  if (catalogue == nullptr) return;
  bool changed = false;
  for (const ProfileCatalogueEntry& entry : catalogue->Entries()) {
    if (!matches(entry)) continue;
    // Every matching entry is tried even after one has changed; the flag only decides whether the
    // flush after the loop is needed.
    if (icons ? TrySetProfileIconFirstUnlock(entry.index) : TrySetProfileFrameFirstUnlock(entry.index)) changed = true;
  }
  if (changed) engine::Prefs::Default().Save();
}

// A granted frame is marked by its own index, whether or not the catalogue lists it.
void ContentUnlockManager::MarkFrame(int32_t frameIndex) {
  if (TrySetProfileFrameFirstUnlock(frameIndex)) engine::Prefs::Default().Save();
}

// Marks the level icons crossed by this change. The old level is excluded and the new one
// included: a condition numbered 10 is marked by a change from 9 to 12, but not by one from 10 to
// 12. A single large jump marks every condition on its way, and a falling level marks none.
void ContentUnlockManager::TryMarkProfileIconsForLevel(int32_t oldLevel, int32_t newLevel) {
  MarkMatching(true, [=](const ProfileCatalogueEntry& entry) {
    const auto level = static_cast<int32_t>(entry.unlockCondition);
    return IsProfileLevelCondition(entry.unlockCondition) && oldLevel < level && level <= newLevel;
  });
}

// Uses the same half-open level range as the icons, on the frame catalogue.
void ContentUnlockManager::TryMarkProfileFramesForLevel(int32_t oldLevel, int32_t newLevel) {
  MarkMatching(false, [=](const ProfileCatalogueEntry& entry) {
    const auto level = static_cast<int32_t>(entry.unlockCondition);
    return IsProfileLevelCondition(entry.unlockCondition) && oldLevel < level && level <= newLevel;
  });
}

void ContentUnlockManager::TryMarkProfileIconsForUnitUnlock(EUnitType unit) {
  MarkMatching(true, [unit](const ProfileCatalogueEntry& entry) {
    // A value text that names no unit parses to an empty optional, which never equals a unit, so
    // such an entry is skipped.
    return entry.unlockCondition == P::UnitUnlocked && ParseProfileUnit(entry.unlockValueString) == unit;
  });
}

void ContentUnlockManager::TryMarkProfileFramesForUnitUnlock(EUnitType unit) {
  MarkMatching(false, [unit](const ProfileCatalogueEntry& entry) {
    return entry.unlockCondition == P::UnitUnlocked && ParseProfileUnit(entry.unlockValueString) == unit;
  });
}

// Icon entries name a hero skin by its raw name and are compared exactly, case included, whereas
// frame entries hold the skin number.
void ContentUnlockManager::TryMarkProfileIconsForHeroSkin(const std::string& rawName) {
  // An empty name would match entries whose value was left empty, so it is turned away before the
  // walk.
  if (rawName.empty()) return;
  MarkMatching(true, [&](const ProfileCatalogueEntry& entry) {
    return entry.unlockCondition == P::HeroSkinUnlocked && entry.unlockValueString == rawName;
  });
}

void ContentUnlockManager::TryMarkProfileFramesForHeroSkin(int32_t skinNumber) {
  MarkMatching(false, [skinNumber](const ProfileCatalogueEntry& entry) {
    // The text is compared as a number, so "7" and "07" both match skin 7; a text that is no
    // number matches nothing.
    return entry.unlockCondition == P::HeroSkinUnlocked && ParseProfileInt(entry.unlockValueString) == skinNumber;
  });
}

// For unit skins both catalogues hold the same text id, so icons and frames are matched alike, and
// an empty id is refused for both.
void ContentUnlockManager::TryMarkProfileIconsForUnitSkin(const std::string& unitSkinId) {
  if (unitSkinId.empty()) return;
  MarkMatching(true, [&](const ProfileCatalogueEntry& entry) {
    return entry.unlockCondition == P::UnitSkinUnlocked && entry.unlockValueString == unitSkinId;
  });
}

void ContentUnlockManager::TryMarkProfileFramesForUnitSkin(const std::string& unitSkinId) {
  if (unitSkinId.empty()) return;
  MarkMatching(false, [&](const ProfileCatalogueEntry& entry) {
    return entry.unlockCondition == P::UnitSkinUnlocked && entry.unlockValueString == unitSkinId;
  });
}

// Marks the icons of the achieved tier and of all lower ones, so tiers skipped by a jump are not
// missed. Repeated calls are harmless because keys already set stay as they are.
void ContentUnlockManager::TryMarkHordeTierIcons(ETierType achievedTier) {
  if (achievedTier == ETierType::None) return;
  MarkMatching(true, [achievedTier](const ProfileCatalogueEntry& entry) {
    if (entry.unlockCondition != P::HordeTierUnlocked) return false;
    const std::optional<ETierType> tier = ParseProfileTier(entry.unlockValueString);
    return tier && *tier != ETierType::None && static_cast<int32_t>(*tier) <= static_cast<int32_t>(achievedTier);
  });
}

// ---- skins ----

void ContentUnlockManager::OnSkinUnlocked(int32_t skinNumber, ESkinType skinType) {
  // Other skin types are ignored here; unit skins arrive through OnUnitSkinUnlocked from their own
  // manager.
  if (skinType != ESkinType::Hero) return;
  SkinManager* skins = _skinManager.Get();
  if (skins == nullptr) return;
  // The event carries only the number. The row supplies the raw name the icon entries need, and
  // without a row neither icons nor frames are marked.
  const SkinRow row = skins->GetSkinData(skinNumber);
  if (!row) return;
  TryMarkProfileIconsForHeroSkin(row->SkinRawName());
  TryMarkProfileFramesForHeroSkin(skinNumber);
}

void ContentUnlockManager::OnUnitSkinUnlocked(int32_t skinId) {
  UnitSkinManager* skins = _unitSkinManager.Get();
  if (skins == nullptr) return;
  // Translates the numeric id of the event into the text id that the catalogue entries hold.
  const UnitSkinRow row = skins->GetSkinData(skinId);
  if (!row) return;
  TryMarkProfileIconsForUnitSkin(row->unitSkinId);
  TryMarkProfileFramesForUnitSkin(row->unitSkinId);
}

// Polls for the two skin managers, since they may appear later than this one. Each is bound on its
// own, for example one on the first pass and the other on the seventh. After 20 passes with 100 ms
// behind each, about two seconds, it gives up silently.
engine::Task<> ContentUnlockManager::BindSkinManagersAsync() {
  auto pin = PinForCoroutine();
  for (int32_t attempt = 0; attempt < SKIN_BIND_ATTEMPTS; ++attempt) {
    // The first pass skips this test, so the method may be called before IsInitialized turns true.
    // From the second pass on, a manager that is not initialised must not subscribe again.
    if (!IsInitialized() && attempt > 0) co_return;  // cleaned up meanwhile
    // The flag prevents a second subscription on later passes, which would run the handler twice
    // for one unlock.
    if (!_skinEventBound) {
      if (SkinManager* skins = FindManagerQuietly<SkinManager>()) {
        // The manager is remembered so that UnbindSkinManagers removes the handler from the same
        // object it was added to.
        _skinManager.Reset(skins);
        skins->OnSkinUnlocked.Add(this, &ContentUnlockManager::OnSkinUnlocked);
        _skinEventBound = true;
      }
    }
    if (!_unitSkinEventBound) {
      if (UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>()) {
        _unitSkinManager.Reset(skins);
        skins->OnSkinUnlocked.Add(this, &ContentUnlockManager::OnUnitSkinUnlocked);
        _unitSkinEventBound = true;
      }
    }
    if (_skinEventBound && _unitSkinEventBound) co_return;
    // Unscaled time keeps the search going while game time is slowed or paused.
    co_await engine::Delay(SKIN_BIND_SPACING_MS, engine::DelayType::Unscaled);
  }
}

// Removes the handlers so the skin managers no longer call into this object. This has to come
// before the references are reset, since they are the way to the managers; a reference that gives
// null is skipped.
void ContentUnlockManager::UnbindSkinManagers() {
  if (SkinManager* skins = _skinManager.Get()) skins->OnSkinUnlocked.RemoveAll(this);
  if (UnitSkinManager* skins = _unitSkinManager.Get()) skins->OnSkinUnlocked.RemoveAll(this);
  _skinManager.Reset(nullptr);
  _unitSkinManager.Reset(nullptr);
  // Clearing the flags lets a later BindSkinManagersAsync subscribe afresh; left set, it would
  // return at once without binding.
  _skinEventBound = false;
  _unitSkinEventBound = false;
}

}  // namespace game
