/*
 * Opening the popup and showing it again both read a gift box out of the untyped parameter and
 * redraw the popup from it, or hide the popup when no box is found. Claimer rows are created from
 * a template and destroyed before the next binding and on closing, so rows of an earlier box do
 * not mix with the current ones. Picture loads can finish after the call that starts them, so they
 * carry a check against a counter that the next sender binding raises.
 */
#include "game/social/guild/ui/chat/GuildGiftDetailPopup.h"

#include <algorithm>
#include <any>

#include "engine/object/Object.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/guild/core/Guild.h"
#include "game/social/guild/core/GuildChatMessage.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

void GuildGiftClaimerSlot::Bind(const GuildGiftClaim* claim) {
  // A null claim hides the row, and a later claim switches it on again, so a slot can be reused
  // either way.
  if (claim == nullptr) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  GuildUtils::SetPlainText(_nickNameText.Get(), claim->NickName);
  GuildUtils::SetText(_amountText.Get(), std::to_string(claim->Amount));
}

void GuildGiftDetailPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  GuildUtils::BindButton(_closeButton.Get(), [this] { OnCloseClicked(); });
  GuildUtils::BindButton(_backgroundButton.Get(), [this] { OnCloseClicked(); });
}

void GuildGiftDetailPopup::OnCloseClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildGiftDetailPopup>();
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so the two
// accepted types can be tried in turn. A shared box is handed on as it is, while a plain one is
// copied into a new shared box. A shared pointer that holds null comes back as null and counts as
// no box.
std::shared_ptr<GuildGiftBox> GuildGiftDetailPopup::ParseBox(const UIParams& param) {
  if (param.empty()) return nullptr;
  if (const auto* shared = std::any_cast<std::shared_ptr<GuildGiftBox>>(&param[0])) return *shared;
  if (const auto* plain = std::any_cast<GuildGiftBox>(&param[0])) return std::make_shared<GuildGiftBox>(*plain);
  return nullptr;
}

void GuildGiftDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  BindOrClose(param);
}

void GuildGiftDetailPopup::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  BindOrClose(param);
}

void GuildGiftDetailPopup::BindOrClose(const UIParams& param) {
  if (std::shared_ptr<GuildGiftBox> box = ParseBox(param)) {
    Bind(*box);
  } else {
    OnCloseClicked();
  }
}

void GuildGiftDetailPopup::Closed(const UIParams& param) {
  ClearClaimers();
  UIBase::Closed(param);
}

void GuildGiftDetailPopup::Bind(const GuildGiftBox& box) {
  BindGradeBox(box);
  BindSenderProfile(box);
  if (engine::Text* mine = _myClaimedAmountText.Get()) {
    // The share is shown only when the player has claimed, but the text is written in both cases.
    GuildUtils::SetShown(mine->gameObject(), box.ClaimedByMe);
    mine->SetText(engine::Format("<sprite name=Gem_Icon> {0}", box.MyClaimedAmount));
  }
  // The box stores what is left, so the claimed count is a subtraction: 10 places with 7 left
  // shows "3/10". If more were left than the maximum, the clamp shows 0 instead of a negative
  // number. The amount below works the same way.
  const int32_t claimed = std::max(0, box.MaxClaimers - box.RemainingClaimers);
  GuildUtils::SetText(_claimersProgressText.Get(), engine::Format("{0}/{1}", claimed, box.MaxClaimers));
  const int32_t taken = std::max(0, box.TotalAmount - box.RemainingAmount);
  GuildUtils::SetText(_amountProgressText.Get(), engine::Format("<sprite name=Gem_Icon> {0}/{1}", taken, box.TotalAmount));
  BindClaimers(box);
}

void GuildGiftDetailPopup::BindGradeBox(const GuildGiftBox& box) {
  const int32_t grade = GuildUtils::ResolveRelicGrade(box.Grade);
  // Grade 2 picks the mythic box and 1 the legendary one; any other value falls back to epic.
  GuildUtils::SetSprite(_gradeBoxImage.Get(), grade == 2 ? _mythicBoxSprite : grade == 1 ? _legendaryBoxSprite : _epicBoxSprite);
}

