#pragma once
// The guild's home screen: flag, name and level; the hall, raid, mission, supply, shop and
// minion co-operation buttons; the chat docked at the bottom (100 high, 2400 when expanded, with
// a backdrop that collapses it); the members walking about the picture; "guild_lobby_bgm" while
// open and "lobby_bgm" after. Opening also warms the guild's sub-caches. Follows
// GuildUpdatedMessage (header, walkers) and GuildLeftMessage (closes, bottom tabs back to the
// lobby). The chat panel in the chat root is bound while the lobby is open; a locked panel is not
// collapsed.
// Screens the guild raid, mission, discount, shop and office areas bring are opened by name; the
// missions only over a fresh mission status ("guild_load_failed" when it cannot be loaded).

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildChatPanel;
class GuildLobbyMemberWanderer;
struct GuildLeftMessage;
struct GuildUpdatedMessage;
struct Guild;

class GuildLobbyUI : public UIBase {
 public:
  static constexpr float CollapsedChatHeight = 100.0f;
  static constexpr float ExpandedChatHeight = 2400.0f;
  static constexpr const char* GuildLobbyBGM = "guild_lobby_bgm";
  static constexpr const char* MainLobbyBGM = "lobby_bgm";
  static constexpr const char* LoadFailedKey = "guild_load_failed";
  static constexpr const char* DiscountLoadFailedKey = "guild_discount_load_failed";
  static constexpr float ToastDuration = 0.1f;  // every toast of the lobby

  engine::Ref<engine::Image> _guildIconImage;
  engine::Ref<engine::Text> _guildNameText;
  engine::Ref<engine::Text> _guildLevelText;
  engine::Ref<engine::Button> _hallButton;
  engine::Ref<engine::Button> _raidButton;
  engine::Ref<engine::Button> _missionButton;
  engine::Ref<engine::Button> _supplyButton;
  engine::Ref<engine::Button> _shopButton;
  engine::Ref<engine::Button> _minionCoopButton;
  engine::Ref<engine::RectTransform> _guildChatRoot;
  engine::Ref<engine::Button> _chatBackdropButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<GuildLobbyMemberWanderer> _memberWanderer;
  engine::Ref<GuildChatPanel> _chatPanel;

  void ExpandChat();
  void CollapseChat();
  bool IsChatExpanded() const { return _isChatExpanded; }
  // The buttons: each plays the click, then opens its screen.
  void OnHallClicked();
  void OnRaidClicked();
  void OnQuestClicked();
  void OnDiscountClicked();
  void OnShopClicked();
  void OnMinionCoopClicked();
  void OnCloseClicked();
  engine::Task<> OpenHallAsync();
  engine::Task<> OpenMissionAsync();
  // The supply discount: at once from a held state (refreshed behind it), else OpenDiscountColdAsync.
  void OpenDiscount();
  engine::Task<> OpenDiscountColdAsync();
  void OpenPersonnelOffice();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void ApplyHeader(const Guild* guild);
  void StartWanderers();
  void SetChatExpanded(bool expanded, bool force);
  void OnGuildUpdated(const GuildUpdatedMessage& message);
  void OnGuildLeft(const GuildLeftMessage& message);
  void OpenByName(const char* screen);
  void CloseLobby();
  void Unsubscribe();

  bool _isChatExpanded = false;
  bool _subscribed = false;
};

}  // namespace game
