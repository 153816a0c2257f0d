// The pass manager's reward lookups, claims and track unlocks.
#include <climits>
#include <cstdlib>

#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ArkPassLink.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"

namespace game {

namespace {

// Callers write through the returned pointer, so it must lead into the stored entry and not into a
// copy. A track outside 0 to 2 gives null, which is why they test the pointer before setting it.
bool* PassTrackFlag(BattlePassLevelRewardSaveData& entry, int32_t track) {
  switch (track) {
    case 0: return &entry.isFirstRewardClaimed;
    case 1: return &entry.isSecondRewardClaimed;
    case 2: return &entry.isThirdRewardClaimed;
    default: return nullptr;
  }
}

// Null means that nothing was ever recorded for the level, which the callers read as "no track
// claimed yet".
const BattlePassLevelRewardSaveData* FindPassLevelEntry(const BattlePassProgressSaveData& record, int32_t level) {
  for (const BattlePassLevelRewardSaveData& entry : record.levelRewards) {
    if (entry.level == level) return &entry;
  }
  return nullptr;
}

// Only tracks 1 and 2 have a lock. Track 0, and with it any other number, counts as open, so this
// is no range check.
bool PassTrackOpen(const BattlePassProgressSaveData& record, int32_t track) {
  if (track == 1) return record.isSecondTrackUnlocked;
  if (track == 2) return record.isThirdTrackUnlocked;
  return true;
}

// The currency travels as its enum name and is turned back by GetCurrencyType when it is granted,
// so that modules and currencies can share the one Id field.
BattlePassManager::BattlePassRewardDef PassCurrencyDef(ECurrencyType type, int32_t amount) {
  return {BattlePassManager::ERewardType::Currency, engine::EnumToString(type), amount};
}

bool IsArkGachaKey(ECurrencyType type) {
  return type == ECurrencyType::ArkRareGachaKey || type == ECurrencyType::ArkEpicGachaKey;
}

}  // namespace

// Call this after the claim flags are set: a reward that was just granted but not yet marked would
// still count as claimable and hold the message back.
void BattlePassManager::PublishClaimedIfNothingLeft() const {
  if (HasAnyClaimableReward()) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(BattlePassRewardClaimedMessage::Instance());
}

// ---- claimability ----

bool BattlePassManager::CanClaimRewardForExpired(const BattlePassProgressSaveData& record, int32_t level, int32_t track) {
  // With a record at level 5, level 6 is refused whatever its flags say. The season end is
  // deliberately not looked at here; CanClaimReward adds that test for running passes.
  if (record.currentLevel < level || !PassTrackOpen(record, track)) return false;
  const BattlePassLevelRewardSaveData* entry = FindPassLevelEntry(record, level);
  // Entries are created on demand, so a reached level without one has all of its open tracks still
  // to claim.
  if (entry == nullptr) return true;
  switch (track) {
    case 0: return !entry->isFirstRewardClaimed;
    case 1: return !entry->isSecondRewardClaimed;
    case 2: return !entry->isThirdRewardClaimed;
    default: return true;
  }
}

bool BattlePassManager::CanClaimReward(std::string_view passTypeId, int32_t level, int32_t track) const {
  const Record record = FindRecord(passTypeId);
  return record && !IsBattlePassExpired(*record) && CanClaimRewardForExpired(*record, level, track);
}

// The reference points into record.levelRewards, and adding an entry for another level may move
// the list's contents. Use it at once and fetch it again for the next level, as the claim code
// does.
BattlePassLevelRewardSaveData& BattlePassManager::GetOrCreateLevelReward(BattlePassProgressSaveData& record, int32_t level) {
  for (BattlePassLevelRewardSaveData& entry : record.levelRewards) {
    if (entry.level == level) return entry;
  }
  BattlePassLevelRewardSaveData created;
  created.level = level;
  record.levelRewards.push_back(created);
  return record.levelRewards.back();
}

// ---- reward lookup ----

std::optional<BattlePassManager::RewardList> BattlePassManager::GetLevelReward(std::string_view passTypeId, int32_t level,
                                                                               int32_t track) {
  RewardList out;
  // An amount below 1 is dropped, so a table cell of 0 means "no reward on this track" and can end
  // in an empty result.
  const auto currency = [&](ECurrencyType type, int32_t amount) {
    if (amount >= 1) out.push_back(PassCurrencyDef(type, amount));
  };
  // Generic over the row type, since the daily, horde, skin and minion tables share these column
  // names. It stops at the first row of the level, so a second row with the same level adds
  // nothing.
  const auto totalsRow = [&](const auto* rows) {
    if (rows == nullptr) return;
    for (const auto& row : *rows) {
      if (!row || row->level != level) continue;
      if (track == 0) currency(row->firstRewardType, row->firstRewardValue);
      if (track == 1) currency(row->secondRewardType, row->secondRewardValue);
      if (track == 2) currency(row->thirdRewardType, row->thirdRewardValue);
      return;
    }
  };
  // The level pass is looked up by internalLevel instead of level. Its second track may pay
  // several currencies at once, and it has nothing on track 2.
  if (passTypeId == passes::LEVEL) {
    if (const auto* rows = GetLevelRows()) {
      for (const auto& row : *rows) {
        if (!row || row->internalLevel != level) continue;
        if (track == 0) currency(row->firstRewardType, row->firstRewardValue);
        if (track == 1) {
          // Types and values are parallel lists. Pairing stops at the shorter one, so three types
          // with two values give two rewards and no read past the end.
          const size_t count = std::min(row->secondRewardType.size(), row->secondRewardValue.size());
          for (size_t i = 0; i < count; ++i) currency(row->secondRewardType[i], row->secondRewardValue[i]);
        }
        break;
      }
    }
  } else if (passTypeId == passes::ARK) {
    if (const auto* rows = GetArkRows()) {
      for (const auto& row : *rows) {
        if (!row || row->level != level) continue;
        // A module id of 1 or more wins over the currency columns, and the value then becomes the
        // module count, at least 1. Module 7 with value 0 pays one module 7; module 0 with value
        // 50 pays 50 of the currency.
        const auto slot = [&](int32_t moduleId, ECurrencyType type, int32_t value) {
          if (moduleId >= 1) {
            out.push_back({ERewardType::Module, std::to_string(moduleId), std::max(1, value)});
          } else {
            currency(type, value);
          }
        };
        if (track == 0) currency(row->firstRewardType, row->firstRewardValue);
        if (track == 1) slot(row->secondSlotModuleId, row->secondRewardType, row->secondRewardValue);
        if (track == 2) slot(row->thirdSlotModuleId, row->thirdRewardType, row->thirdRewardValue);
        break;
      }
    }
  } else if (passTypeId == passes::HORDE) {
    totalsRow(GetHordeRows());
  } else if (passTypeId == passes::SKIN) {
    totalsRow(GetSkinRows());
  } else if (passTypeId == passes::MINION) {
    totalsRow(GetMinionPassData(passTypeId));
  } else {
    // Every other id is looked up in the cache by its own name. find is used so that an unknown id
    // does not leave an empty table behind in the cache.
    const auto it = _battlePassDataCache.find(std::string(passTypeId));
    if (it != _battlePassDataCache.end()) totalsRow(&it->second);
  }
  // An empty list is never returned: nothing to pay is always nullopt, and GrantLevelReward relies
  // on that to tell a level without a reward from a refused grant.
  if (out.empty()) return std::nullopt;
  return out;
}

// ---- granting ----

bool BattlePassManager::IsArkCurrency(ECurrencyType type) {
  // This is a range test on the enum's numbers, so it depends on the Ark currencies lying together
  // between ArkGem and ArkEpicGachaKey. A currency numbered outside that range would be paid
  // through the wallet.
  const int32_t code = static_cast<int32_t>(type);
  return code >= static_cast<int32_t>(ECurrencyType::ArkGem) && code <= static_cast<int32_t>(ECurrencyType::ArkEpicGachaKey);
}

// Ark currencies go to the Ark link when there is one and then count as paid. Without the link
// they fall through to the wallet like any other currency. saveImmediately reaches only the
// wallet.
bool BattlePassManager::ModifyCurrencyWithArk(ArkPassLink* ark, CurrencyManager* wallet, ECurrencyType type, int32_t amount,
                                              bool saveImmediately) {
  if (ark != nullptr && IsArkCurrency(type)) {
    ark->AddCurrency(type, amount);
    return true;
  }
  if (wallet == nullptr) return false;
  return wallet->ModifyCurrency(type, amount, false, saveImmediately, "ModifyCurrencyWithArk");
}

bool BattlePassManager::GrantModuleRewardToResult(ArkPassLink* ark, int32_t moduleId, int32_t count,
                                                  BattlePassRewardClaimResult& result) {
  if (ark == nullptr) return false;
  for (int32_t i = 0; i < std::max(1, count); ++i) {
    if (!ark->AddModule(moduleId)) return false;
  }
  // The module is listed once, whatever the count. When there is no data for it the list stays as
  // it was, yet the grant still reports success.
  if (auto module = ark->GetModuleData(moduleId)) result.GrantedModules.push_back(std::move(module));
  return true;
}

// Grants one level and track into `result`; the claim flag is set once something was granted or
// the level has no reward on the track. `keys` gathers the Ark gacha keys for one later grant.
namespace {
// Lives for one GrantLevelReward call. Both pointers are borrowed and may be null, and the keys
// are those of a single level and track, unlike BatchKeys, which spans a whole batch.
struct PassGrantContext {
  CurrencyManager* wallet = nullptr;
  ArkPassLink* ark = nullptr;
  std::map<ECurrencyType, int32_t> keys;
};

// Tracks are logged counting from 1, so track 0 appears as "Track1".
void LogRefusedClaim(const std::string& passTypeId, int32_t level, int32_t track) {
  RLog::LogError("[BattlePassManager] 보상 지급에 실패해 수령하지 않았습니다: " + passTypeId + " Lv" + std::to_string(level) +
                 " Track" + std::to_string(track + 1));
}
}  // namespace

bool BattlePassManager::GrantGachaKeys(const std::map<ECurrencyType, int32_t>& keys, BattlePassRewardClaimResult& result,
                                       bool saveImmediately, const char* callerTag) {
  // False for an empty map lets a batch without keys take its refusal branch, where keyOnlyLevels
  // is empty too and nothing is logged.
  if (keys.empty()) return false;
  if (ArkPassLink* ark = ArkPassLink::Current()) {
    // The link decides how much of each key is kept. Only the kept amounts are added and shown,
    // and the exchange itself is reported through WasGachaKeyExchanged. The result is true even if
    // nothing is kept, so the levels behind the keys count as claimed.
    auto [keep, exchanged] = ark->SubstituteGachaKeyRewards(keys);
    ark->AddCurrenciesDirect(keep);
    for (const auto& [type, amount] : keep) result.AddCurrency(type, amount);
    if (exchanged) result.WasGachaKeyExchanged = true;
    return true;
  }
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return false;
  bool any = false;
  // Only the key types the wallet accepted enter the result, so the popup shows what was really
  // paid.
  for (const auto& [type, amount] : keys) {
    if (wallet->ModifyCurrency(type, amount, false, saveImmediately, callerTag)) {
      result.AddCurrency(type, amount);
      any = true;
    }
  }
  return any;
}

// Returns true once the claim flag is set. False means either that nothing was granted or, in a
// batch, that the level waits in keyOnlyLevels for the common key grant, so a caller must not take
// false as a refusal there.
bool BattlePassManager::GrantLevelReward(std::string_view passTypeId, BattlePassProgressSaveData& record, int32_t level,
                                         int32_t track, bool saveImmediately, BattlePassRewardClaimResult& result,
                                         bool& hadDefinitions, bool& moduleGranted, BatchKeys* batch) {
  PassGrantContext context;
  context.wallet = FindManagerQuietly<CurrencyManager>();
  context.ark = ArkPassLink::Current();
  const std::optional<RewardList> definitions = GetLevelReward(passTypeId, level, track);
  hadDefinitions = definitions.has_value();
  // Without definitions this starts true, skips the granting and goes straight to the flag.
  // Otherwise a level with no reward would stay claimable forever.
  bool granted = !hadDefinitions;
  if (definitions) {
    for (const BattlePassRewardDef& definition : *definitions) {
      if (definition.Type == ERewardType::Module) {
        // Reverses the to_string with which GetLevelReward stored the module id.
        const int32_t moduleId = std::atoi(definition.Id.c_str());
        if (GrantModuleRewardToResult(context.ark, moduleId, static_cast<int32_t>(definition.Amount), result)) {
          granted = true;
          moduleGranted = true;
        }
        continue;
      }
      const ECurrencyType type = definition.GetCurrencyType();
      // Amounts are 64-bit in the definition but 32-bit in the wallet. Clamping turns
      // 3,000,000,000 into 2,147,483,647, where a plain cast could become negative.
      const int32_t amount = static_cast<int32_t>(std::min<int64_t>(definition.Amount, INT32_MAX));
      if (amount < 1 || type == ECurrencyType::None) continue;
      // Keys are only gathered here and leave `granted` untouched, because their grant comes later
      // and may still fail.
      if (IsArkGachaKey(type)) {
        engine::AddSaturated(context.keys[type], amount);
        continue;
      }
      // When this succeeds it has filled the result lists itself, so there is no AddCurrency for
      // it; adding one would show the reward twice. When it returns false the currency is paid in
      // the ordinary way below.
      if (context.wallet != nullptr &&
          context.wallet->TryProcessRandomRewardForDisplay(type, amount, &result.CurrencyRewards, &result.GeneratedChips,
                                                           &result.GeneratedEquipments)) {
        granted = true;
        continue;
      }
      // A batch grants straight through the wallet (which hands Ark currencies on itself) and
      // saves the currencies once at its end; a single claim routes by Ark and saves as asked.
      const bool paid = batch != nullptr
                            ? context.wallet != nullptr &&
                                  context.wallet->ModifyCurrency(type, amount, false, false, "ClaimAllRewardsInBatch")
                            : ModifyCurrencyWithArk(context.ark, context.wallet, type, amount, saveImmediately);
      if (paid) {
        result.AddCurrency(type, amount);
        granted = true;
      }
    }
  }
  if (!context.keys.empty()) {
    if (batch != nullptr) {
      // The batch grants its keys together at its end; a level with nothing else granted waits
      // for that grant before it counts as claimed.
      for (const auto& [type, amount] : context.keys) engine::AddSaturated(batch->keys[type], amount);
      // A level that also paid a module or currency is marked now and its keys simply follow. Only
      // a level that rests on its keys alone is put off.
      if (!granted) {
        batch->keyOnlyLevels.emplace_back(level, track);
        return false;
      }
    } else if (GrantGachaKeys(context.keys, result, saveImmediately, "ClaimBattlePassReward")) {
      granted = true;
    }
  }
  if (!granted) return false;
  // The entry is created only at this point, so a refused claim leaves no trace in the record.
  if (bool* flag = PassTrackFlag(GetOrCreateLevelReward(record, level), track)) *flag = true;
  return true;
}

std::optional<BattlePassRewardClaimResult> BattlePassManager::ClaimBattlePassReward(std::string_view passTypeId, int32_t level,
                                                                                    int32_t track, bool saveImmediately) {
  // CanClaimReward is true only for an existing record, which is what allows the dereference
  // further down without another null test.
  if (!IsReady() || !CanClaimReward(passTypeId, level, track)) return std::nullopt;
  const Record record = FindRecord(passTypeId);
  // The events take a std::string, and an own copy stays valid whatever their handlers do to the
  // caller's text.
  const std::string id(passTypeId);
  BattlePassRewardClaimResult result;
  bool hadDefinitions = false;
  bool moduleGranted = false;
  if (!GrantLevelReward(id, *record, level, track, saveImmediately, result, hadDefinitions, moduleGranted)) {
    LogRefusedClaim(id, level, track);
    return std::nullopt;
  }
  // Raised after the flag is set, so handlers that query the pass already see the reward as
  // claimed.
  OnRewardClaimed.Invoke(id, level, track);
  PublishClaimedIfNothingLeft();
  // With saveImmediately false, a real reward changes the record in memory only, until something
  // next saves. A level without a reward is saved in either case.
  if (saveImmediately || !hadDefinitions) StartSave();
  if (hadDefinitions) RecheckMinionPassRedDot(id);
  // Started without waiting, and only for claims that save at once. The claim's result is returned
  // whether or not a new season follows.
  if (saveImmediately) CheckAndResetIfFullyClaimedAsync(id).Forget();
  // A module the Ark mode has no data for still counts as granted, though the popup shows nothing.
  if (!result.HasRewards() && !moduleGranted) return std::nullopt;
  return result;
}

// Gathers everything claimable into one result and puts off key grants, saves, badge updates and
// the reset check to the end, so each happens once per batch. As with a single claim, nullopt can
// also mean that levels without rewards were marked and there is nothing to show.
std::optional<BattlePassRewardClaimResult> BattlePassManager::ClaimAllRewardsInBatch(std::string_view passTypeId) {
  if (!IsReady() || passTypeId.empty()) return std::nullopt;
  const Record record = FindRecord(passTypeId);
  if (!record || IsBattlePassExpired(*record)) return std::nullopt;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError("[BattlePassManager] CurrencyManager를 찾을 수 없습니다.");
    return std::nullopt;
  }
  const std::string id(passTypeId);
  BattlePassRewardClaimResult result;
  BatchKeys keys;
  int32_t claimed = 0;
  bool moduleGranted = false;
  // A stored level past the table's last has no rewards to claim there.
  const int32_t lastLevel = std::min(record->currentLevel, GetMaxLevel(passTypeId));
  for (int32_t level = 1; level <= lastLevel; ++level) {
    for (int32_t track = 0; track <= 2; ++track) {
      // Skips locked tracks and rewards already taken, so running the batch again pays nothing
      // twice.
      if (!CanClaimReward(id, level, track)) continue;
      bool hadDefinitions = false;
      // Levels that wait for their keys also leave here; they are counted and announced after the
      // common grant.
      if (!GrantLevelReward(id, *record, level, track, false, result, hadDefinitions, moduleGranted, &keys)) continue;
      ++claimed;
      // Levels without a reward are marked silently in a batch, whereas a single claim raises the
      // event for them too.
      if (hadDefinitions) OnRewardClaimed.Invoke(id, level, track);
    }
  }
  // If levels 3 and 4 each pay only two rare keys, the batch makes one grant of four, and both
  // levels are marked after it succeeds. If it fails, both stay claimable and are logged.
  if (GrantGachaKeys(keys.keys, result, false, "ClaimAllRewardsInBatch")) {
    for (const auto& [level, track] : keys.keyOnlyLevels) {
      if (bool* flag = PassTrackFlag(GetOrCreateLevelReward(*record, level), track)) *flag = true;
      ++claimed;
      OnRewardClaimed.Invoke(id, level, track);
    }
  } else {
    for (const auto& [level, track] : keys.keyOnlyLevels) LogRefusedClaim(id, level, track);
  }
  if (claimed > 0) {
    // The level grants were made with saving turned off, so this is the save that stores the
    // currencies of the whole batch.
    wallet->SaveCurrencyDataAsync().Forget();
    StartSave();
    PublishClaimedIfNothingLeft();
    RecheckMinionPassRedDot(id);
    CheckAndResetIfFullyClaimedAsync(id).Forget();
  }
  if (!result.HasRewards() && !moduleGranted) return std::nullopt;
  return result;
}

