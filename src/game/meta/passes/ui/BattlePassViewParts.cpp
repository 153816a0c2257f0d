/*
 * Runs the season countdown, claims and buys tracks, and draws the header, gauges, buttons and
 * level rows that pass panels and screens share. Drawing goes one way: a caller fetches the
 * progress record from the pass manager and hands it to the draw helpers, which skip elements that
 * are not bound. The countdown calls back through its hooks, first the tick, then the
 * remaining-time check, and a shared flag keeps its loop and a direct expiry request from handling
 * the same end twice. A purchase first turns pass and track into a list index, then into a store
 * product. Rows are torn down before they are built again, because the row list is the only record
 * of what has to be destroyed.
 */
#include "game/meta/passes/ui/BattlePassViewParts.h"

#include <algorithm>
#include <exception>

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "engine/assets/AssetDatabase.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ui/BattlePassItemComponent.h"
#include "game/meta/passes/ui/BattlePassKindTables.h"
#include "game/meta/passes/ui/BattlePassRewardPopup.h"
#include "game/meta/shops/IAPManager.h"
#include "game/modes/race_tower/RaceTowerTableText.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"

namespace game {

namespace {

// A screen may leave out a label, so an unbound one is skipped and callers need no checks of their
// own.
void SetPassLabel(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* label = text.Get()) label->SetText(value);
}

// The value is set without notifying, so drawing a gauge does not fire the slider's change
// listeners. The clamp lets callers pass raw ratios: 130 XP over a span of 100 gives 1.3 and draws
// as full.
void SetPassSlider(const engine::Ref<engine::Slider>& slider, float value) {
  if (engine::Slider* bar = slider.Get()) bar->SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace

// ---- the countdown ----

void BattlePassCountdown::Start(engine::Component& owner, Hooks hooks) {
  // Ending the previous loop first keeps it to one loop at a time; otherwise two would tick the
  // same label and the older source could no longer be cancelled from here.
  Stop();
  _source = std::make_shared<engine::CancellationTokenSource>();
  // Owner, hooks and token are taken by value, so they live in the coroutine for as long as the
  // loop does. Only the countdown itself goes in as a raw pointer, which is why the loop checks
  // the owner before using it.
  LoopAsync(engine::Ref<engine::Component>(&owner), std::move(hooks), _source->Token(), this).Forget();
}

// Can be called repeatedly: without a source there is nothing to cancel. It ends the loop only; an
// expiry handling already under way runs on.
void BattlePassCountdown::Stop() {
  if (!_source) return;
  _source->Cancel();
  _source->Dispose();
  _source.reset();
}

// One expiry handling at a time: a season panel's handling shows the panel again, whose new loop
// meets the same ended season at once; started again meanwhile it would call itself without end.
void BattlePassCountdown::RunExpiry(engine::Component& owner, std::function<engine::Task<>()> expire) {
  // The flag is shared with the loop, so a request made while the loop awaits its own handling is
  // dropped, not queued.
  if (*_expiring || !expire) return;
  *_expiring = true;
  // The lambda captures nothing and takes all it needs as parameters. A coroutine copies its
  // parameters into its own frame, whereas captures would belong to the local lambda object, which
  // is gone once this method returns while the handler may still be waiting.
  auto run = [](engine::Ref<engine::Component> alive, std::function<engine::Task<>()> handler,
                std::shared_ptr<bool> flag) -> engine::Task<> {
    std::exception_ptr failure;
    try {
      if (alive.Get() != nullptr) co_await handler();
    } catch (...) {
      // The failure is kept so that the flag is cleared on both paths before it is thrown on; a
      // flag left set would block later expiry handling for this countdown.
      failure = std::current_exception();
    }
    *flag = false;
    if (failure) std::rethrow_exception(failure);
  };
  run(engine::Ref<engine::Component>(&owner), std::move(expire), _expiring).Forget();
}

engine::Task<> BattlePassCountdown::LoopAsync(engine::Ref<engine::Component> owner, Hooks hooks,
                                              engine::CancellationToken token, BattlePassCountdown* self) {
  try {
    // Both conditions are tested again after each wait, so a loop whose owner was destroyed
    // meanwhile ends before it touches the hooks or the countdown.
    while (!token.IsCancellationRequested() && owner.Get() != nullptr) {
      // The tick comes before the check, so the label is drawn once more with the time used up
      // before the expiry handling starts.
      if (hooks.tick) hooks.tick();
      if (hooks.remaining && hooks.remaining() < 1) {
        // The loop ends with the expiry handling, which it awaits itself (unless one already
        // runs), so a failure of that handling ends the loop with the loop's own log line.
        // `self` belongs to the owner, which is still alive here; it is not touched after the wait.
        if (self->_source && self->_source->Token() == token) self->_source.reset();
        // A local share of the flag lets it be cleared after the wait without going through the
        // countdown, which may have been destroyed by then.
        const std::shared_ptr<bool> expiring = self->_expiring;
        if (*expiring || !hooks.expire) co_return;
        *expiring = true;
        std::exception_ptr failure;
        try {
          co_await hooks.expire();
        } catch (...) {
          failure = std::current_exception();
        }
        *expiring = false;
        // Thrown on inside the outer try, so a standard exception is logged below and a
        // cancellation stays silent.
        if (failure) std::rethrow_exception(failure);
        co_return;
      }
      // The token is given to the wait itself, so Stop cuts the pause short instead of letting it
      // run out.
      co_await engine::Delay(INTERVAL_MS, engine::DelayType::Scaled, token);
    }
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    RLog::LogError(hooks.logPrefix + " 시간 업데이트 루프 오류: " + e.what());
  }
}

BattlePassManager* BattlePassViewParts::PassManager() { return FindManagerQuietly<BattlePassManager>(); }

BattlePassRewardClaimResult BattlePassViewParts::ClaimLevelByLevel(const std::string& passTypeId, int32_t lastTrack,
                                                                   bool saveImmediately, int32_t* claimed) {
  // Without a manager or a record the caller gets this empty result, not an error.
  BattlePassRewardClaimResult merged;
  BattlePassManager* manager = PassManager();
  if (manager == nullptr) return merged;
  const BattlePassProgressSaveData* progress = manager->GetBattlePassProgress(passTypeId);
  // The record is read again after each claim, so the upper bound follows a level that changes
  // during the walk. With current level 2 and last track 1 the order is level 1 track 0, level 1
  // track 1, level 2 track 0, level 2 track 1.
  for (int32_t level = 1; progress != nullptr && level <= progress->currentLevel; ++level) {
    for (int32_t track = 0; track <= lastTrack; ++track) {
      if (!manager->CanClaimReward(passTypeId, level, track)) continue;
      const std::optional<BattlePassRewardClaimResult> result =
          manager->ClaimBattlePassReward(passTypeId, level, track, saveImmediately);
      if (result && result->HasRewards()) {
        merged.Merge(&*result);
        if (claimed != nullptr) ++*claimed;
      }
      // Carried over apart from the rewards, so a claim that reports the exchange but brought no
      // rewards still passes it on.
      if (result && result->WasGachaKeyExchanged) merged.WasGachaKeyExchanged = true;
      // A claim may replace the record.
      progress = manager->GetBattlePassProgress(passTypeId);
      // This leaves only the track loop; the level loop then stops by its own null check.
      if (progress == nullptr) break;
    }
  }
  return merged;
}

engine::Task<> BattlePassViewParts::ClaimLevelPassRewardsAsync(bool saveEachClaim) {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr || manager->GetBattlePassProgress(passes::LEVEL) == nullptr) co_return;
  int32_t claimed = 0;
  const BattlePassRewardClaimResult merged = ClaimLevelByLevel(passes::LEVEL, 1, saveEachClaim, &claimed);
  // With saving deferred, the claims above exist only in the manager's records until this one
  // save. It is skipped when no claim brought rewards.
  if (!saveEachClaim && claimed > 0) co_await manager->SaveBattlePassDataAsync();
  BattlePassRewardPopup::Show(merged, "level_battlepass_expired", false);
  co_await engine::NextFrame();
}

bool BattlePassViewParts::StoreReady() {
  const IAPManager* iap = FindManagerQuietly<IAPManager>();
  return iap != nullptr && iap->IsInitialized();
}

namespace {

// The product of the row with `index` in a pass id list text; none when the text has no such row
// or the row has no product.
std::optional<std::string> ProductOfRow(const std::vector<PassIDListData>& rows, int32_t index) {
  // The first row with the index decides: if its product is empty the answer is none, even if a
  // later row repeats the index with a product.
  for (const PassIDListData& row : rows)
    if (row.index == index) return row.productId.empty() ? std::nullopt : std::optional<std::string>(row.productId);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> BattlePassViewParts::GetBattlePassProductId(const std::string& passTypeId,
                                                                       int32_t trackIndex) const {
  const std::string& log = _productIdLogPrefix;
  const bool sold = _sellsEveryPass || passTypeId == passes::DAILY || passTypeId == passes::LEVEL || passTypeId == passes::HORDE;
  // A pass that is not sold here and a track without an index both end up as no index, so they
  // share the one error below. The log counts tracks from 1: track index 1 appears as "Track2".
  const std::optional<int32_t> index = sold ? passes::ProductIndexOf(passTypeId, trackIndex) : std::nullopt;
  if (!index) {
    RLog::LogError(engine::Format("{0} 잘못된 배틀패스 트랙 조합: {1} Track{2}", log, passTypeId, trackIndex + 1));
    return std::nullopt;
  }
  if (_productIdsFromBalanceFirst) {
    const std::string balance = race_tower_tables::BalanceText(IAPManager::PASS_ID_LIST_TABLE);
    // An unreadable balance text, a missing row and a row without a product are all passed over
    // quietly, and the shipped list is asked instead.
    if (auto rows = engine::json::TryReadDatas<PassIDListData>(balance))
      if (std::optional<std::string> product = ProductOfRow(*rows, *index)) return product;
  }
  try {
    std::shared_ptr<const engine::TextAsset> asset =
        engine::AssetDatabase::Default().Load<engine::TextAsset>(IAPManager::PASS_ID_LIST_PATH);
    if (!asset) {
      RLog::LogError(log + " PassIDList.json을 찾을 수 없습니다");
      return std::nullopt;
    }
    engine::json::JsonError error;
    // The byte order mark is left out because it would stand before the first JSON character.
    std::optional<std::vector<PassIDListData>> rows =
        engine::json::TryReadDatas<PassIDListData>(asset->textWithoutBom(), &error);
    if (!rows) {
      // A text that does not read is a failed load; one without its list is an empty table.
      RLog::LogError(error.message.empty() ? log + " PassIDList 데이터가 비어있습니다"
                                           : log + " PassIDList 로드 실패: " + error.ToString());
      return std::nullopt;
    }
    if (std::optional<std::string> product = ProductOfRow(*rows, *index)) return product;
    RLog::LogError(engine::Format("{0} PassIDList에서 index {1}를 찾을 수 없습니다", log, *index));
  } catch (const std::exception& e) {
    RLog::LogError(log + " PassIDList 로드 실패: " + e.what());
  }
  return std::nullopt;
}

void BattlePassViewParts::PurchaseTrack(const std::string& logPrefix, const std::string& passTypeId, int32_t trackIndex,
                                        std::function<void()> onSuccess) const {
  // Played before the checks, so a tap that ends in an error toast clicks as well.
  AudioUtils::PlayButtonClick(1.0f);
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr || !iap->IsInitialized()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("iap_error_not_initialized"));
    RLog::LogError(logPrefix + " IAP가 초기화되지 않았습니다");
    return;
  }
  const std::optional<std::string> product = GetBattlePassProductId(passTypeId, trackIndex);
  if (!product) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("iap_error_product_not_found"));
    RLog::LogError(logPrefix + " 배틀패스 상품 ID를 찾을 수 없습니다: " + passTypeId + " Track" + std::to_string(trackIndex + 1));
    return;
  }
  // The callback holds only the success handler, not this object. A handler that touches a panel
  // has to check for itself that the panel still exists. On failure nothing is run from here.
  iap->PurchaseProduct(*product, [done = std::move(onSuccess)](bool success, const std::string&) {
    if (success && done) done();
  });
}

