/*
 * Frames the donation panel with a guild header and ties the panel's active time to the popup's.
 * Opening subscribes to guild and reset messages, activates the panel and fills the header;
 * closing undoes the first two. Guild updates and level-ups redraw only the header, because the
 * panel listens for donation changes itself. Leaving the guild and the daily reset both go through
 * Close, which asks the UI manager to hide the popup.
 */
#include "game/social/guild/ui/hall/GuildContributionPopup.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/hall/GuildContributionPanel.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void GuildContributionPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  GuildUtils::BindButton(_closeButton.Get(), [this] { Close(); });
  GuildUtils::BindButton(_backgroundButton.Get(), [this] { Close(); });
}

void GuildContributionPopup::Close() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildContributionPopup>();
}

void GuildContributionPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // One flag covers all four subscriptions, so they must be added and removed together.
  if (broker != nullptr && !_subscribed) {
    broker->Subscribe<GuildLeftMessage>(this, &GuildContributionPopup::OnGuildLeft);
    broker->Subscribe<GuildUpdatedMessage>(this, &GuildContributionPopup::OnGuildUpdated);
    broker->Subscribe<GuildLevelUpMessage>(this, &GuildContributionPopup::OnLevelUp);
    broker->Subscribe<DailyResetMessage>(this, &GuildContributionPopup::OnDailyReset);
    _subscribed = true;
  }
  if (GuildContributionPanel* panel = _contributionPanel.Get()) panel->Activate();
  RefreshHeader();
}

// The subscriptions made in Opened still stand, so only the content is brought up to date.
// Activate does nothing if the panel is already active.
void GuildContributionPopup::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  if (GuildContributionPanel* panel = _contributionPanel.Get()) panel->Activate();
  RefreshHeader();
}

void GuildContributionPopup::Closed(const UIParams& param) {
  // Messages are cut off first, so none redraws the header or asks for another close during the
  // teardown.
  Unsubscribe();
  if (GuildContributionPanel* panel = _contributionPanel.Get()) panel->Deactivate();
  UIBase::Closed(param);
}

void GuildContributionPopup::Unsubscribe() {
  // Closed and OnDestroy both call this, so the second call has to be harmless.
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Unsubscribe<GuildUpdatedMessage>(this);
    broker->Unsubscribe<GuildLevelUpMessage>(this);
    broker->Unsubscribe<DailyResetMessage>(this);
  }
  _subscribed = false;
}

void GuildContributionPopup::RefreshHeader() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  const Guild* mine = guild != nullptr ? guild->CachedMyGuild().get() : nullptr;
  // Without a cached guild the level and experience texts are blanked and the icon is left as it
  // was.
  if (mine == nullptr) {
    GuildUtils::SetText(_levelText.Get(), {});
    GuildUtils::SetText(_expText.Get(), {});
    return;
  }
  if (GuildIcon* icon = _guildIcon.Get()) icon->Bind(mine->IconIndex);
  GuildUtils::BindLevelExp(mine, _levelText.Get(), _expText.Get(), _expSlider.Get());
}

void GuildContributionPopup::OnGuildLeft(const GuildLeftMessage&) { Close(); }
void GuildContributionPopup::OnGuildUpdated(const GuildUpdatedMessage&) { RefreshHeader(); }
void GuildContributionPopup::OnLevelUp(const GuildLevelUpMessage&) { RefreshHeader(); }

void GuildContributionPopup::OnDailyReset(const DailyResetMessage&) {
  // The toast tells the player why the popup disappears.
  GuildUtils::Toast(DailyResetClosedKey);
  Close();
}

}  // namespace game
