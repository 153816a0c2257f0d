// PlayerDataManager: the profile fields, the Ark reward flag, the read notices and their badge,
// the wallet view and the application of the server's currency data.

#include <array>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/DateTime.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyChangeRingBuffer.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/services/CouponService.h"
#include "game/server/services/NoticeService.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

// One row of the table ApplyServerCurrencyData walks: a pointer to a count in UserCurrencyData and
// the wallet currency it sets. The table's size is fixed at 75. A surplus row fails to compile,
// but a missing one leaves a null member pointer that the walk would dereference, so rows and size
// must change together.
struct ServerCurrencyField {
  int32_t UserCurrencyData::*field;
  ECurrencyType type;
};

// The server's currency counts and the currency each one sets, in the order of application.
constexpr std::array<ServerCurrencyField, 75> SERVER_CURRENCY_FIELDS = {{
    {&UserCurrencyData::gold, ECurrencyType::Gold},
    {&UserCurrencyData::gem, ECurrencyType::Gem},
    {&UserCurrencyData::stamina, ECurrencyType::Stamina},
    {&UserCurrencyData::randomkit, ECurrencyType::RandomKit},
    {&UserCurrencyData::marineKit, ECurrencyType::MarineKit},
    {&UserCurrencyData::turretKit, ECurrencyType::TurretKit},
    {&UserCurrencyData::archonKit, ECurrencyType::ArchonKit},
    {&UserCurrencyData::drFrostKit, ECurrencyType::DrFrostKit},
    {&UserCurrencyData::marauderKit, ECurrencyType::MarauderKit},
    {&UserCurrencyData::templerKit, ECurrencyType::TemplerKit},
    {&UserCurrencyData::dragoonKit, ECurrencyType::DragoonKit},
    {&UserCurrencyData::vesselKit, ECurrencyType::VesselKit},
    {&UserCurrencyData::carrierKit, ECurrencyType::CarrierKit},
    {&UserCurrencyData::ninjaKit, ECurrencyType::NinjaKit},
    {&UserCurrencyData::thorKit, ECurrencyType::ThorKit},
    {&UserCurrencyData::airManKit, ECurrencyType::AirManKit},
    {&UserCurrencyData::armorKit, ECurrencyType::ArmorKit},
    {&UserCurrencyData::coreKit, ECurrencyType::CoreKit},
    {&UserCurrencyData::helmetKit, ECurrencyType::HelmetKit},
    {&UserCurrencyData::shieldKit, ECurrencyType::ShieldKit},
    {&UserCurrencyData::shoesKit, ECurrencyType::ShoesKit},
    {&UserCurrencyData::weaponKit, ECurrencyType::WeaponKit},
    {&UserCurrencyData::vordanUncommon, ECurrencyType::VordanUncommon},
    {&UserCurrencyData::vordanRare, ECurrencyType::VordanRare},
    {&UserCurrencyData::vordanEpic, ECurrencyType::VordanEpic},
    {&UserCurrencyData::marineRankUpLegendary, ECurrencyType::rankup_marine_legendary},
    {&UserCurrencyData::unitRankUpLegendary, ECurrencyType::rankup_unit_legendary},
    {&UserCurrencyData::weaponRankUpLegendary, ECurrencyType::rankup_weapon_legendary},
    {&UserCurrencyData::marineLegendarySkinA, ECurrencyType::marine_legendary_a},
    {&UserCurrencyData::marineLegendarySkinB, ECurrencyType::marine_legendary_b},
    {&UserCurrencyData::marineLegendarySkinC, ECurrencyType::marine_legendary_c},
    {&UserCurrencyData::marineLegendarySkinD, ECurrencyType::marine_legendary_d},
    {&UserCurrencyData::marineLegendarySkinE, ECurrencyType::marine_legendary_e},
    {&UserCurrencyData::marineMythicSkinA, ECurrencyType::marine_mythic_a},
    {&UserCurrencyData::marineMythicSkinB, ECurrencyType::marine_mythic_b},
    {&UserCurrencyData::marineMythicSkinC, ECurrencyType::marine_mythic_c},
    {&UserCurrencyData::marineMythicSkinD, ECurrencyType::marine_mythic_d},
    {&UserCurrencyData::weaponLegendarySkinA, ECurrencyType::weapon_legendary_a},
    {&UserCurrencyData::weaponLegendarySkinB, ECurrencyType::weapon_legendary_b},
    {&UserCurrencyData::weaponLegendarySkinC, ECurrencyType::weapon_legendary_c},
    {&UserCurrencyData::weaponLegendarySkinD, ECurrencyType::weapon_legendary_d},
    {&UserCurrencyData::weaponLegendarySkinE, ECurrencyType::weapon_legendary_e},
    {&UserCurrencyData::weaponMythicSkinA, ECurrencyType::weapon_mythic_a},
    {&UserCurrencyData::weaponMythicSkinB, ECurrencyType::weapon_mythic_b},
    {&UserCurrencyData::weaponMythicSkinC, ECurrencyType::weapon_mythic_c},
    {&UserCurrencyData::weaponMythicSkinD, ECurrencyType::weapon_mythic_d},
    {&UserCurrencyData::marineSkinBox1, ECurrencyType::skinbox_marine_1},
    {&UserCurrencyData::marineSkinBox2, ECurrencyType::skinbox_marine_2},
    {&UserCurrencyData::marineSkinBox3, ECurrencyType::skinbox_marine_3},
    {&UserCurrencyData::marineSkinBox4, ECurrencyType::skinbox_marine_4},
    {&UserCurrencyData::unitSkinBox1, ECurrencyType::skinbox_unit_1},
    {&UserCurrencyData::unitSkinBox2, ECurrencyType::skinbox_unit_2},
    {&UserCurrencyData::unitSkinBox3, ECurrencyType::skinbox_unit_3},
    {&UserCurrencyData::unitSkinBox4, ECurrencyType::skinbox_unit_4},
    {&UserCurrencyData::weaponSkinBox1, ECurrencyType::skinbox_weapon_1},
    {&UserCurrencyData::weaponSkinBox2, ECurrencyType::skinbox_weapon_2},
    {&UserCurrencyData::weaponSkinBox3, ECurrencyType::skinbox_weapon_3},
    {&UserCurrencyData::weaponSkinBox4, ECurrencyType::skinbox_weapon_4},
    {&UserCurrencyData::marauderLegendarySkinA, ECurrencyType::marauder_legendary_a},
    {&UserCurrencyData::archonLegendarySkinA, ECurrencyType::archon_legendary_a},
    {&UserCurrencyData::templerLegendarySkinA, ECurrencyType::templer_legendary_a},
    {&UserCurrencyData::turretLegendarySkinA, ECurrencyType::turret_legendary_a},
    {&UserCurrencyData::drFrostLegendarySkinA, ECurrencyType::drfrost_legendary_a},
    {&UserCurrencyData::carrierMythicSkinA, ECurrencyType::carrier_mythic_a},
    {&UserCurrencyData::ninjaMythicSkinA, ECurrencyType::ninja_mythic_a},
    {&UserCurrencyData::epicGachaKey, ECurrencyType::EpicGachaKey},
    {&UserCurrencyData::rareGachaKey, ECurrencyType::RareGachaKey},
    {&UserCurrencyData::refineCurrency, ECurrencyType::RefineCurrency},
    {&UserCurrencyData::reforgeCurrency, ECurrencyType::ReforgeCurrency},
    {&UserCurrencyData::luckyEntrance, ECurrencyType::LuckyDungeonEntrance},
    {&UserCurrencyData::luckRandomEquipment, ECurrencyType::LuckRandomEquipment},
    {&UserCurrencyData::luckRandomChip, ECurrencyType::LuckRandomChip},
    {&UserCurrencyData::wasteLandCurrency, ECurrencyType::WasteLandCurrency_GoldFruit},
    {&UserCurrencyData::wasteLandWater, ECurrencyType::WasteLandCurrency_Water},
    {&UserCurrencyData::skinPassCurrency, ECurrencyType::SkinPassCurrency},
}};

}  // namespace