void BattlePassViewParts::InitializeTrackTitles() {
  SetPassLabel(_freeTrackTitleText, LocalizationManager::GetLocalizedText("free_pass"));
  SetPassLabel(_paidTrackTitleText, LocalizationManager::GetLocalizedText("paid_pass"));
  SetPassLabel(_premiumTrackTitleText, LocalizationManager::GetLocalizedText("premium_pass"));
}

void BattlePassViewParts::DrawTitle(const std::string& title) { SetPassLabel(_battlePassTitleText, title); }

void BattlePassViewParts::DrawRemainingTime(const std::string& passTypeId) {
  engine::Text* label = _remainingTimeText.Get();
  BattlePassManager* manager = PassManager();
  // The label keeps its last text when there is no pass id or no manager.
  if (label == nullptr || passTypeId.empty() || manager == nullptr) return;
  // The level pass too counts down to its record's end (a season without a cycle ends in 2099).
  label->SetText(BattlePassRewardPopup::RemainingTimeText(manager->GetBattlePassRemainingTime(passTypeId)));
}

void BattlePassViewParts::DrawProgress(const std::string& passTypeId, const BattlePassProgressSaveData& progress,
                                       bool levelFormat, const char* nextLevelKey, bool xpAsFraction) {
  if (PassManager() == nullptr) return;
  // The labels must come first: they write the plain XP number, which the level gauge then
  // replaces with the fraction when that is asked for.
  DrawProgressLabels(progress, levelFormat);
  DrawManagerLevelGauge(passTypeId, progress, nextLevelKey, xpAsFraction);
  DrawManagerOverallGauge(passTypeId, progress);
}

