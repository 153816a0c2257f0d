/*
 * Shows the personal and guild reward tracks as two tabs fed by one quest status. Opening wires
 * the buttons, selects the personal tab, listens for the player leaving the guild and binds both
 * panels from the manager's cache; when that is empty, a request follows and its reply binds them
 * again. Each bind ends by fitting the popup to the taller of the two lists, so switching tabs
 * only changes visibility and colours.
 */
#include "game/social/guild/ui/raid/GuildRaidQuestPopup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/raid/GuildRaidQuestPanel.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {
// The list's room when neither tab has a row: one row's height.
constexpr float EMPTY_LIST_HEIGHT = 170.0f;
}  // namespace

void GuildRaidQuestPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GuildRaidQuestPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  BindButtons();
  SelectTab(ETab::Personal);
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    // Dropping an earlier subscription first keeps a repeated opening from being notified twice.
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

// Covers destruction without a preceding Closed: the broker would otherwise keep a handler bound
// to a dead popup.
void GuildRaidQuestPopup::OnDestroy() {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<GuildLeftMessage>(this);
  UIBase::OnDestroy();
}

void GuildRaidQuestPopup::BindButtons() {
  // The handlers capture this popup, so UnbindButtons has to cover the same four buttons on
  // closing.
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

// Each reference is checked by itself, so a missing text or panel does not stop the rest of the
// switch. No data is loaded here, as both panels are already bound whichever is visible.
void GuildRaidQuestPopup::SelectTab(ETab tab) {
  const bool personal = tab == ETab::Personal;
  if (engine::Text* text = _personalTabText.Get()) text->SetColor(personal ? TabActivated : TabInactivated);
  if (engine::Text* text = _guildTabText.Get()) text->SetColor(personal ? TabInactivated : TabActivated);
  if (GuildRaidQuestPanel* panel = _personalPanel.Get()) panel->gameObject()->SetActive(personal);
  if (GuildRaidQuestPanel* panel = _guildPanel.Get()) panel->gameObject()->SetActive(!personal);
  if (engine::Image* marker = _tabIndicatorImage.Get()) {
    engine::Vector2 scale = marker->transform()->localScale();
    // One marker image serves both tabs: a horizontal scale of -1 mirrors it for the guild tab,
    // while the vertical scale is kept.
    scale.x = personal ? 1.0f : -1.0f;
    marker->transform()->SetLocalScale(scale);
  }
}

// Without a cached status the panels are still bound, showing their tiers with damage 0 and
// nothing claimed until the reply arrives. With one, no request is sent.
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
  // A failed reply leaves the rows as LoadQuestStatus bound them. The reference comes first
  // because the popup may be gone after the wait.
  if (!self || !GuildUtils::Succeeded(reply)) co_return;
  // Looked up again because the pointer from before the wait may no longer be valid.
  guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  guild->CacheRaidQuestStatus(*reply->data);
  BindPanels(*reply->data);
}

// A missing reward table leaves its tiers unset, which empties that tab, whereas a missing status
// only zeroes the damage and claims. The two tabs differ in their table, damage figure and claimed
// ids.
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
  FitToRows();
}

// Gives both tabs one height taken from their rows. Every rectangle is resolved before anything is
// resized, so an incomplete layout is left untouched.
void GuildRaidQuestPopup::FitToRows() {
  GuildRaidQuestPanel* personal = _personalPanel.Get();
  GuildRaidQuestPanel* guild = _guildPanel.Get();
  if (personal == nullptr || guild == nullptr || !personal->_slotContent || !guild->_slotContent) return;
  auto* body = dynamic_cast<engine::RectTransform*>(personal->transform()->parent());
  auto* list = personal->_slotContent->GetComponent<engine::RectTransform>();
  auto* otherPage = guild->GetComponent<engine::RectTransform>();
  auto* otherList = guild->_slotContent->GetComponent<engine::RectTransform>();
  if (body == nullptr || list == nullptr || otherPage == nullptr || otherList == nullptr) return;
  // The list's original height is taken once, before the first fit changes it, and stays the upper
  // limit. Reading it on each call would let a short list lower the limit for good.
  if (_fullListHeight <= 0.0f) _fullListHeight = list->sizeDelta().y;
  // Without a row on either tab the popup keeps a row's room rather than closing up to its tabs.
  const float rows = std::max(personal->RowsHeight(), guild->RowsHeight());
  // With a full height of 600, lists of 330 and 450 give 450, two lists of 900 give 600, and two
  // of height 0 give 170.
  FitPanelAroundArea(*body, *list, std::clamp(rows, EMPTY_LIST_HEIGHT, _fullListHeight));
  // The guild tab's page lies over the personal one: it takes the same height.
  const engine::RectTransform* page = personal->GetComponent<engine::RectTransform>();
  // Both heights are read after the fit, so the guild tab gets the new values; its own widths are
  // kept.
  otherPage->SetSizeDelta({otherPage->sizeDelta().x, page->sizeDelta().y});
  otherList->SetSizeDelta({otherList->sizeDelta().x, list->sizeDelta().y});
}

}  // namespace game
