/*
 * Builds two lists of slots, one from the wallet's counts for the gift catalog's rows and one from
 * the gift lines in the guild chat cache, and runs the claims started from the popup. Opening
 * subscribes to broker messages, which then rebuild a list, put a new slot on top or close the
 * popup; closing unsubscribes and destroys the slots. A refresh throws its list away and builds it
 * again, so order and look are settled at build time. The claims are coroutines that can outlast
 * the popup, so they reach it through a Ref after a wait, and one flag per kind of claim blocks a
 * second start.
 */
#include "game/social/guild/ui/chat/GuildGiftBoxPopup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <set>

#include "engine/object/Object.h"
#include "engine/time/Clock.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/relics/ERelicGrade.h"
#include "game/social/guild/core/GuildChatMessage.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildTextRules.h"
#include "game/social/guild/core/tables/GuildCatalogModules.h"
#include "game/social/guild/ui/chat/GuildGiftRewardEffectPopup.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/DescriptionPopup.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

GuildManager* Guilds() { return FindManagerQuietly<GuildManager>(); }

// The chat cache oldest first (lines without a time keep their place after the timed ones).
std::vector<const GuildChatMessage*> ChatOldestFirst() {
  // These are addresses of the manager's own lines, not copies, so the list is for immediate use:
  // both callers finish with it before anything is awaited.
  std::vector<const GuildChatMessage*> lines;
  if (GuildManager* guild = Guilds())
    for (const GuildChatMessage& line : guild->RecentChats()) lines.push_back(&line);
  std::stable_sort(lines.begin(), lines.end(), [](const GuildChatMessage* a, const GuildChatMessage* b) {
    const bool aUnset = a->SentAt == engine::DateTime(), bUnset = b->SentAt == engine::DateTime();
    // When just one of the two has no time, it goes last; two lines without a time compare equal,
    // and the stable sort keeps their cache order.
    if (aUnset != bUnset) return bUnset;
    return a->SentAt < b->SentAt;
  });
  return lines;
}

// The rank of a state in the sent list, lowest shown first. Values up to 2 rank as themselves and
// anything higher shares rank 3, so 1 stays 1 while 3 and 5 both give 3. Renumbering the enum
// therefore reorders the list.
int32_t StateOrder(GuildGiftSentState state) {
  const auto value = static_cast<int32_t>(state);
  return value > 2 ? 3 : value;
}

// Picks the template for a state and falls back to the other one when the preferred is not set, so
// one assigned template is enough to show the list. States other than Claimed use the unclaimed
// look. The result is a reference to one of the arguments and is empty when both are, which the
// caller checks.
const std::shared_ptr<const engine::GameObjectTemplate>& SentTemplate(
    GuildGiftSentState state, const std::shared_ptr<const engine::GameObjectTemplate>& claimed,
    const std::shared_ptr<const engine::GameObjectTemplate>& unclaimed) {
  const auto& preferred = state == GuildGiftSentState::Claimed ? claimed : unclaimed;
  return preferred ? preferred : (state == GuildGiftSentState::Claimed ? unclaimed : claimed);
}

}  // namespace

void GuildGiftBoxPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  GuildUtils::BindButton(_closeButton.Get(), [this] { OnCloseClicked(); });
  GuildUtils::BindButton(_backgroundButton.Get(), [this] { OnCloseClicked(); });
  GuildUtils::BindButton(_claimAllButton.Get(), [this] { OnClaimAllClicked(); });
  GuildUtils::BindButton(_resetTimerInfoButton.Get(), [this] { OnResetTimerInfoClicked(); });
}

void GuildGiftBoxPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  SubscribeMessages();
  RefreshPending();
  RefreshSent();
  UpdateResetTimerText();
  // Starts a full second from the text just written, so Update does not write it again at once.
  _resetTimerAccumulator = 0.0f;
}

// Reached when the popup is shown again while still open: the data is refreshed, but the
// subscriptions made in Opened still stand and are not repeated.
void GuildGiftBoxPopup::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  RefreshPending();
  RefreshSent();
  UpdateResetTimerText();
  _resetTimerAccumulator = 0.0f;
}