// ---- queries ----

int32_t BattlePassManager::GetAvailableRewardLevel(std::string_view passTypeId) const {
  const Record record = FindRecord(passTypeId);
  // -1 stands for "no running season", which differs from 0, the result for a record that has not
  // reached level 1.
  if (!record || IsBattlePassExpired(*record)) return -1;
  for (int32_t level = 1; level <= record->currentLevel; ++level) {
    const BattlePassLevelRewardSaveData* entry = FindPassLevelEntry(*record, level);
    if (entry == nullptr || !entry->isFirstRewardClaimed || (record->isSecondTrackUnlocked && !entry->isSecondRewardClaimed) ||
        (record->isThirdTrackUnlocked && !entry->isThirdRewardClaimed))
      return level;
  }
  // With nothing left to claim the current level is returned. At level 5 the result is 5 both when
  // only level 5 is open and when all is claimed, so use CanClaimReward to tell them apart.
  return record->currentLevel;
}

bool BattlePassManager::HasAnyClaimableReward() const {
  for (const auto& [key, record] : _activeBattlePasses) {
    // The Ark pass is left out by the key it is stored under, not by the name inside the record,
    // which may be an older one.
    if (!record || key == passes::ARK || IsBattlePassExpired(*record)) continue;
    for (int32_t level = 1; level <= record->currentLevel; ++level) {
      for (int32_t track = 0; track <= 2; ++track) {
        // Only the record's flags are read, not the tables, so a reached level without a reward
        // counts as claimable until a claim marks it.
        if (PassTrackOpen(*record, track) && CanClaimRewardForExpired(*record, level, track)) return true;
      }
    }
  }
  return false;
}

