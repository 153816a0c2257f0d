/*
 * Fills the rows of the guild chat list from chat lines. The shared Bind copies the line, shows
 * the object and passes the copy to the slot type's OnBind, which sets texts, pictures and
 * buttons. Each Bind advances a token, and a picture load started for an earlier line is
 * recognised as outdated by it. The gift slot also derives its buttons and labels from the box,
 * counts down to the expiry in Update, and runs its claim and detail requests one at a time under
 * a shared flag.
 */
#include "game/social/guild/ui/chat/GuildChatSlots.h"

#include <exception>

#include "engine/platform/DeviceInfo.h"
#include "engine/util/DateTimeCulture.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/guild/core/Guild.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildTextRules.h"
#include "game/social/guild/ui/chat/GuildGiftRewardEffectPopup.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {
// The server's refusal of a claim on a box the player already claimed.
constexpr int32_t GIFT_ALREADY_CLAIMED_CODE = 7034;
}  // namespace

// ---- the shared line slot

void GuildChatSlotBase::Bind(const GuildChatMessage* line, const std::string& myGamerId) {
  // Advanced for a null line as well, so that picture loads begun for the former line no longer
  // match once the slot is emptied.
  ++_bindToken;
  if (line == nullptr) {
    _chat.reset();
    gameObject()->SetActive(false);
    return;
  }
  // The slot keeps its own copy because the source line may move or vanish when the chat changes.
  // The gift box is still shared through its pointer.
  _chat = *line;
  gameObject()->SetActive(true);
  OnBind(*_chat, myGamerId);
}

std::string GuildChatSlotBase::FormatRelativeTime(engine::DateTime utc) { return GuildUtils::FormatRelativeTimeFromUtc(utc, 0); }

// The expiry checks on binding, on each countdown step and on a claim click all take their time
// from here, so they agree with one another.
engine::DateTime GuildChatSlotBase::GetServerNowUtc() { return GuildUtils::NowUtc(); }

// The returned pointer leads into the cached guild's member list; use it at once and do not store
// it. The result is null without a manager, a cached guild, an id or a matching member.
const GuildMember* GuildChatSlotBase::FindMember(const std::string& gamerId) {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  const Guild* mine = guild != nullptr ? guild->CachedMyGuild().get() : nullptr;
  if (gamerId.empty() || mine == nullptr) return nullptr;
  for (const GuildMember& member : mine->Members)
    if (member.GamerId == gamerId) return &member;
  return nullptr;
}

void GuildChatSlotBase::ApplyProfile(engine::Image* icon, engine::Image* frame, const std::string& senderGamerId, bool own) {
  int32_t iconIndex = 0, frameIndex = 0;
  // For the player's own lines the equipped picture and frame come first, ahead of the guild's
  // member record.
  if (own) {
    if (PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>()) {
      iconIndex = player->EquippedIconIndex();
      frameIndex = player->EquippedFrameIndex();
    }
  }
  // Each index is filled in separately: an equipped icon 5 with frame 0 keeps icon 5 and takes
  // only the frame from the member record. With neither source the index stays 0.
  if (!(iconIndex > 0 && frameIndex > 0)) {
    if (const GuildMember* member = FindMember(senderGamerId)) {
      if (iconIndex < 1) iconIndex = member->ProfileIcon;
      if (frameIndex <= 0) frameIndex = member->ProfileBorder;
    }
  }
  // By the time a picture is ready, the slot may be destroyed or bound to another line. The check
  // therefore goes through a reference and compares the token taken now with the slot's present
  // one.
  engine::Ref<GuildChatSlotBase> self(this);
  const int32_t token = _bindToken;
  auto current = [self, token] {
    GuildChatSlotBase* live = self.Get();
    return live != nullptr && live->_bindToken == token;
  };
  GuildUtils::LoadProfilePicture(icon, iconIndex, true, current);
  GuildUtils::LoadProfilePicture(frame, frameIndex, false, current);
}

void GuildChatSlotBase::ApplyNickname(engine::Text* label, const std::string& nickName, bool own, int32_t linePassType) {
  if (label == nullptr) return;
  GuildUtils::SetPlainText(label, nickName);
  // The line's pass type colours other players' names. An own name uses the pass applied at
  // present, even on old lines, or 0 without a membership manager.
  int32_t passType = linePassType;
  if (own) {
    MembershipManager* membership = FindManagerQuietly<MembershipManager>();
    passType = membership != nullptr ? membership->GetAppliedPassType() : 0;
  }
  TextUtility::ApplyNicknameColor(label, passType);
}

// ---- member, system and gift lines