void GuildGiftBoxPopup::Closed(const UIParams& param) {
  // Unsubscribing comes first so that no message can build new slots once the lists are cleared.
  UnsubscribeMessages();
  ClearSlots(_pendingSlots);
  ClearSlots(_sentSlots);
  UIBase::Closed(param);
}

// Covers a popup destroyed without being closed; after a normal close the flag is already down and
// this does nothing.
void GuildGiftBoxPopup::OnDestroy() { UnsubscribeMessages(); }

void GuildGiftBoxPopup::Update() {
  // Unscaled time keeps the countdown moving while game time is slowed or paused.
  _resetTimerAccumulator += engine::Time::unscaledDeltaTime();
  if (_resetTimerAccumulator < 1.0f) return;
  // The excess over one second is dropped, so 1.03 restarts at 0. That causes no drift in the
  // text, which is worked out from the clock and not from this sum.
  _resetTimerAccumulator = 0.0f;
  UpdateResetTimerText();
}

void GuildGiftBoxPopup::SubscribeMessages() {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // The flag prevents double subscription. It is raised only after a broker was found, so a call
  // without one leaves a later call free to subscribe.
  if (broker == nullptr || _subscribed) return;
  broker->Subscribe<CurrencyChangedEventData>(this, &GuildGiftBoxPopup::OnCurrencyChanged);
  broker->Subscribe<GuildChatReceivedMessage>(this, &GuildGiftBoxPopup::OnGuildChatReceived);
  broker->Subscribe<GuildLeftMessage>(this, &GuildGiftBoxPopup::OnGuildLeft);
  broker->Subscribe<GuildGiftSeasonExpiredMessage>(this, &GuildGiftBoxPopup::OnGiftSeasonExpired);
  broker->Subscribe<GuildGiftClaimStateChangedMessage>(this, &GuildGiftBoxPopup::OnGiftClaimStateChanged);
  _subscribed = true;
}

// The counterpart of SubscribeMessages: a message type added there needs its line here too. The
// flag drops even if the broker is already gone.
void GuildGiftBoxPopup::UnsubscribeMessages() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<CurrencyChangedEventData>(this);
    broker->Unsubscribe<GuildChatReceivedMessage>(this);
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Unsubscribe<GuildGiftSeasonExpiredMessage>(this);
    broker->Unsubscribe<GuildGiftClaimStateChangedMessage>(this);
  }
  _subscribed = false;
}

void GuildGiftBoxPopup::ClearSlots(std::vector<engine::Ref<GuildGiftSlot>>& slots) {
  for (auto& slot : slots)
    if (GuildGiftSlot* live = slot.Get()) engine::Object::Destroy(live->gameObject());
  slots.clear();
}

void GuildGiftBoxPopup::RefreshPending() {
  GuildManager* guild = Guilds();
  GuildGiftCatalogModule* catalog = guild != nullptr ? guild->GiftCatalog() : nullptr;
  // Leaves before clearing, so slots already shown stay when the catalog, template or root is not
  // there.
  if (catalog == nullptr || !_pendingSlotTemplate || _pendingRoot.Get() == nullptr) return;
  ClearSlots(_pendingSlots);
  std::vector<ClanGiftDataData> rows;
  for (const auto& row : catalog->All())
    if (row) rows.push_back(*row);
  // Highest grade first; rows of equal grade keep the catalog's order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ClanGiftDataData& a, const ClanGiftDataData& b) { return a.grade > b.grade; });
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return;
  for (const ClanGiftDataData& row : rows) {
    const int32_t held = wallet->GetCurrencyAmount(row.currencyType);
    // One slot per box held, not per kind: two boxes of grade 3 and one of grade 1 give three
    // slots, 3, 3, 1. A count of zero gives none.
    for (int32_t i = 0; i < held; ++i) {
      engine::GameObject* go = engine::Object::Instantiate(*_pendingSlotTemplate, _pendingRoot->transform());
      auto* slot = go != nullptr ? go->GetComponent<GuildGiftSlot>() : nullptr;
      if (slot == nullptr) continue;
      slot->BindPending(&row, [this](const ClanGiftDataData& clicked) { OnPendingSlotClicked(clicked); });
      _pendingSlots.emplace_back(slot);
    }
  }
}