void BattlePassViewParts::DrawProgressLabels(const BattlePassProgressSaveData& progress, bool levelFormat) {
  const int32_t level = progress.currentLevel;
  SetPassLabel(_currentLevelText, levelFormat ? LocalizationManager::GetLocalizedTextFormat("level_format", level)
                                              : std::to_string(level));
  SetPassLabel(_currentXPText, std::to_string(progress.currentXP));
}

void BattlePassViewParts::DrawManagerLevelGauge(const std::string& passTypeId, const BattlePassProgressSaveData& progress,
                                                const char* nextLevelKey, bool xpAsFraction) {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr) return;
  const int32_t level = progress.currentLevel;
  const int32_t xp = progress.currentXP;
  // With level 3 starting at 200 XP, level 4 at 300 and 250 XP earned, the span is 100, the
  // fraction reads "50/100", 50 XP remain and the gauge stands at 0.5. At the top the manager is
  // not asked for a level beyond the last one.
  const bool atTop = level >= manager->GetMaxLevel(passTypeId);
  const int32_t from = manager->GetLevelStartXP(passTypeId, level);
  const int32_t to = atTop ? from : manager->GetLevelStartXP(passTypeId, level + 1);
  // At least 1, so two levels that start at the same XP do not cause a division by zero.
  const int32_t span = std::max(1, to - from);
  if (xpAsFraction)
    SetPassLabel(_currentXPText, atTop ? std::string("MAX") : engine::Format("{0}/{1}", std::max(0, xp - from), span));
  SetPassLabel(_nextLevelXPText, atTop ? std::string("MAX")
                                   : LocalizationManager::GetLocalizedTextFormat(nextLevelKey, std::max(0, to - xp)));
  SetPassSlider(_currentLevelProgressSlider,
            atTop ? 1.0f : static_cast<float>(std::max(0, xp - from)) / static_cast<float>(span));
}