bool BattlePassManager::IsBattlePassFullyClaimed(std::string_view passTypeId) {
  const auto& eligible = InstantResetEligiblePassIds();
  if (std::find(eligible.begin(), eligible.end(), passTypeId) == eligible.end()) return false;
  const Record record = FindRecord(passTypeId);
  // Both paid tracks must be open: with one still locked, its rewards could not have been claimed
  // and the pass is not complete.
  if (!record || IsBattlePassExpired(*record) || !record->isSecondTrackUnlocked || !record->isThirdTrackUnlocked) return false;
  const int32_t maxLevel = GetMaxLevel(passTypeId);
  // A table of at most one level never counts as complete, which keeps a pass without a usable
  // table from being reset at once.
  if (maxLevel <= 1 || record->currentLevel < maxLevel) return false;
  for (int32_t level = 1; level <= maxLevel; ++level) {
    const BattlePassLevelRewardSaveData* entry = FindPassLevelEntry(*record, level);
    // Levels without a reward need their flags as well; the claims set these, which is why they
    // mark such levels instead of skipping them.
    if (entry == nullptr || !entry->isFirstRewardClaimed || !entry->isSecondRewardClaimed || !entry->isThirdRewardClaimed)
      return false;
  }
  return true;
}

// ---- track unlocks ----