// ---- profile ----

engine::Task<> PlayerDataManager::ChangeEquippedIcon(int32_t iconIndex) {
  auto pin = PinForCoroutine();
  // The index is stored as given, with no range check. It is set before the save and announced
  // after it, so if the save throws, the field keeps the new index and no event goes out.
  _equippedIconIndex = iconIndex;
  co_await SaveProfileDataAsync();
  DispatchProfileChangedEvent(true, false, false);
}

// Keeps the same order as the icon change: field, awaited save, event. The three flags of the
// event are icon, frame and nickname in that order, so only the middle one is set here.
engine::Task<> PlayerDataManager::ChangeEquippedFrame(int32_t frameIndex) {
  auto pin = PinForCoroutine();
  _equippedFrameIndex = frameIndex;
  co_await SaveProfileDataAsync();
  DispatchProfileChangedEvent(false, true, false);
}

// The flags tell what changed, while the three New values are filled from the current fields
// whatever the flags say. A frame change therefore still carries the present icon and nickname.
ProfileChangedEventData PlayerDataManager::MakeProfileChangedEvent(bool iconChanged, bool frameChanged,
                                                                   bool nicknameChanged) const {
  ProfileChangedEventData message;
  message.IconChanged = iconChanged;
  message.FrameChanged = frameChanged;
  message.NicknameChanged = nicknameChanged;
  message.NewIconIndex = _equippedIconIndex;
  message.NewFrameIndex = _equippedFrameIndex;
  message.NewNickname = _userNickname;
  return message;
}