void GuildGiftDetailPopup::BindSenderProfile(const GuildGiftBox& box) {
  // Raised before the loads start, so callbacks of an earlier binding stop matching. If the first
  // binding took 1 and this one takes 2, a picture requested under 1 fails the check.
  const int32_t token = ++_profileToken;
  const std::string me = GuildUtils::MyGamerId();
  // Without the empty check, a player whose id is not known yet would match a box that has an
  // empty sender id.
  const bool mine = !me.empty() && me == box.SenderGamerId;
  int32_t passType = 0;
  // The pass type is looked up only for the player's own box; for other senders the nickname
  // colour is applied with 0.
  if (MembershipManager* membership = FindManagerQuietly<MembershipManager>(); mine && membership != nullptr)
    passType = membership->GetAppliedPassType();
  if (engine::Text* nick = _senderNickText.Get()) {
    GuildUtils::SetPlainText(nick, box.SenderNickName);
    TextUtility::ApplyNicknameColor(nick, passType);
  }
  const auto [icon, frame] = ResolveSenderProfileIndices(box.SenderGamerId);
  // The check captures a Ref and not the bare pointer, because it may run after the popup is gone;
  // Get() then gives null and the picture is dropped.
  engine::Ref<GuildGiftDetailPopup> self(this);
  auto current = [self, token] {
    GuildGiftDetailPopup* live = self.Get();
    return live != nullptr && live->_profileToken == token;
  };
  GuildUtils::LoadProfilePicture(_senderIconImage.Get(), icon, true, current);
  GuildUtils::LoadProfilePicture(_senderFrameImage.Get(), frame, false, current);
}

std::pair<int32_t, int32_t> GuildGiftDetailPopup::ResolveSenderProfileIndices(const std::string& senderGamerId) {
  int32_t icon = 0, frame = 0;
  const std::string me = GuildUtils::MyGamerId();
  if (PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>(); player != nullptr && !me.empty() && me == senderGamerId) {
    icon = player->EquippedIconIndex();
    frame = player->EquippedFrameIndex();
  }
  // The guild is consulted only if something is still below 1. An equipped icon 5 with frame 0
  // goes on to the member record, which fills the frame and leaves the icon at 5.
  if (icon >= 1 && frame >= 1) return {icon, frame};
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  const Guild* mine = guild != nullptr ? guild->CachedMyGuild().get() : nullptr;
  if (mine == nullptr) return {icon, frame};
  for (const GuildMember& member : mine->Members) {
    if (member.GamerId != senderGamerId) continue;
    if (icon < 1) icon = member.ProfileIcon;
    if (frame < 1) frame = member.ProfileBorder;
    break;
  }
  // The indices can still be below 1 here, when the sender is not among the cached members or the
  // record has none either.
  return {icon, frame};
}

void GuildGiftDetailPopup::BindClaimers(const GuildGiftBox& box) {
  // Clearing comes before the early return, so a box without claims does not keep the rows of the
  // previous one.
  ClearClaimers();
  if (box.Claims.empty() || _claimerRoot.Get() == nullptr || !_claimerSlotTemplate) return;
  for (const GuildGiftClaim& claim : box.Claims) {
    engine::GameObject* go = engine::Object::Instantiate(*_claimerSlotTemplate, _claimerRoot->transform());
    auto* slot = go != nullptr ? go->GetComponent<GuildGiftClaimerSlot>() : nullptr;
    if (slot == nullptr) continue;
    slot->Bind(&claim);
    _claimerSlots.emplace_back(slot);
  }
}

void GuildGiftDetailPopup::ClearClaimers() {
  // A row may already have been destroyed by other means; its Ref then gives null and it is
  // skipped.
  for (auto& slot : _claimerSlots)
    if (GuildGiftClaimerSlot* live = slot.Get()) engine::Object::Destroy(live->gameObject());
  _claimerSlots.clear();
}

}  // namespace game