void GuildGiftBoxPopup::RefreshSent() {
  // Either template will do, because SentTemplate falls back to the one that is set.
  if (Guilds() == nullptr || _sentRoot.Get() == nullptr || (!_sentClaimedSlotTemplate && !_sentUnclaimedSlotTemplate))
    return;
  ClearSlots(_sentSlots);
  const std::vector<const GuildChatMessage*> lines = ChatOldestFirst();
  if (lines.empty()) {
    GuildUtils::SetShown(_sendSlotEmpty.Get(), true);
    return;
  }
  // The server's clock, as for a gift sent while the popup is open and the chat's gift lines, so
  // a device clock that runs ahead never dims boxes that are still open.
  const engine::DateTime now = GuildUtils::NowUtc();
  struct Taken {
    std::shared_ptr<GuildGiftBox> box;
    GuildGiftSentState state;
    size_t position;
  };
  std::vector<Taken> taken;
  // Gift numbers already seen, so that a gift with several chat lines gets one slot.
  std::set<int32_t> met;
  // Walking backwards meets the lines without a time first, then the timed ones from newest to
  // oldest.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const GuildChatMessage& line = **it;
    if (line.Type != EGuildChatMessageType::GIFT || line.GiftIdx <= 0) continue;
    // The number is recorded before the box is tested, so the first line met decides for its gift.
    if (!met.insert(line.GiftIdx).second || line.GiftBox == nullptr) continue;
    taken.push_back({line.GiftBox, GuildGiftSlot::ResolveSentSlotState(*line.GiftBox, now), taken.size()});
  }
  // Sorts by rank, then by the position in which the boxes were met. Boxes met with ranks 1, 0, 0
  // at positions 0, 1, 2 come out as positions 1, 2, 0.
  std::stable_sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) {
    if (StateOrder(a.state) != StateOrder(b.state)) return StateOrder(a.state) < StateOrder(b.state);
    return a.position < b.position;
  });
  for (const Taken& entry : taken) {
    // The limit applies after the sort, so what is cut is the end of the list, where the highest
    // ranks are.
    if (_sentSlots.size() >= MaxSentSlotsShown) break;
    CreateSentSlot(entry.box, entry.state, false);
  }
  GuildUtils::SetShown(_sendSlotEmpty.Get(), _sentSlots.empty());
}

GuildGiftSlot* GuildGiftBoxPopup::CreateSentSlot(std::shared_ptr<GuildGiftBox> box, GuildGiftSentState state,
                                                 bool first) {
  const auto& pattern = SentTemplate(state, _sentClaimedSlotTemplate, _sentUnclaimedSlotTemplate);
  if (!pattern || _sentRoot.Get() == nullptr) return nullptr;
  engine::GameObject* go = engine::Object::Instantiate(*pattern, _sentRoot->transform());
  auto* slot = go != nullptr ? go->GetComponent<GuildGiftSlot>() : nullptr;
  if (slot == nullptr) return nullptr;
  slot->BindSent(std::move(box), state, [this](std::shared_ptr<GuildGiftBox> clicked) { OnSentSlotClicked(std::move(clicked)); });
  if (first) {
    // The place on screen and the place in the vector must agree, because PrependSentSlot removes
    // the vector's last entry as the one at the bottom.
    go->transform()->SetAsFirstSibling();
    _sentSlots.insert(_sentSlots.begin(), engine::Ref<GuildGiftSlot>(slot));
  } else {
    _sentSlots.emplace_back(slot);
  }
  return slot;
}