void PlayerDataManager::DispatchProfileChangedEvent(bool iconChanged, bool frameChanged, bool nicknameChanged) {
  // The message lives in a member that the next dispatch overwrites, so it holds the latest
  // profile change only.
  _profileChangedEventData = MakeProfileChangedEvent(iconChanged, frameChanged, nicknameChanged);
  Publish(_profileChangedEventData);
}

void PlayerDataManager::SetUserInfo(std::string nickname, std::string userID, int32_t nicknameChangeCount) {
  _userNickname = std::move(nickname);
  _userID = std::move(userID);
  // A negative count means the caller has none to give, and the stored one stays: with 3 stored,
  // -1 leaves 3 and 0 sets 0. The nickname and the ID are replaced in either case, and no profile
  // event is published here.
  if (nicknameChangeCount >= 0) _nicknameChangeCount = nicknameChangeCount;
}

// A set server flag answers at once. An unset one is not a final no, since the Ark's local record
// is then asked.
bool PlayerDataManager::HasUnReceivedArkReward() const {
  if (_serverHasUnReceivedArkReward) return true;
  // Without the server's flag the Ark's own record decides: the previous season's best stage, or
  // the best stage of a season that expired unclaimed.
  const ArkManager* ark = const_cast<PlayerDataManager*>(this)->Find<ArkManager>();
  // A missing Ark manager and a manager without a record fall together into one null, which counts
  // as no reward waiting.
  const ArkSaveDataType* record = ark != nullptr ? ark->SaveData() : nullptr;
  if (record == nullptr) return false;
  // A previous season whose best stage yields no rewards does not end the search; the check of the
  // latest season still follows.
  if (record->prevSeasonMaxClearedStage > 0 && !ark->GetStageRewardsUpTo(record->prevSeasonMaxClearedStage).empty())
    return true;
  // The best stage of the latest season counts only once that season is over. While it runs, or
  // when its start date is empty, the answer is false however far the player has got.
  if (record->maxClearedStage > 0 && !record->lastSeasonStartDate.empty() &&
      IsArkSeasonExpired(record->lastSeasonStartDate))
    return !ark->GetStageRewardsUpTo(record->maxClearedStage).empty();
  return false;
}

// Without a time service, or with a start date that does not parse, the season counts as still
// running, so no reward is reported on doubtful data.
bool PlayerDataManager::IsArkSeasonExpired(std::string_view seasonStartDate) const {
  auto* self = const_cast<PlayerDataManager*>(this);
  ServerTimeManager* time = self->Find<ServerTimeManager>();
  if (time == nullptr) return false;
  std::optional<engine::DateTime> start = engine::DateTime::TryParse(seasonStartDate);
  if (!start) return false;
  // The three days run from midnight of the start day, not from the hour of the start. A season
  // begun on Monday at 18:30 is over on Thursday at 00:00, 53.5 hours later, and that very tick
  // already counts as expired.
  return time->NowUnscaled().Ticks() >= start->Date().AddDays(3).Ticks();
}

// ---- read notices ----

