/*
 * Lets one slot stand for either a box still to send or one already sent, and hands a tap to the
 * callback of that kind. Both bindings start with ResetState, so data and callbacks of the other
 * kind are gone before new ones are stored. They then set picture, tint, label and tap handler, or
 * hide the slot when given null.
 */
#include "game/social/guild/ui/chat/GuildGiftSlot.h"

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/social/guild/core/GuildChatMessage.h"
#include "game/social/guild/core/GuildTextRules.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace game {

// Only data and callbacks are cleared; picture, label and button listener stay. A listener still
// attached does nothing, since the click methods check these fields first.
void GuildGiftSlot::ResetState() {
  _pendingRow.reset();
  _sentBox.reset();
  _sentState = GuildGiftSentState::UnclaimedActive;
  _pendingClicked = nullptr;
  _sentClicked = nullptr;
}

void GuildGiftSlot::BindPending(const ClanGiftDataData* row, std::function<void(const ClanGiftDataData&)> onClicked) {
  ResetState();
  _pendingClicked = std::move(onClicked);
  if (row == nullptr) {
    gameObject()->SetActive(false);
    return;
  }
  // The row is copied, so the slot does not depend on how long the caller's row lives.
  _pendingRow = *row;
  gameObject()->SetActive(true);
  ApplySprite(GuildUtils::GiftClosedSprite(static_cast<int32_t>(row->grade)));
  ApplyTint(NormalColor);
  SetStatusText(StatusKeyWait);
  BindClickListener([this] { OnPendingClicked(); });
}

void GuildGiftSlot::BindSent(std::shared_ptr<GuildGiftBox> box, GuildGiftSentState state,
                             std::function<void(std::shared_ptr<GuildGiftBox>)> onClicked) {
  ResetState();
  _sentState = state;
  _sentClicked = std::move(onClicked);
  if (box == nullptr) {
    gameObject()->SetActive(false);
    return;
  }
  _sentBox = std::move(box);
  gameObject()->SetActive(true);
  // Reads _sentBox because box was moved from above and is now null. An expired box keeps the
  // closed picture and is told apart by the dim tint.
  ApplySprite(state == GuildGiftSentState::Claimed ? GuildUtils::GiftSentSprite(_sentBox->Grade)
                                                   : GuildUtils::GiftClosedSprite(_sentBox->Grade));
  ApplyTint(state == GuildGiftSentState::Expired ? DimColor : NormalColor);
  SetStatusText(ResolveStatusKey(state));
  BindClickListener([this] { OnSentClicked(); });
}

std::string GuildGiftSlot::ResolveStatusKey(GuildGiftSentState state) {
  switch (state) {
    case GuildGiftSentState::Claimed: return StatusKeyUsed;
    case GuildGiftSentState::Expired: return StatusKeyExpired;
    default: return StatusKeyView;
  }
}

GuildGiftSentState GuildGiftSlot::ResolveSentSlotState(const GuildGiftBox& box, engine::DateTime now) {
  if (box.ClaimedByMe) return GuildGiftSentState::Claimed;
  // A default ExpiresAt means the box does not expire. The limit itself counts as expired: with
  // expiry at 12:00, a now of 12:00 gives Expired. The claimed check comes first, so a claimed box
  // stays Claimed after that time.
  if (box.ExpiresAt != engine::DateTime() && now >= box.ExpiresAt) return GuildGiftSentState::Expired;
  return GuildGiftSentState::UnclaimedActive;
}

void GuildGiftSlot::OnPendingClicked() {
  // The callback is tested too, because calling an empty std::function throws.
  if (_pendingRow && _pendingClicked) _pendingClicked(*_pendingRow);
}

void GuildGiftSlot::OnSentClicked() {
  if (_sentBox == nullptr) return;
  // This is the state passed in at binding; it is not worked out again at the tap.
  if (_sentState == GuildGiftSentState::Expired) {
    GuildUtils::Toast(GuildErrorMessage::ResolveByCode("GUILD_GIFT_EXPIRED"));
    return;
  }
  if (_sentClicked) _sentClicked(_sentBox);
}

// A slot that was disabled has to be bound again before it reacts to taps. The bindings therefore
// activate the object first and attach the listener last.
void GuildGiftSlot::OnDisable() { GuildUtils::UnbindButton(_slotButton.Get()); }

void GuildGiftSlot::ApplySprite(const std::string& path) { GuildUtils::SetSprite(_boxImage.Get(), path); }

void GuildGiftSlot::ApplyTint(engine::Color color) {
  if (engine::Image* image = _boxImage.Get()) image->SetColor(color);
}

void GuildGiftSlot::SetStatusText(const std::string& key) {
  engine::Text* text = _statusText.Get();
  if (text == nullptr) return;
  // An empty key clears and hides the label; the next key that is not empty shows it again.
  if (key.empty()) {
    text->SetText({});
    GuildUtils::SetShown(text->gameObject(), false);
    return;
  }
  GuildUtils::SetShown(text->gameObject(), true);
  text->SetText(LocalizationManager::GetLocalizedText(key));
}

void GuildGiftSlot::BindClickListener(std::function<void()> action) {
  GuildUtils::BindButton(_slotButton.Get(), std::move(action));
}

}  // namespace game
