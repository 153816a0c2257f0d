/*
 * Draws the collapsed chat line from the guild manager's cached chats. Bind subscribes and draws
 * once; after that a received message only triggers Refresh, which reads the cache again and
 * ignores the message's content. Refresh picks the newest line and PreviewTextOf turns it into
 * text by its type. Unbind drops the expand callback along with the subscription, so an owner that
 * binds again must also set OnExpandRequested again.
 */
#include "game/social/guild/ui/chat/LobbyChatUI.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/social/guild/core/GuildChatMessage.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void LobbyChatUI::Bind() {
  GuildUtils::BindButton(_expandButton.Get(), [this] { NotifyExpand(); });
  // Binding twice must not subscribe twice. The flag is set only once a broker was found, so a
  // later Bind can still subscribe.
  if (!_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Subscribe<GuildChatReceivedMessage>(this, &LobbyChatUI::OnChatReceived);
      _subscribed = true;
    }
  }
  Refresh();
}

void LobbyChatUI::Unbind() {
  GuildUtils::UnbindButton(_expandButton.Get());
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<GuildChatReceivedMessage>(this);
    _subscribed = false;
  }
  OnExpandRequested = nullptr;
}

void LobbyChatUI::SetVisible(bool visible) {
  if (gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
}

void LobbyChatUI::Refresh() {
  if (_previewText.Get() == nullptr) return;
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  const GuildChatMessage* newest = nullptr;
  // On equal times the line later in the list wins, because the comparison accepts equality.
  // Without a manager newest stays null and the preview becomes empty.
  if (guild != nullptr) {
    // The cached page is newest first with the player's own sends after it, so the newest line
    // is the one with the latest time, not simply the last.
    for (const GuildChatMessage& line : guild->RecentChats())
      if (newest == nullptr || line.SentAt.ToUniversalTime() >= newest->SentAt.ToUniversalTime()) newest = &line;
  }
  GuildUtils::SetPlainText(_previewText.Get(), PreviewTextOf(newest));
}

std::string LobbyChatUI::PreviewTextOf(const GuildChatMessage* line) {
  if (line == nullptr) return {};
  switch (line->Type) {
    case EGuildChatMessageType::SYSTEM: return GuildUtils::FormatChatSystemText(line);
    case EGuildChatMessageType::GIFT: {
      const std::string pattern = LocalizationManager::GetLocalizedText(GiftPreviewKey);
      // If the localized pattern cannot be formatted, it is shown unformatted.
      return engine::TryFormat(pattern, line->SenderNickName).value_or(pattern);
    }
    default:
      // Sender "Mina" with "hi" gives "[Mina] : hi"; without a sender name the message stands
      // alone.
      return line->SenderNickName.empty() ? line->Message : "[" + line->SenderNickName + "] : " + line->Message;
  }
}

void LobbyChatUI::NotifyExpand() {
  if (OnExpandRequested) OnExpandRequested();
}

void LobbyChatUI::OnChatReceived(const GuildChatReceivedMessage&) { Refresh(); }

}  // namespace game