void PlayerDataManager::LoadReadNoticeIds() {
  // The ids are stored as one comma-separated string. A key that was never written gives an empty
  // text, which ends as an empty set.
  const std::string text = engine::Prefs::Default().GetString(READ_NOTICE_IDS_KEY, "");
  // Cleared first, so that loading again replaces the set instead of merging into it.
  _readNoticeIds.clear();
  size_t start = 0;
  // The bound includes text.size() because a trailing comma puts start exactly there, where substr
  // is still valid and gives an empty piece. For "a,,b" start goes 0, 2, 3 and the pieces are "a",
  // an empty one and "b"; the last piece finds no comma and leaves the loop.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Empty pieces, from an empty text or doubled commas, never become ids.
    if (!piece.empty()) _readNoticeIds.insert(piece);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

// Writes the whole set again each time, in the form LoadReadNoticeIds splits. An id must hold no
// comma, or it would come back as two ids.
void PlayerDataManager::SaveReadNoticeIds() {
  std::string joined;
  for (const std::string& id : _readNoticeIds) {
    // The comma goes before each id but the first. Testing the joined text for this works because
    // LoadReadNoticeIds and MarkNoticeAsRead both keep empty ids out of the set.
    if (!joined.empty()) joined += ',';
    joined += id;
  }
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetString(READ_NOTICE_IDS_KEY, joined);
  prefs.Save();
}

void PlayerDataManager::MarkNoticeAsRead(const std::string& noticeId) {
  // The insert reports whether the id was new, so marking a notice a second time costs neither a
  // write nor a server request.
  if (noticeId.empty() || !_readNoticeIds.insert(noticeId).second) return;
  SaveReadNoticeIds();
  // Started after the id is in the set, so the check already counts this notice as read. It is not
  // awaited: the caller returns before the badge is settled.
  CheckUnreadNoticesAsync().Forget();
}

engine::Task<> PlayerDataManager::CheckUnreadNoticesAsync() {
  auto pin = PinForCoroutine();
  // MarkNoticeAsRead starts this coroutine without awaiting it, so a failure is caught and logged
  // here instead of being left to a caller.
  try {
    ServerManager* server = FindServerManager();
    if (server == nullptr) co_return;
    engine::Task<std::optional<ServerResponse<NoticeListResponse>>> request = server->GetNoticeListAsync();
    std::optional<ServerResponse<NoticeListResponse>> reply = co_await request;
    // Without a usable list the badge keeps its present state. An empty list is a valid answer: it
    // passes this check, finds nothing unread and turns the badge off.
    if (!reply || reply->hasError || !reply->data || !reply->data->notices) co_return;
    bool hasUnread = false;
    for (const NoticeData& notice : *reply->data->notices) {
      // One unread notice is enough to light the badge, so the walk stops at the first.
      if (!IsNoticeRead(notice._id)) {
        hasUnread = true;
        break;
      }
    }
    co_await UpdateNoticeRedDot(hasUnread);
  } catch (...) {
    RLog::LogError("[PlayerDataManager] 공지사항 확인 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// The settings' notice badge; while the red-dot tree has no "Setting.Notice" node yet, asked
// again each second of game time.
engine::Task<> PlayerDataManager::UpdateNoticeRedDot(bool hasUnread) {
  auto pin = PinForCoroutine();
  while (true) {
    // Looked up again on each round, as the manager may be gone after a wait. A missing manager
    // ends the wait, while one that is not initialized or lacks the node is asked again.
    RedDotManager* redDots = Find<RedDotManager>();
    if (redDots == nullptr) co_return;
    if (redDots->IsInitialized() && redDots->GetAllNodes().contains(NOTICE_RED_DOT_NODE)) {
      redDots->SetRedDotActive(NOTICE_RED_DOT_NODE, hasUnread);
      co_return;
    }
    co_await engine::Delay(1000);
  }
}

// ---- the wallet view ----

int32_t PlayerDataManager::Gold() {
  // The amount is read from the wallet on each call and no copy is kept here. Without a wallet the
  // answer is 0, which a caller cannot tell from an empty balance; Gem and Stamina behave alike.
  CurrencyManager* currency = GetCurrencyManager();
  return currency != nullptr ? currency->GetCurrency(ECurrencyType::Gold) : 0;
}
int32_t PlayerDataManager::Gem() {
  CurrencyManager* currency = GetCurrencyManager();
  return currency != nullptr ? currency->GetCurrency(ECurrencyType::Gem) : 0;
}
int32_t PlayerDataManager::Stamina() {
  CurrencyManager* currency = GetCurrencyManager();
  return currency != nullptr ? currency->GetCurrency(ECurrencyType::Stamina) : 0;
}
int32_t PlayerDataManager::MaxStamina() {
  CurrencyManager* currency = GetCurrencyManager();
  // Unlike the amounts, the maximum falls back to 30 while there is no wallet, not to 0.
  return currency != nullptr ? currency->MaxStamina() : 30;
}
bool PlayerDataManager::ModifyGold(int32_t amount) {
  CurrencyManager* currency = GetCurrencyManager();
  // The result is false both when there is no wallet and when the wallet itself returns false, so
  // a caller must check it before granting what was paid for.
  return currency != nullptr && currency->ModifyCurrency(ECurrencyType::Gold, amount, false, true, "ModifyGold");
}
bool PlayerDataManager::ModifyGem(int32_t amount) {
  CurrencyManager* currency = GetCurrencyManager();
  return currency != nullptr && currency->ModifyCurrency(ECurrencyType::Gem, amount, false, true, "ModifyGem");
}
// Takes the cost as a positive number and passes it on negated: 5 becomes a change of -5.
bool PlayerDataManager::ConsumeStamina(int32_t amount) {
  CurrencyManager* currency = GetCurrencyManager();
  return currency != nullptr && currency->ModifyCurrency(ECurrencyType::Stamina, -amount, false, true, "ConsumeStamina");
}
// Sets an absolute amount where ModifyGold applies a change. Without a wallet nothing happens, and
// the caller is not told.
void PlayerDataManager::SetGold(int32_t amount) {
  if (CurrencyManager* currency = GetCurrencyManager()) currency->SetCurrency(ECurrencyType::Gold, amount);
}
void PlayerDataManager::SetGem(int32_t amount) {
  if (CurrencyManager* currency = GetCurrencyManager()) currency->SetCurrency(ECurrencyType::Gem, amount);
}

int32_t PlayerDataManager::GetCurrentAttackPower() {
  DamageCalculationManager* damage = Find<DamageCalculationManager>();
  if (damage == nullptr) return 0;
  // In the default rounding mode 12.5 gives 12 and 13.5 gives 14.
  return static_cast<int32_t>(std::nearbyint(damage->BaseAttackPower()));  // halfway to even
}

// ---- the server's currency data ----

void PlayerDataManager::ApplyServerCurrencyData(const UserCurrencyData* data) {
  if (data == nullptr) {
    RLog::LogError("[PlayerDataManager] 서버 통화 데이터가 null - CurrencyManager 적용 스킵");
    return;
  }
  CurrencyManager* currency = GetCurrencyManager();
  if (currency == nullptr) {
    RLog::LogError("[PlayerDataManager] CurrencyManager를 찾을 수 없습니다.");
    return;
  }
  ServerManager* server = FindServerManager();
  // A missing server manager counts as an existing account, so the guard below stays active when
  // the account's age is unknown.
  const bool isNewAccount = server != nullptr && server->IsNewAccount();
  const std::string gamerId = server != nullptr ? server->CurrentGamerId() : std::string();
  // Gold, gem and stamina all at 0 for an existing account that has played is refused as a failed
  // load; a stamina of 5 alone lets the data through. The play count comes from the Player record,
  // so that row must be applied before Currency or a returning player would still count 0 here.
  // This return skips MarkServerDataApplied, and ApplyCurrencyRecordAsync then fetches again if
  // the wallet is still unconfirmed.
  if (data->gold == 0 && data->gem == 0 && data->stamina == 0 && !isNewAccount && _totalGamePlayCount >= 1) {
    const int32_t currentGold = currency->GetCurrency(ECurrencyType::Gold);
    const int32_t currentGem = currency->GetCurrency(ECurrencyType::Gem);
    const std::string message = "[CurrencyResetGuard] ApplyServerCurrencyData 핵심 재화 모두 0 - 적용 차단, gamerId=" +
                                gamerId + ", currentGold=" + std::to_string(currentGold) +
                                ", currentGem=" + std::to_string(currentGem);
    CurrencyChangeRingBuffer::AttachToCrashReport("AllZeroGuard", currentGold, data->gold, gamerId);
    RLog::LogError(message);
    RLog::LogException(std::logic_error(message));
    return;
  }
  struct Applied {
    ECurrencyType type;
    int32_t oldAmount;
    int32_t value;
  };
  // Collects the changes so that events go out only after the last amount is set. A listener to
  // the gold event that also reads gems then finds the new gems, not a half-applied wallet.
  std::vector<Applied> applied;
  applied.reserve(SERVER_CURRENCY_FIELDS.size());
  for (const ServerCurrencyField& pair : SERVER_CURRENCY_FIELDS) {
    const int32_t value = data->*pair.field;
    // Read before the write below, which replaces it; the event needs the difference between the
    // two.
    const int32_t old = currency->GetCurrency(pair.type);
    currency->SetCurrency(pair.type, value);
    applied.push_back({pair.type, old, value});
  }
  // The difference is taken in 64 bits because two int32 amounts of opposite sign can differ by
  // more than an int32 holds, and signed overflow is undefined. From 130 to 100 the change is -30.
  // Unchanged currencies are announced too, with a change of 0.
  for (const Applied& entry : applied)
    DispatchCurrencyChangedEvent(entry.type, static_cast<int32_t>(static_cast<int64_t>(entry.value) - entry.oldAmount));
  // Comes last, after the writes and events, since this flag is what the start-up load takes as
  // proof that the wallet holds real data.
  currency->MarkServerDataApplied();
}

// The new amount is read from the wallet at this moment, so the wallet must be written before the
// call. A change of 0 is valid: ApplyLoadedDataAsync uses it to announce the amounts as they
// stand.
void PlayerDataManager::DispatchCurrencyChangedEvent(ECurrencyType currencyType, int32_t changeAmount) {
  CurrencyManager* currency = GetCurrencyManager();
  if (currency == nullptr) return;
  _currencyChangedEventData.CurrencyType = currencyType;
  _currencyChangedEventData.NewAmount = currency->GetCurrency(currencyType);
  _currencyChangedEventData.ChangeAmount = changeAmount;
  Publish(_currencyChangedEventData);
}

// True means a usable answer came, not that the wallet took it: ApplyServerCurrencyData may still
// refuse the amounts. ApplyCurrencyRecordAsync therefore checks IsServerDataApplied as well before
// it ends its attempts.
engine::Task<bool> PlayerDataManager::LoadAndApplyServerCurrencyDataAsync() {
  auto pin = PinForCoroutine();
  try {
    ServerManager* server = FindServerManager();
    if (server == nullptr) {
      RLog::LogError("[PlayerDataManager] ServerManager를 찾을 수 없습니다.");
      co_return false;
    }
    // Whether the wallet held the player's records when this request left: if they reach it while
    // the request is out (the start-up load), the wallet holds the same stored amounts plus what
    // happened since (the time away's stamina), which this older answer must not take back.
    const CurrencyManager* before = GetCurrencyManager();
    const bool appliedBefore = before != nullptr && before->IsServerDataApplied();
    engine::Task<std::optional<ServerResponse<GameDataLoadResponse>>> request = server->LoadSingleGameDataAsync();
    std::optional<ServerResponse<GameDataLoadResponse>> reply = co_await request;
    if (!reply || reply->hasError || !reply->data || !reply->data->data) co_return false;
    // Only the step from unapplied to applied during the request drops the answer. With 10 stamina
    // stored and 5 recovered since, the wallet holds 15, and the older answer would set it back to
    // 10. A wallet applied before the request left takes the answer as usual.
    if (const CurrencyManager* currency = GetCurrencyManager();
        !appliedBefore && currency != nullptr && currency->IsServerDataApplied())
      co_return true;
    ApplyServerCurrencyData(&*reply->data->data);
    co_return true;
  } catch (...) {
    RLog::LogError("[PlayerDataManager] 서버 통화 데이터 로드 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  // Reached only after an exception, which thus becomes an ordinary false and lets a retrying
  // caller go on.
  co_return false;
}

// Must run after ApplyServerCurrencyData: the data built from the record carries 0 for the ninja,
// thor and air man kits, and these amounts put the real ones back. A record gives them either
// through its list or through its older single fields, never through both.
void PlayerDataManager::ApplyAdditionalCurrenciesFromSaveData(CurrencyManager* currencyManager,
                                                             const CurrencySaveDataType* saveData) {
  if (currencyManager == nullptr || saveData == nullptr) return;
  if (!saveData->additionalCurrencies.empty()) {
    std::vector<std::pair<ECurrencyType, int32_t>> amounts;  // insertion order, later entries replace
    for (const CurrencyEntrySaveData& entry : saveData->additionalCurrencies) {
      const auto type = static_cast<ECurrencyType>(entry.currencyType);
      // The type is stored as a plain number, so one this enum does not define is skipped, as are
      // None and the Ark currencies. Experience is skipped too: this manager holds it itself, from
      // the Player record.
      if (!engine::EnumIsDefined(type) || type == ECurrencyType::None || type == ECurrencyType::EXP ||
          CurrencyManager::IsArkCurrency(type))
        continue;
      // A negative stored amount counts as 0, so -4 empties the currency instead of putting it in
      // debt.
      const int32_t amount = entry.amount < 0 ? 0 : entry.amount;
      auto it = std::find_if(amounts.begin(), amounts.end(), [type](const auto& p) { return p.first == type; });
      if (it != amounts.end()) {
        // Gold 5, Gem 3, Gold 8 ends as Gold 8, Gem 3: the later amount wins but keeps the first
        // one's place, and each currency is set and announced at most once.
        it->second = amount;
      } else {
        amounts.emplace_back(type, amount);
      }
    }
    for (const auto& [type, amount] : amounts) {
      const int32_t old = currencyManager->GetCurrency(type);
      // An amount the wallet already holds causes neither a write nor an event.
      if (amount == old) continue;
      currencyManager->SetCurrency(type, amount);
      DispatchCurrencyChangedEvent(type, amount - old);
    }
    // A list with entries settles the matter even if every one was skipped; the older fields are
    // not consulted then.
    return;
  }
  ApplyLegacyCurrencyFieldIfNeeded(currencyManager, ECurrencyType::NinjaKit, saveData->ninjaKit);
  ApplyLegacyCurrencyFieldIfNeeded(currencyManager, ECurrencyType::ThorKit, saveData->thorKit);
  ApplyLegacyCurrencyFieldIfNeeded(currencyManager, ECurrencyType::AirManKit, saveData->airManKit);
}

// Treats one older field as the list's entries are treated: negative becomes 0, and an equal
// amount is left alone. A stored 0 is still applied, so a wallet holding 7 goes to 0 with a change
// of -7.
void PlayerDataManager::ApplyLegacyCurrencyFieldIfNeeded(CurrencyManager* currencyManager, ECurrencyType currencyType,
                                                         int32_t amount) {
  if (currencyManager == nullptr) return;
  const int32_t value = amount < 0 ? 0 : amount;
  const int32_t old = currencyManager->GetCurrency(currencyType);
  if (value == old) return;
  currencyManager->SetCurrency(currencyType, value);
  DispatchCurrencyChangedEvent(currencyType, value - old);
}

// Turns the stored list into counts by rank and option, for ApplyHeroRecordAsync to hand on. A
// null list gives an empty map, and when a rank and option pair occurs twice, the later count
// replaces the earlier one.
std::map<PlayerDataManager::HeroOptionKey, int32_t> PlayerDataManager::ConvertSaveDataToHeroUpgradeOptions(
    const std::vector<HeroUpgradeOptionSaveData>* options) {
  std::map<HeroOptionKey, int32_t> counts;
  if (options == nullptr) return counts;
  for (const HeroUpgradeOptionSaveData& option : *options)
    counts[{option.rankID, option.optionIndex}] = option.upgradeCount;
  return counts;
}

// Gives the stored record the shape of a server answer, so that both go through
// ApplyServerCurrencyData and its guard. The three kits zeroed at the end are incomplete until
// ApplyAdditionalCurrenciesFromSaveData has run.
UserCurrencyData PlayerDataManager::BuildUserCurrencyData(const CurrencySaveDataType& s) {
  UserCurrencyData d;
  // Assigns only the StoredCurrencyCounts part of the result, which copies all the shared counts
  // at once. A count added to that type is copied here without further work, but
  // ApplyServerCurrencyData sets it only if SERVER_CURRENCY_FIELDS has a row for it.
  static_cast<StoredCurrencyCounts&>(d) = s;
  // Copied by hand because the two types name this count differently.
  d.luckyEntrance = s.luckyDungeonEntrance;
  // The record's older single kit fields stay out: its extra currencies carry those kits, and the
  // single fields count only for a record without them (ApplyAdditionalCurrenciesFromSaveData).
  d.ninjaKit = 0;
  d.thorKit = 0;
  d.airManKit = 0;
  return d;
}

}  // namespace game
