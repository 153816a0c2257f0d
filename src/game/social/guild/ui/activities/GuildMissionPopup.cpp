/*
 * Ties the mission panel's active time to the popup's own: opening or showing again activates it,
 * closing deactivates it. Buttons are bound on creation and released on destruction, while the
 * guild-left message is followed from opening to closing. The buttons and that message all close
 * through the UI manager.
 */
#include "game/social/guild/ui/activities/GuildMissionPopup.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/hall/GuildContributionPopup.h"
#include "game/social/guild/ui/activities/GuildQuestPanel.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void GuildMissionPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  GuildUtils::BindButton(_closeButton.Get(), [this] { Close(); });
  GuildUtils::BindButton(_backGroundCloseButton.Get(), [this] { Close(); });
  GuildUtils::BindButton(_openContributionButton.Get(), [this] { OpenContributionAsync().Forget(); });
}

void GuildMissionPopup::OnDestroy() {
  GuildUtils::UnbindButton(_closeButton.Get());
  GuildUtils::UnbindButton(_backGroundCloseButton.Get());
  GuildUtils::UnbindButton(_openContributionButton.Get());
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<GuildLeftMessage>(this);
}

void GuildMissionPopup::Close() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildMissionPopup>();
}

void GuildMissionPopup::OnGuildLeft(const GuildLeftMessage&) { Close(); }

void GuildMissionPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    // Dropping an earlier registration first keeps a single one if the popup is opened again
    // without having been closed.
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Subscribe<GuildLeftMessage>(this, &GuildMissionPopup::OnGuildLeft);
  }
  if (GuildQuestPanel* panel = _questPanel.Get()) panel->Activate();
}

void GuildMissionPopup::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  // Does nothing while the panel is active; it matters when the panel was deactivated by its own
  // OnDisable.
  if (GuildQuestPanel* panel = _questPanel.Get()) panel->Activate();
}

void GuildMissionPopup::Closed(const UIParams& param) {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<GuildLeftMessage>(this);
  if (GuildQuestPanel* panel = _questPanel.Get()) panel->Deactivate();
  UIBase::Closed(param);
}

// Reads no member of the popup, so its work after the wait does not depend on the popup still
// being open.
engine::Task<> GuildMissionPopup::OpenContributionAsync() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (ui == nullptr || guild == nullptr) co_return;
  if (guild->IsDailyDonationFresh()) {
    ui->Show<GuildContributionPopup>();
    co_return;
  }
  GuildManager::Reply<GuildDailyDonationResponse> reply;
  // The reply and this closure are locals of the suspended coroutine, so the references captured
  // here stay valid until the awaited load ends.
  auto call = [&reply, guild]() -> engine::Task<> { reply = co_await guild->GetDailyDonationAsync(); };
  co_await GuildUtils::BehindLoadingPopupAsync({}, call);
  if (!reply || reply->hasError) {
    GuildUtils::ErrorToast(reply);
    co_return;
  }
  // Looked up again because the manager found before the wait may be gone by now.
  if (UIManager* now = FindManagerQuietly<UIManager>()) now->Show<GuildContributionPopup>();
}

}  // namespace game
