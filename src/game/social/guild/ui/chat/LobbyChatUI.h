#pragma once
// The one-line preview of the newest guild chat line that the collapsed chat panel shows; a tap
// asks the panel to expand. Follows every received line. Other players' texts are shown plain.

#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

struct GuildChatMessage;
struct GuildChatReceivedMessage;

class LobbyChatUI : public engine::Component {
 public:
  static constexpr const char* GiftPreviewKey = "GUILD_GIFT_LUCKYBOX_CHAT_DESC";

  engine::Ref<engine::Text> _previewText;
  engine::Ref<engine::Button> _expandButton;
  std::function<void()> OnExpandRequested;

  void Bind();
  void Unbind();
  void SetVisible(bool visible);
  void Refresh();
  void NotifyExpand();
  static std::string PreviewTextOf(const GuildChatMessage* line);

 protected:
  void OnDestroy() override { Unbind(); }

 private:
  void OnChatReceived(const GuildChatReceivedMessage& message);

  bool _subscribed = false;
};

}  // namespace game