void GuildChatMemberSlot::OnBind(const GuildChatMessage& line, const std::string&) {
  ApplyNickname(_nickText.Get(), line.SenderNickName, IsOwn(), line.AppliedPassType);
  GuildUtils::SetPlainText(_messageText.Get(), line.Message);
  GuildUtils::SetText(_relativeTimeText.Get(), FormatRelativeTime(line.SentAt));
  ApplyProfile(_profileIconImage.Get(), _profileFrameImage.Get(), line.SenderGamerId, IsOwn());
}

void GuildChatSystemSlot::OnBind(const GuildChatMessage& line, const std::string&) {
  GuildUtils::SetPlainText(_text.Get(), GuildUtils::FormatChatSystemText(&line));
}

void GuildChatGiftSlot::OnBind(const GuildChatMessage& line, const std::string& myGamerId) {
  // The gift number is taken from the line and not from the box, so a line that came without its
  // box can still be claimed.
  _boundGiftIdx = line.GiftIdx;
  const GuildGiftBox* box = line.GiftBox.get();
  // Own if either the line or the box names the player as sender. Empty ids are ruled out on both
  // sides, so two missing ids never count as a match.
  const bool own = !myGamerId.empty() && ((!line.SenderGamerId.empty() && line.SenderGamerId == myGamerId) ||
                                          (box != nullptr && !box->SenderGamerId.empty() && box->SenderGamerId == myGamerId));
  ApplyNickname(_nickText.Get(), line.SenderNickName, own, line.AppliedPassType);
  ApplyProfile(_profileIconImage.Get(), _profileFrameImage.Get(), line.SenderGamerId, own);
  // The box's creation time is preferred; an unset one falls back to the line's send time.
  const bool boxTime = box != nullptr && box->CreatedAt != engine::DateTime();
  GuildUtils::SetText(_sentTimeText.Get(), FormatRelativeTime(boxTime ? box->CreatedAt : line.SentAt));

  std::string giftName;
  const GradeEntry* entry = nullptr;
  if (box != nullptr) {
    const int32_t grade = GuildUtils::ResolveRelicGrade(box->Grade);
    const std::string gradeName = GuildUtils::Loc(GuildUtils::GetRelicGradeLocKey(grade));
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    std::shared_ptr<const CurrencyDataSO> data = wallet != nullptr ? wallet->GetCurrencyData(box->CostCurrencyType) : nullptr;
    const std::string currencyName = data != nullptr && !data->currencyName.empty() ? GuildUtils::Loc(data->currencyName) : std::string();
    // A currency named Gems with a grade named Rare gives "Gems(Rare)"; without a currency name
    // the grade stands alone.
    giftName = currencyName.empty() ? gradeName : currencyName + "(" + gradeName + ")";
    entry = GuildUtils::GiftIconEntry(grade);
  }
  // These three calls run without a box too, since a reused slot could otherwise keep the name and
  // pictures of the gift it showed before.
  GuildUtils::SetText(_giftNameText.Get(), giftName);
  GuildUtils::SetSprite(_backgroundImage.Get(), entry != nullptr ? entry->slotBackgroundSprite : std::string());
  GuildUtils::SetSprite(_arrowImage.Get(), entry != nullptr ? entry->arrowSprite : std::string());
  // The claim button takes the closed picture and the detail button the sent one. A button is left
  // alone when its target graphic is not an image.
  if (entry != nullptr) {
    if (engine::Button* claim = _claimButton.Get())
      if (auto* image = dynamic_cast<engine::Image*>(claim->targetGraphic())) image->SetSprite(ResourceUtility::LoadSprite(entry->closedSprite));
    if (engine::Button* detail = _claimedDetailButton.Get())
      if (auto* image = dynamic_cast<engine::Image*>(detail->targetGraphic())) image->SetSprite(ResourceUtility::LoadSprite(entry->sentSprite));
  }
  ApplyState(box);
  GuildUtils::BindButton(_claimButton.Get(), [this] { OnClaimClicked(); });
  GuildUtils::BindButton(_claimedDetailButton.Get(), [this] { OnClaimedDetailClicked(); });
}