// Adds a gift just sent without rebuilding the list. It goes on top whatever its state; the next
// RefreshSent sorts it in with the rest.
void GuildGiftBoxPopup::PrependSentSlot(const GuildChatMessage& line) {
  if (_sentRoot.Get() == nullptr || line.GiftBox == nullptr) return;
  const GuildGiftSentState state = GuildGiftSlot::ResolveSentSlotState(*line.GiftBox, GuildUtils::NowUtc());
  if (CreateSentSlot(line.GiftBox, state, true) == nullptr) return;
  GuildUtils::SetShown(_sendSlotEmpty.Get(), false);
  // With 20 slots shown, the new one makes 21 and the last is destroyed. The entry is popped even
  // when its object is already gone, otherwise the loop would not end.
  while (_sentSlots.size() > MaxSentSlotsShown) {
    if (GuildGiftSlot* last = _sentSlots.back().Get()) engine::Object::Destroy(last->gameObject());
    _sentSlots.pop_back();
  }
}

void GuildGiftBoxPopup::UpdateResetTimerText() {
  engine::Text* text = _resetTimerText.Get();
  if (text == nullptr) return;
  const engine::DateTime now = GuildUtils::NowUtc();
  GuildManager* guild = Guilds();
  GuildGiftSeasonModule* seasons = guild != nullptr ? guild->GiftSeason() : nullptr;
  const engine::DateTime end = seasons != nullptr ? seasons->GetActiveSeasonEndUtc(now) : engine::DateTime::MinValue();
  const engine::TimeSpan span = end - now;
  // MinValue stands for no active season. An end already reached hides the text too, so no
  // negative time is shown.
  if (seasons == nullptr || end == engine::DateTime::MinValue() || span.TotalSeconds() <= 0.0) {
    GuildUtils::SetShown(text->gameObject(), false);
    return;
  }
  GuildUtils::SetShown(text->gameObject(), true);
  // From one whole day up the text has days, hours and minutes, below that hours, minutes and
  // seconds: 2 days 5 h 30 min gives 2, 5, 30, and 3 h 5 min 9 s gives 3, 5, 9.
  const auto days = static_cast<int32_t>(std::floor(span.TotalDays()));
  if (days >= 1) {
    text->SetText(LocalizationManager::GetLocalizedTextFormat(ExpiresInDaysKey, days, span.Hours(), span.Minutes()));
  } else {
    const auto hours = static_cast<int32_t>(std::floor(span.TotalHours()));
    text->SetText(LocalizationManager::GetLocalizedTextFormat(ExpiresInTimeKey, hours, span.Minutes(), span.Seconds()));
  }
}

void GuildGiftBoxPopup::OnResetTimerInfoClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    ui->Show<DescriptionPopup>(UIParams{GuildUtils::Loc(ResetTimerInfoTitleKey), GuildUtils::Loc(ResetTimerInfoContentKey)});
}

void GuildGiftBoxPopup::OnCloseClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildGiftBoxPopup>();
}

void GuildGiftBoxPopup::OnPendingSlotClicked(const ClanGiftDataData& row) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // The count is read again on the tap, since the box may have been spent after the slot was
  // built.
  if (wallet == nullptr || wallet->GetCurrencyAmount(row.currencyType) < 1) {
    GuildUtils::Toast("guild_gift_no_box");
    return;
  }
  ScreenTypeRegistry::Show(ScreenNames::GUILD_GIFT_SEND_CONFIRM_POPUP, UIParams{row});
}

void GuildGiftBoxPopup::OnSentSlotClicked(std::shared_ptr<GuildGiftBox> box) {
  if (box == nullptr || _isSentClaiming || Guilds() == nullptr) return;
  ClaimOneAsync(std::move(box)).Forget();
}