bool BattlePassManager::UnlockBattlePassTrack(std::string_view passTypeId, int32_t track, int32_t gemCost) {
  if (!IsReady()) return false;
  const Record record = FindRecord(passTypeId);
  if (!record) return false;
  // Tested before any payment, so a repeated unlock reports success and charges nothing.
  if ((track == 1 && record->isSecondTrackUnlocked) || (track == 2 && record->isThirdTrackUnlocked)) return true;
  if (gemCost > 0) {
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    if (wallet == nullptr || !wallet->CanAfford(ECurrencyType::Gem, gemCost, true)) return false;
    // The charge comes before the flags: if the wallet refuses, the track stays locked. A cost of
    // 500 is booked as -500.
    if (!wallet->ModifyCurrency(ECurrencyType::Gem, -gemCost, false, true, "UnlockBattlePassTrack")) return false;
  }
  if (track == 1) record->isSecondTrackUnlocked = true;
  if (track == 2) record->isThirdTrackUnlocked = true;
  StartSave();
  // Logged for gem payments only; an unlock with cost 0 comes from a purchase and is not a gem
  // unlock.
  if (passTypeId == passes::ARK && gemCost > 0) {
    AnalyticsEventLogger::LogEvent(AnalyticsEventParams(ARK_PASS_GEM_UNLOCK_EVENT)
                                       .WithAirbridgeAction("GemPurchase")
                                       .WithParameter("track_index", track)
                                       .WithParameter("gem_cost", gemCost));
  }
  // Sent for both ways of paying, and after the flag is set, so the Ark side finds the track open
  // if it asks.
  if (passTypeId == passes::ARK && track == ARK_PASS_PAID_IAP_TRACK_INDEX) {
    if (ArkPassLink* ark = ArkPassLink::Current()) ark->NotifyPaidArkPassUnlocked();
  }
  return true;
}

// Covers the second and third tracks, the only ones with module slots. The set lists a module once
// even if several levels pay it, and ids below 1 mean that the slot pays a currency.
std::set<int32_t> BattlePassManager::GetArkPassPaidRewardModuleIds() {
  std::set<int32_t> ids;
  if (const auto* rows = GetArkRows()) {
    for (const auto& row : *rows) {
      if (!row) continue;
      if (row->secondSlotModuleId >= 1) ids.insert(row->secondSlotModuleId);
      if (row->thirdSlotModuleId >= 1) ids.insert(row->thirdSlotModuleId);
    }
  }
  return ids;
}

}  // namespace game