void GuildChatGiftSlot::ApplyState(const GuildGiftBox* box) {
  // Cleared before anything else so that a reused slot does not go on counting towards the former
  // gift's expiry.
  _isCountingDown = false;
  _boundExpiresAtUtc = engine::DateTime();
  engine::GameObject* remaining = _expireRemainingText.Get() != nullptr ? _expireRemainingText->gameObject() : nullptr;
  // Without a box neither the expiry nor the claim is known. The claim button is offered and the
  // expiry stays unset, so a click passes the local expiry check and the server's reply decides.
  if (box == nullptr) {
    GuildUtils::SetShown(_dimOverlay.Get(), false);
    GuildUtils::SetShown(_expiredLabel.Get(), false);
    GuildUtils::SetText(_expireRemainingText.Get(), {});
    GuildUtils::SetShown(remaining, false);
    GuildUtils::SetShown(_claimedDetailButton.Get() != nullptr ? _claimedDetailButton->gameObject() : nullptr, false);
    GuildUtils::SetShown(_claimButton.Get() != nullptr ? _claimButton->gameObject() : nullptr, true);
    return;
  }
  const engine::DateTime now = GetServerNowUtc();
  // An unset expiry means the gift does not run out: it is not dimmed, its remaining text is empty
  // and no countdown starts.
  const bool hasExpiry = box->ExpiresAt != engine::DateTime();
  const bool expired = hasExpiry && now >= box->ExpiresAt;
  _boundExpiresAtUtc = box->ExpiresAt;
  // Only the claim decides which button shows. An expired gift keeps its button under the overlay,
  // and a click on claim then answers with the expiry toast.
  GuildUtils::SetShown(_claimedDetailButton.Get() != nullptr ? _claimedDetailButton->gameObject() : nullptr, box->ClaimedByMe);
  GuildUtils::SetShown(_claimButton.Get() != nullptr ? _claimButton->gameObject() : nullptr, !box->ClaimedByMe);
  GuildUtils::SetShown(_dimOverlay.Get(), expired);
  GuildUtils::SetShown(_expiredLabel.Get(), expired);
  GuildUtils::SetShown(remaining, !expired);
  GuildUtils::SetText(_expireRemainingText.Get(), expired ? std::string() : FormatRemainingTime(box->ExpiresAt, now));
  if (!expired && hasExpiry) {
    _isCountingDown = true;
    // Due at once, so the next Update refreshes the text without waiting a second.
    _nextCountdownUpdate = engine::Time::realtimeSinceStartup();
  }
}

std::string GuildChatGiftSlot::FormatRemainingTime(engine::DateTime expiresAt, engine::DateTime now) {
  if (expiresAt == engine::DateTime()) return {};
  const engine::TimeSpan span = expiresAt - now;
  if (span.TotalSeconds() <= 0.0) return "<sprite name=icon_time> 00:00:00";
  // Hours are taken from the whole span and are not cut at a day: 1 day, 2 hours, 3 minutes and 4
  // seconds reads 26:03:04.
  const auto hours = static_cast<int64_t>(span.Ticks() / engine::TimeSpan::TicksPerHour);
  return engine::Format("<sprite name=icon_time> {0:00}:{1:00}:{2:00}", hours, span.Minutes(), span.Seconds());
}

void GuildChatGiftSlot::Update() {
  if (!_isCountingDown) return;
  const float realtime = engine::Time::realtimeSinceStartup();
  if (realtime < _nextCountdownUpdate) return;
  // Counted from the present moment and not from the missed due time, so a long stall brings one
  // refresh and not a burst of them.
  _nextCountdownUpdate = realtime + 1.0f;
  const engine::DateTime now = GetServerNowUtc();
  if (_boundExpiresAtUtc == engine::DateTime() || now >= _boundExpiresAtUtc) {
    ShowExpired();
    return;
  }
  GuildUtils::SetText(_expireRemainingText.Get(), FormatRemainingTime(_boundExpiresAtUtc, now));
}

// Brings a visible row to the expired look that ApplyState gives on binding, without a new bind.
// The claim and detail buttons stay as they were.
void GuildChatGiftSlot::ShowExpired() {
  _isCountingDown = false;
  GuildUtils::SetShown(_expireRemainingText.Get() != nullptr ? _expireRemainingText->gameObject() : nullptr, false);
  GuildUtils::SetShown(_expiredLabel.Get(), true);
  GuildUtils::SetShown(_dimOverlay.Get(), true);
}

void GuildChatGiftSlot::OnClaimClicked() {
  // One request at a time: the flag is shared with the detail button, so neither click starts
  // anything while the other's request runs. Gift numbers below 1 are not claimable.
  if (_isOpening || _boundGiftIdx < 1) return;
  // A gift known to be expired is refused here without a server request.
  if (_boundExpiresAtUtc != engine::DateTime() && GetServerNowUtc() >= _boundExpiresAtUtc) {
    GuildUtils::Toast(GuildErrorMessage::ResolveByCode("GUILD_GIFT_EXPIRED"));
    return;
  }
  OpenAsync().Forget();
}