engine::Task<> GuildGiftBoxPopup::ClaimOneAsync(std::shared_ptr<GuildGiftBox> box) {
  // The popup may be destroyed during a wait, so members are used after one only once this Ref
  // still finds it.
  engine::Ref<GuildGiftBoxPopup> self(this);
  GuildManager* guild = Guilds();
  _isSentClaiming = true;
  std::optional<ServerResponse<GuildClaimGiftResponse>> reply;
  try {
    engine::Task<std::optional<ServerResponse<GuildClaimGiftResponse>>> claim = guild->ClaimGiftAsync(box->GiftIdx);
    reply = co_await claim;
  } catch (...) {
    // Without this reset a failed request would leave the flag up and later taps on sent slots
    // would be ignored.
    if (GuildGiftBoxPopup* live = self.Get()) live->_isSentClaiming = false;
    throw;
  }
  if (self.Get() == nullptr) co_return;
  // The flag covers the server request alone; it is down again before the effect and the detail
  // popup.
  _isSentClaiming = false;
  const GuildClaimGiftResponse* data = reply && reply->data ? &*reply->data : nullptr;
  // With no gift in the reply there is nothing to build a box from, so the details are requested
  // by gift number instead.
  if (data == nullptr || !data->gift) {
    engine::Task<> detail = guild->OpenGiftDetailAsync(box->GiftIdx);
    co_await detail;
    co_return;
  }
  auto rebuilt = std::make_shared<GuildGiftBox>(data->gift->ToModel(GuildUtils::MyGamerId()));
  // The reply has the gift but this claim gained nothing, so the current details are shown without
  // effect or reward.
  if (reply->hasError || data->claimedAmount < 1) {
    ScreenTypeRegistry::Show(ScreenNames::GUILD_GIFT_DETAIL_POPUP, UIParams{rebuilt});
    co_return;
  }
  const GuildClaimGiftResponse kept = *data;
  engine::Task<> effect = GuildGiftRewardEffectPopup::ShowAndWaitAsync(GuildUtils::ResolveRelicGrade(rebuilt->Grade));
  co_await effect;
  GuildUtils::ShowGiftClaimRewardThenDetail(FindManagerQuietly<UIManager>(), &kept, rebuilt);
  if (GuildGiftBoxPopup* live = self.Get()) live->RefreshSent();
}

int32_t GuildGiftBoxPopup::ResolveHighestGrade(const GuildClaimGiftMultiResponse& data) {
  // Starts empty and not at Epic, so that a lone lower grade is returned as it is and Epic is used
  // only when no result counted.
  std::optional<int32_t> highest;
  if (data.results) {
    for (const GuildClaimGiftMultiResult& result : *data.results) {
      if (!result.success || !result.gift) continue;
      const int32_t grade = GuildUtils::ResolveRelicGrade(result.gift->grade);
      highest = highest ? std::max(*highest, grade) : grade;
    }
  }
  return highest.value_or(static_cast<int32_t>(ERelicGrade::Epic));
}

std::vector<int32_t> GuildGiftBoxPopup::CollectClaimableGiftIdxs() {
  std::vector<int32_t> ids;
  std::set<int32_t> excluded, collected;
  for (const GuildChatMessage* line : ChatOldestFirst()) {
    if (ids.size() >= ClaimGiftMultiMax) break;
    if (line->Type != EGuildChatMessageType::GIFT || line->GiftIdx <= 0) continue;
    const GuildGiftBox* box = line->GiftBox.get();
    if (box != nullptr && (box->ClaimedByMe || box->Status != EGuildGiftStatus::OPEN)) {
      // Gifts known to be claimed or no longer open are remembered, which also keeps them out of
      // the second source below. A line without a box tells nothing about its state and stays a
      // candidate.
      excluded.insert(line->GiftIdx);
      continue;
    }
    if (excluded.count(line->GiftIdx) == 0 && collected.insert(line->GiftIdx).second) ids.push_back(line->GiftIdx);
  }
  if (GuildManager* guild = Guilds()) {
    // The player's own pending gifts fill what room is left: after 48 numbers from the chat, the
    // first two new ones are taken and the list ends at 50.
    for (int32_t id : guild->CopySelfPendingClaimGiftIdxs()) {
      if (ids.size() >= ClaimGiftMultiMax) break;
      if (id <= 0 || excluded.count(id) != 0 || !collected.insert(id).second) continue;
      ids.push_back(id);
    }
  }
  return ids;
}

void GuildGiftBoxPopup::OnClaimAllClicked() {
  if (_isClaimingAll || Guilds() == nullptr) return;
  ClaimAllAsync().Forget();
}

