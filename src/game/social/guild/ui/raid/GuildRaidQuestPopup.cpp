#include "game/social/guild/ui/raid/GuildRaidQuestPopup.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/raid/GuildRaidQuestPanel.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void GuildRaidQuestPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GuildRaidQuestPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  BindButtons();
  SelectTab(ETab::Personal);
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Subscribe<GuildLeftMessage>(this, &GuildRaidQuestPopup::OnGuildLeft);
  }
  LoadQuestStatus();
}

void GuildRaidQuestPopup::Closed(const UIParams& param) {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<GuildLeftMessage>(this);
  UnbindButtons();
  UIBase::Closed(param);
}

void GuildRaidQuestPopup::OnDestroy() {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<GuildLeftMessage>(this);
  UIBase::OnDestroy();
}

void GuildRaidQuestPopup::BindButtons() {
  GuildUtils::BindButton(_personalTabButton.Get(), [this] { SelectTab(ETab::Personal); });
  GuildUtils::BindButton(_guildTabButton.Get(), [this] { SelectTab(ETab::Guild); });
  GuildUtils::BindButton(_closeButton.Get(), [this] { CloseSelf(); });
  GuildUtils::BindButton(_backGroundCloseButton.Get(), [this] { CloseSelf(); });
}

void GuildRaidQuestPopup::UnbindButtons() {
  for (engine::Button* button :
       {_personalTabButton.Get(), _guildTabButton.Get(), _closeButton.Get(), _backGroundCloseButton.Get()})
    GuildUtils::UnbindButton(button);
}

void GuildRaidQuestPopup::CloseSelf() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildRaidQuestPopup>();
}

void GuildRaidQuestPopup::OnGuildLeft(const GuildLeftMessage&) { CloseSelf(); }

void GuildRaidQuestPopup::SelectTab(ETab tab) {
  const bool personal = tab == ETab::Personal;
  if (engine::Text* text = _personalTabText.Get()) text->SetColor(personal ? TabActivated : TabInactivated);
  if (engine::Text* text = _guildTabText.Get()) text->SetColor(personal ? TabInactivated : TabActivated);
  if (GuildRaidQuestPanel* panel = _personalPanel.Get()) panel->gameObject()->SetActive(personal);
  if (GuildRaidQuestPanel* panel = _guildPanel.Get()) panel->gameObject()->SetActive(!personal);
  if (engine::Image* marker = _tabIndicatorImage.Get()) {
    engine::Vector2 scale = marker->transform()->localScale();
    scale.x = personal ? 1.0f : -1.0f;
    marker->transform()->SetLocalScale(scale);
  }
}

void GuildRaidQuestPopup::LoadQuestStatus() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) return;
  const bool cached = guild->CachedRaidQuestStatus().has_value();
  BindPanels(guild->CachedRaidQuestStatus());
  if (!cached) FetchQuestStatusAsync().Forget();
}

engine::Task<> GuildRaidQuestPopup::FetchQuestStatusAsync() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  engine::Ref<GuildRaidQuestPopup> self(this);
  engine::Task<GuildManager::Reply<GuildRaidQuestStatusResponse>> request = guild->GetRaidQuestStatusAsync();
  GuildManager::Reply<GuildRaidQuestStatusResponse> reply = co_await request;
  if (!self || !GuildUtils::Succeeded(reply)) co_return;
  guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  guild->CacheRaidQuestStatus(*reply->data);
  BindPanels(*reply->data);
}

void GuildRaidQuestPopup::BindPanels(const std::optional<GuildRaidQuestStatusResponse>& status) {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) return;
  if (GuildRaidQuestPanel* panel = _personalPanel.Get()) {
    std::optional<std::vector<GuildRaidRewardTier>> tiers;
    if (guild->RaidPersonalReward() != nullptr) tiers = guild->RaidPersonalReward()->GetTiers();
    panel->Bind("personal", tiers, status ? status->my_daily_damage : 0,
                status ? status->claimed_personal_ids : std::nullopt);
  }
  if (GuildRaidQuestPanel* panel = _guildPanel.Get()) {
    std::optional<std::vector<GuildRaidRewardTier>> tiers;
    if (guild->RaidMemberReward() != nullptr) tiers = guild->RaidMemberReward()->GetTiers();
    panel->Bind("member", tiers, status ? status->guild_daily_damage : 0,
                status ? status->claimed_member_ids : std::nullopt);
  }
}

}  // namespace game