void BattlePassViewParts::DrawManagerOverallGauge(const std::string& passTypeId, const BattlePassProgressSaveData& progress) {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr) return;
  // The total is the XP at which the top level starts, so the gauge is full on reaching that
  // level, not after a further span.
  DrawOverallGauge(progress.currentXP, manager->GetLevelStartXP(passTypeId, manager->GetMaxLevel(passTypeId)));
}

void BattlePassViewParts::DrawThresholdLevelGauge(const BattlePassProgressSaveData& progress, int32_t maxLevel,
                                                  const XPLookup& lookup) {
  const int32_t xp = progress.currentXP;
  const int32_t level = progress.currentLevel;
  const bool belowTop = level < maxLevel;
  // Here the table gives the XP at which a level starts. With 100 for level 2, 250 for level 3 and
  // 160 XP at level 2, 90 remain and the gauge shows 60/150, or 0.4. The lookup is not asked above
  // the top level.
  const int32_t from = lookup(level);
  const int32_t to = belowTop ? lookup(level + 1) : from;
  SetPassLabel(_nextLevelXPText, belowTop ? LocalizationManager::GetLocalizedTextFormat("next_level_remaining",
                                                                                        std::max(0, to - xp))
                                          : std::string("MAX"));
  SetPassSlider(_currentLevelProgressSlider,
                belowTop ? static_cast<float>(std::max(0, xp - from)) / static_cast<float>(std::max(1, to - from)) : 1.0f);
}