engine::Task<> GuildGiftBoxPopup::ClaimAllAsync() {
  engine::Ref<GuildGiftBoxPopup> self(this);
  _isClaimingAll = true;
  GuildUtils::SetInteractable(_claimAllButton.Get(), false);
  ServerLoadingPopupUI::Show(GuildUtils::Loc("guild_loading"));
  // A failure is kept and not thrown at once, so that the clean-up after the block runs on success
  // and failure alike.
  std::exception_ptr failure;
  try {
    // Filled by the request through the pointer. It lives in the coroutine's frame, so it stays
    // valid across the waits.
    std::map<ECurrencyType, int32_t> tally;
    const std::vector<int32_t> ids = CollectClaimableGiftIdxs();
    if (ids.empty()) {
      GuildUtils::Toast("guild_gift_claim_all_empty");
    } else {
      engine::Task<std::optional<ServerResponse<GuildClaimGiftMultiResponse>>> claim =
          Guilds()->ClaimGiftMultiAsync(ids, &tally);
      std::optional<ServerResponse<GuildClaimGiftMultiResponse>> reply = co_await claim;
      if (!GuildUtils::Succeeded(reply)) {
        GuildUtils::ErrorToast(reply);
      } else if (tally.empty()) {
        GuildUtils::Toast("guild_gift_claim_all_empty");
      } else {
        const int32_t grade = ResolveHighestGrade(*reply->data);
        // Hidden early so the loading popup is gone while the effect plays; the call after the
        // block then comes as a second one on this path.
        ServerLoadingPopupUI::Hide();
        engine::Task<> effect = GuildGiftRewardEffectPopup::ShowAndWaitAsync(grade);
        co_await effect;
        if (UIManager* ui = FindManagerQuietly<UIManager>()) {
          if (auto* popup = ui->Show<RewardClaimPopupUI>()) popup->ShowAlreadyClaimedRewards(tally, GuildUtils::Loc("congratulations"));
        }
        if (GuildGiftBoxPopup* live = self.Get()) live->RefreshSent();
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Not tied to the Ref: the loading popup has to go even if this popup was destroyed meanwhile.
  ServerLoadingPopupUI::Hide();
  if (GuildGiftBoxPopup* live = self.Get()) {
    live->_isClaimingAll = false;
    GuildUtils::SetInteractable(live->_claimAllButton.Get(), true);
  }
  // Passes the failure on to the task once the loading popup is hidden and the button works again.
  if (failure) std::rethrow_exception(failure);
}

void GuildGiftBoxPopup::OnCurrencyChanged(const CurrencyChangedEventData& message) {
  GuildManager* guild = Guilds();
  GuildGiftCatalogModule* catalog = guild != nullptr ? guild->GiftCatalog() : nullptr;
  // Most currencies have nothing to do with gifts; the list is rebuilt just for one that a catalog
  // row costs.
  if (catalog != nullptr && catalog->GetByCostCurrency(message.CurrencyType) != nullptr) RefreshPending();
}

void GuildGiftBoxPopup::OnGuildChatReceived(const GuildChatReceivedMessage& message) {
  const GuildChatMessage& line = message.Chat;
  const std::string me = GuildUtils::MyGamerId();
  // Only the player's own gifts are put on top at once; those of others appear with the next
  // RefreshSent. The test for an empty id keeps a line without a sender from matching a player
  // whose id is not known.
  if (line.Type != EGuildChatMessageType::GIFT || me.empty() || line.SenderGamerId != me || line.GiftBox == nullptr) return;
  PrependSentSlot(line);
}

void GuildGiftBoxPopup::OnGuildLeft(const GuildLeftMessage&) { OnCloseClicked(); }

void GuildGiftBoxPopup::OnGiftSeasonExpired(const GuildGiftSeasonExpiredMessage&) { OnCloseClicked(); }

// A full rebuild, because a changed claim state can change both the slot's template and its rank.
void GuildGiftBoxPopup::OnGiftClaimStateChanged(const GuildGiftClaimStateChangedMessage&) { RefreshSent(); }

}  // namespace game