engine::Task<> GuildChatGiftSlot::OpenAsync() {
  // The slot may be destroyed during any of the awaits below. After the first one, members are
  // reached only through this reference, never through this directly.
  engine::Ref<GuildChatGiftSlot> self(this);
  _isOpening = true;
  std::exception_ptr failure;
  try {
    if (GuildManager* guild = FindManagerQuietly<GuildManager>()) {
      engine::Task<std::optional<ServerResponse<GuildClaimGiftResponse>>> claim = guild->ClaimGiftAsync(_boundGiftIdx);
      std::optional<ServerResponse<GuildClaimGiftResponse>> reply = co_await claim;
      std::shared_ptr<GuildGiftBox> box;
      if (reply && reply->data && reply->data->gift)
        box = std::make_shared<GuildGiftBox>(reply->data->gift->ToModel(GuildUtils::MyGamerId()));
      // A box exists only when the reply and its data do, so both can be read in this branch
      // without further checks.
      if (box != nullptr) {
        // A reply can carry the gift although nothing was gained, through an error or an amount
        // below 1. The player then sees the gift's details together with the error toast, not the
        // reward effect.
        if (reply->hasError || reply->data->claimedAmount < 1) {
          if (FindManagerQuietly<UIManager>() != nullptr) ScreenTypeRegistry::Show(ScreenNames::GUILD_GIFT_DETAIL_POPUP, UIParams{box});
          GuildUtils::ShowGiftClaimErrorToast(reply);
        } else {
          const GuildClaimGiftResponse data = *reply->data;
          engine::Task<> effect = GuildGiftRewardEffectPopup::ShowAndWaitAsync(GuildUtils::ResolveRelicGrade(box->Grade));
          // The effect has to finish before the reward and the details are shown.
          co_await effect;
          GuildUtils::ShowGiftClaimRewardThenDetail(FindManagerQuietly<UIManager>(), &data, box);
        }
      } else {
        // This refusal came without the gift, so its details are requested separately. The toast
        // below follows even if the slot is gone and that step is skipped.
        if (reply && reply->code == GIFT_ALREADY_CLAIMED_CODE) {
          GuildChatGiftSlot* live = self.Get();
          if (GuildManager* again = FindManagerQuietly<GuildManager>(); live != nullptr && again != nullptr) {
            engine::Task<> detail = again->OpenGiftDetailAsync(live->_boundGiftIdx);
            co_await detail;
          }
        }
        GuildUtils::ShowGiftClaimErrorToast(reply);
      }
    }
  } catch (...) {
    // The exception is held back so that the flag is cleared on failure as well; otherwise the
    // slot would ignore every later click. It is rethrown afterwards.
    failure = std::current_exception();
  }
  // The flag belongs to the slot and not to the bound gift: Bind leaves it alone, so it lasts
  // until the request ends.
  if (GuildChatGiftSlot* live = self.Get()) live->_isOpening = false;
  if (failure) std::rethrow_exception(failure);
}

void GuildChatGiftSlot::OnClaimedDetailClicked() {
  if (_isOpening || _boundGiftIdx <= 0) return;
  OpenDetailAsync().Forget();
}

// Follows the same pattern as OpenAsync: the flag is set for the length of the request, cleared
// through the reference if the slot still lives, and a failure is passed on only after that.
engine::Task<> GuildChatGiftSlot::OpenDetailAsync() {
  engine::Ref<GuildChatGiftSlot> self(this);
  _isOpening = true;
  std::exception_ptr failure;
  try {
    if (GuildManager* guild = FindManagerQuietly<GuildManager>()) {
      engine::Task<> detail = guild->OpenGiftDetailAsync(_boundGiftIdx);
      co_await detail;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (GuildChatGiftSlot* live = self.Get()) live->_isOpening = false;
  if (failure) std::rethrow_exception(failure);
}

// ---- the date separator

void GuildChatDateSeparatorSlot::Bind(engine::DateTime localDay) {
  // Shown before the label is checked, so a separator without a label still appears as a row. The
  // day arrives already in local time and is not converted again.
  gameObject()->SetActive(true);
  if (_dateText.Get() == nullptr) return;
  // The day under the device's culture; a pattern the formatter cannot read (a broken
  // localisation entry) shows the plain date rather than failing the row.
  const std::string pattern = LocalizationManager::GetLocalizedText(DateFormatKey);
  // The pattern comes from the game's localisation, while the culture follows the device's locale,
  // so the two may belong to different languages.
  const engine::DateTimeCulture& culture = engine::DateTimeCulture::ForLocale(engine::DeviceInfo::SystemLocale());
  GuildUtils::SetText(_dateText.Get(), localDay.ToString(pattern, culture).value_or(localDay.ToString("yyyy-MM-dd").value_or(std::string())));
}

}  // namespace game