void BattlePassViewParts::DrawRunningSumLevelGauge(const BattlePassProgressSaveData& progress, int32_t maxLevel,
                                                   const XPLookup& lookup, const char* nextLevelKey) {
  const int32_t xp = progress.currentXP;
  const int32_t level = progress.currentLevel;
  const bool belowTop = level < maxLevel;
  // Here the table gives the XP at which a level is finished, so the entries sit one lower than in
  // the threshold form: level 2 runs from entry 1 to entry 2. At level 1 the lookup is asked for 0
  // and has to answer it.
  const int32_t from = lookup(level - 1);
  const int32_t to = lookup(level);
  SetPassLabel(_nextLevelXPText,
               belowTop ? LocalizationManager::GetLocalizedTextFormat(nextLevelKey, to - xp) : std::string("MAX"));
  // Full is the starting value, which covers both the top level and an empty span, so the division
  // runs only over a positive span.
  float value = 1.0f;
  if (belowTop && to > from) value = static_cast<float>(xp - from) / static_cast<float>(to - from);
  SetPassSlider(_currentLevelProgressSlider, value);
}

void BattlePassViewParts::DrawOverallGauge(int32_t xp, int32_t total) {
  // A total below 1 draws as full and also avoids dividing by zero. For example, 250 XP of 1000
  // gives 0.25.
  SetPassSlider(_overallProgressSlider, total >= 1 ? static_cast<float>(xp) / static_cast<float>(total) : 1.0f);
}

void BattlePassViewParts::UpdateItemsProgress(const std::string& passTypeId) {
  BattlePassManager* manager = PassManager();
  BattlePassProgressSaveData* progress = manager != nullptr ? manager->GetBattlePassProgress(passTypeId) : nullptr;
  // Without a record the rows keep what they last showed.
  if (progress == nullptr) return;
  for (const auto& row : _battlePassItems)
    if (BattlePassItemComponent* item = row.Get()) item->UpdateProgress(progress);
}

void BattlePassViewParts::ShowItemDetailPopup(ECurrencyType type, int32_t amount) {
  BattlePassRewardPopup::ShowItemDetail(type, amount);
}

void BattlePassViewParts::DrawTrackButton(int32_t trackIndex, bool unlocked, const std::string& lockedLabel) {
  // Track index 1 picks the second track's elements and any other value picks the third's, so
  // callers should pass only 1 or 2.
  engine::Button* button = (trackIndex == 1 ? _unlockSecondTrackButton : _unlockThirdTrackButton).Get();
  if (button != nullptr) {
    // Activated each time because HideTrackButton may have switched the button off earlier.
    button->gameObject()->SetActive(true);
    button->SetInteractable(!unlocked);
  }
  SetPassLabel(trackIndex == 1 ? _secondTrackCostText : _thirdTrackCostText,
           unlocked ? LocalizationManager::GetLocalizedText("ui_unlocked") : lockedLabel);
}

