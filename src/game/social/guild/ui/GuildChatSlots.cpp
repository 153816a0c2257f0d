/*
 * Fills the rows of the chat list and switches them on as they are bound. A message row shows the
 * sender and a text picked by message type; a date row shows a local day in a localized pattern.
 */
#include "game/social/guild/ui/GuildChatSlots.h"

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/social/guild/core/GuildChatMessage.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/social/guild/ui/LobbyChatUI.h"

namespace game {

// System and gift texts are built from the whole message, while other types show the stored
// Message as it is.
std::string GuildChatSlotBase::MessageTextOf(const GuildChatMessage& line) {
  switch (line.Type) {
    case EGuildChatMessageType::SYSTEM: return GuildUtils::FormatChatSystemText(&line);
    case EGuildChatMessageType::GIFT: return LobbyChatUI::PreviewTextOf(&line);
    default: return line.Message;
  }
}

void GuildChatSlotBase::Bind(const GuildChatMessage& line, const std::string&) {
  gameObject()->SetActive(true);
  _boundId = line.Id;
  GuildUtils::SetPlainText(_nickNameText.Get(), line.SenderNickName);
  GuildUtils::SetPlainText(_messageText.Get(), MessageTextOf(line));
}

void GuildChatDateSeparatorSlot::Bind(engine::DateTime localDay) {
  gameObject()->SetActive(true);
  if (_dateText.Get() == nullptr) return;
  const std::string pattern = LocalizationManager::GetLocalizedText(DateFormatKey);
  // If the localized pattern cannot be applied, the day falls back to yyyy-MM-dd, and to an empty
  // text if that fails too.
  GuildUtils::SetText(_dateText.Get(), localDay.ToString(pattern).value_or(localDay.ToString("yyyy-MM-dd").value_or(std::string())));
}

}  // namespace game
