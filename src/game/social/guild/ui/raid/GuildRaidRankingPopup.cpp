/*
 * Runs the ranking popup from opening to closing. Opened binds the buttons, shows the member tab,
 * hides the info panel, subscribes to the guild-left message and starts one request whose reply
 * fills both panels. Tab taps afterwards only switch which panel is active and how the tabs are
 * drawn. Closed drops the subscription and the button handlers before the base class closes.
 */
#include "game/social/guild/ui/raid/GuildRaidRankingPopup.h"

#include "engine/ui/RectTransform.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/raid/GuildRaidGuildRankingPanel.h"
#include "game/social/guild/ui/raid/GuildRaidMemberRankingPanel.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void GuildRaidRankingPopup::OnCreate() {
  UIBase::OnCreate();
  // Set after the base call, so this value stands whatever the base put there.
  uiPosition = eUIPosition::Popup;
}

void GuildRaidRankingPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  BindButtons();
  SelectTab(ETab::Member);
  ShowInfoPanel(false);
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    // Dropping any earlier subscription first keeps a second Opened without a Closed between from
    // handling the message twice.
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Subscribe<GuildLeftMessage>(this, &GuildRaidRankingPopup::OnGuildLeft);
  }
  LoadRankingAsync().Forget();
}

void GuildRaidRankingPopup::Closed(const UIParams& param) {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<GuildLeftMessage>(this);
  UnbindButtons();
  UIBase::Closed(param);
}

void GuildRaidRankingPopup::OnDestroy() {
  // Repeats the step in Closed, because a popup can be destroyed without being closed and the
  // broker must not keep a handler on a dead object.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<GuildLeftMessage>(this);
  UIBase::OnDestroy();
}

void GuildRaidRankingPopup::BindButtons() {
  GuildUtils::BindButton(_memberTabButton.Get(), [this] { SelectTab(ETab::Member); });
  GuildUtils::BindButton(_guildTabButton.Get(), [this] { SelectTab(ETab::Guild); });
  GuildUtils::BindButton(_closeButton.Get(), [this] { CloseSelf(); });
  GuildUtils::BindButton(_infoButton.Get(), [this] { ShowInfoPanel(true); });
  GuildUtils::BindButton(_infoPanelCloseButton.Get(), [this] { ShowInfoPanel(false); });
  GuildUtils::BindButton(_infoPanelBackground.Get(), [this] { ShowInfoPanel(false); });
}

void GuildRaidRankingPopup::UnbindButtons() {
  // This list must name each button that BindButtons binds; one left out would keep a handler that
  // captures this popup.
  for (engine::Button* button : {_memberTabButton.Get(), _guildTabButton.Get(), _closeButton.Get(), _infoButton.Get(),
                                 _infoPanelCloseButton.Get(), _infoPanelBackground.Get()})
    GuildUtils::UnbindButton(button);
}

void GuildRaidRankingPopup::CloseSelf() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildRaidRankingPopup>();
}

void GuildRaidRankingPopup::ShowInfoPanel(bool shown) { GuildUtils::SetShown(_infoPanel.Get(), shown); }

void GuildRaidRankingPopup::OnGuildLeft(const GuildLeftMessage&) { CloseSelf(); }

void GuildRaidRankingPopup::SelectTab(ETab tab) {
  const bool member = tab == ETab::Member;
  if (engine::Text* text = _memberTabText.Get()) text->SetColor(member ? TabActivated : TabInactivated);
  if (engine::Text* text = _guildTabText.Get()) text->SetColor(member ? TabInactivated : TabActivated);
  if (GuildRaidMemberRankingPanel* panel = _memberPanel.Get()) panel->gameObject()->SetActive(member);
  if (GuildRaidGuildRankingPanel* panel = _guildPanel.Get()) panel->gameObject()->SetActive(!member);
  if (engine::Image* marker = _tabIndicatorImage.Get()) {
    engine::Transform* t = marker->transform();
    engine::Vector2 scale = t->localScale();
    // One picture serves both tabs: an x scale of 1 marks the member side and -1 mirrors it to the
    // guild side. The y scale is kept as it was.
    scale.x = member ? 1.0f : -1.0f;
    t->SetLocalScale(scale);
  }
}

engine::Task<> GuildRaidRankingPopup::LoadRankingAsync() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  // Taken before the wait, as the popup may be gone when the reply comes. It is tested first on
  // resuming, before a panel field is read.
  engine::Ref<GuildRaidRankingPopup> self(this);
  engine::Task<GuildManager::Reply<GuildRaidRankingResponse>> request = guild->GetRaidRankingAsync();
  GuildManager::Reply<GuildRaidRankingResponse> reply = co_await request;
  if (!self || !GuildUtils::Succeeded(reply)) co_return;
  if (GuildRaidMemberRankingPanel* panel = _memberPanel.Get()) panel->Bind(reply->data->clan);
  if (GuildRaidGuildRankingPanel* panel = _guildPanel.Get()) panel->Bind(reply->data->server);
}

}  // namespace game