void BattlePassViewParts::HideTrackButton(int32_t trackIndex) {
  if (engine::Button* button = (trackIndex == 1 ? _unlockSecondTrackButton : _unlockThirdTrackButton).Get())
    button->gameObject()->SetActive(false);
  if (engine::Text* text = (trackIndex == 1 ? _secondTrackCostText : _thirdTrackCostText).Get())
    text->gameObject()->SetActive(false);
}

std::string BattlePassViewParts::StorePriceLabel(const std::string& passTypeId, int32_t trackIndex, bool unlocked) const {
  if (unlocked) return LocalizationManager::GetLocalizedText("ui_unlocked");
  // This check also proves that the manager exists, which the price lookup below relies on when it
  // uses the pointer directly. A track without a product falls through to the plain purchase
  // label, after the lookup has logged the reason.
  if (StoreReady()) {
    if (const std::optional<std::string> product = GetBattlePassProductId(passTypeId, trackIndex))
      return FindManagerQuietly<IAPManager>()->GetProductPrice(*product);
  }
  return LocalizationManager::GetLocalizedText("ui_purchase");
}

void BattlePassViewParts::ShowClaimAllButton() {
  if (engine::Button* button = _claimAllRewardsButton.Get()) button->gameObject()->SetActive(true);
}

void BattlePassViewParts::CreateRowsFromManager(const std::string& logPrefix, const std::string& passTypeId,
                                                std::function<void(ECurrencyType, int32_t)> onRewardTapped,
                                                const std::vector<std::shared_ptr<MinionPassDataSO>>* minionRows) {
  BattlePassManager* manager = PassManager();
  engine::RectTransform* content = _battlePassScrollContent.Get();
  // Tested before the cleanup, so a call that cannot build rows leaves the existing ones in place.
  // A missing record is noticed only afterwards and leaves the list empty.
  if (manager == nullptr || content == nullptr || !_battlePassItemPrefab) return;
  CleanupRows();
  BattlePassProgressSaveData* progress = manager->GetBattlePassProgress(passTypeId);
  if (progress == nullptr) return;
  // Both helpers are generic because each pass kind has its own row type; the row's type then
  // selects the matching CreateBattlePassItem.
  const auto make = [&](int32_t level, const auto& row) {
    CreateBattlePassItem(logPrefix, passTypeId, level, row, progress, onRewardTapped);
  };
  const auto each = [&](const auto* rows) {
    if (rows == nullptr) return;
    for (const auto& row : *rows) {
      if (row) make(row->level, row);
    }
  };
  if (passTypeId == passes::LEVEL) {
    if (const auto* rows = manager->GetLevelRows()) {
      for (const auto& row : *rows) {
        // The level pass takes its level from a different field than the other kinds, so it cannot
        // go through the shared helper.
        if (row) make(row->internalLevel, row);
      }
    }
  } else if (passTypeId == passes::HORDE) {
    each(manager->GetHordeRows());
  } else if (passTypeId == passes::SKIN) {
    each(manager->GetSkinRows());
  } else if (passTypeId == passes::ARK) {
    each(manager->GetArkRows());
  } else if (passTypeId == passes::MINION) {
    // Only a null pointer falls back to the manager's table; a given but empty list produces no
    // rows.
    each(minionRows != nullptr ? minionRows : manager->GetMinionPassData(passTypeId));
  } else {
    // The daily table is the fallback for any pass id not matched above, not just the daily one.
    each(manager->GetDailyRows());
  }
}

void BattlePassViewParts::RefreshRows() {
  for (const auto& row : _battlePassItems) {
    // Hands over null where UpdateItemsProgress hands over a record, so this refresh needs neither
    // a pass id nor the manager.
    if (BattlePassItemComponent* item = row.Get()) item->UpdateProgress(nullptr);
  }
}

void BattlePassViewParts::CleanupRows() {
  for (const auto& row : _battlePassItems) {
    // The whole game object goes, not just the component, or the row's visuals would stay under
    // the scroll content. Rows already destroyed elsewhere are skipped.
    if (BattlePassItemComponent* item = row.Get()) engine::Object::Destroy(item->gameObject());
  }
  _battlePassItems.clear();
}

}  // namespace game
