// The lobby home screen's remaining feature buttons: the start-up offers, the offer icons, the
// special-price shop, the infinity craft, the relic gacha, the guide quest panel, the event and
// settings presses, the guild minion rental flag and the developer aids of debug builds.

#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Format.h"
#include "engine/util/Random.h"
#include "game/battle/hud/GameBattleSettingsUI.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/kit/EEventType.h"
#include "game/events/infinity_craft/InfinityCraftManager.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/membership/MembershipUIHelper.h"
#include "engine/tasks/Awaitables.h"
#include "game/meta/packages/EquipmentPackageManager.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/meta/packages/GemPackageManager.h"
#include "game/meta/packages/ui/GemPackagePopup.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/ui/EquipmentPackagePopup.h"
#include "game/meta/packages/ui/LimitedPackagePopup.h"
#include "game/meta/packages/StartUpOfferScreens.h"
#include "game/meta/passes/ui/AllBattlePassUI.h"
#include "game/progress/quests/ui/NewbieTrainingUI.h"
#include "game/meta/passes/ui/SeasonBattlePassUI.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/meta/shops/ui/DailyShopUI.h"
#include "game/meta/shops/ui/SpecialPriceShopPopup.h"
#include "game/progress/quests/GuideQuestManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/time/TimeManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/management/GuildPersonnelOfficeUI.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/social/guild/ui/raid/MinionRentalFlag.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// These node ids are defaults: BindFeatureRedDot writes one only to a badge whose own id is empty.
// The infinity craft id is the exception, as SetupInfinityCraft sets it on the badge whatever was
// there before.
constexpr const char* NEWBIE_TRAINING_RED_DOT = "Lobby.NewbieTraining";
constexpr const char* SPECIAL_PRICE_SHOP_RED_DOT = "Lobby.SpecialPriceShop";
constexpr const char* DAILY_SHOP_RED_DOT = "Lobby.Shop.Daily";
constexpr const char* INFINITY_CRAFT_RED_DOT = "Lobby.Event.InfinityCraft";
constexpr const char* ARK_LOBBY_ENTRY_RED_DOT = "Lobby.Ark.Entry";
constexpr float SPECIAL_SHOP_EXPIRED_SECONDS = 1.5f;
constexpr float EVENT_CLOSED_SECONDS = 0.1f;

// A missing unlock manager counts as locked, so a feature stays hidden, not shown by accident,
// while the managers are not up yet.
bool IsUnlocked(EContentType content) {
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  return unlocks != nullptr && unlocks->IsContentUnlocked(content);
}

// The state is compared first so that SetActive runs on a real change only. That matters because
// some callers come here on every time tick. A button the layout does not have is skipped.
void SetShown(engine::Button* button, bool shown) {
  if (button != nullptr && button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
}

// The button's badge: the field's, else the button's own, else a new one; an unset node gets the
// button's node, and the badge joins the red-dot tree.
void BindFeatureRedDot(engine::Ref<RedDotComponent>& field, engine::Button* button, const char* node) {
  if (button == nullptr) return;
  RedDotComponent* badge = field.Get();
  if (badge == nullptr) badge = button->gameObject()->GetComponent<RedDotComponent>();
  if (badge == nullptr) badge = RedDotComponent::FitToHost(*button->gameObject());
  // The badge that was found or created is written back to the caller's field, so a later call
  // takes it from there and does not search the button or create a second one.
  field = badge;
  // The id is filled in before RegisterToManager, so the badge already carries one when it
  // registers. An id the badge brings with it is kept.
  if (badge->NodeID().empty()) badge->SetNodeID(node);
  badge->RegisterToManager();
}

// Opens a screen from its registered type name, so the caller needs no screen class, unlike the
// Show calls that name a type. Without a UI manager the press does nothing.
void ShowScreenByName(const char* typeName) {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, typeName);
}

}  // namespace

void LobbyMainUI::BindArkLobbyRedDot() {
  BindFeatureRedDot(_arkLobbyButtonRedDot, _arkLobbyButton.Get(), ARK_LOBBY_ENTRY_RED_DOT);
}

void LobbyMainUI::BindNewbieTrainingRedDot() {
  BindFeatureRedDot(_newbieTrainingRedDot, _newbieTrainingButton.Get(), NEWBIE_TRAINING_RED_DOT);
}

// Hooks up the presses of the buttons the layout has; a null reference skips its button. Handlers
// are added under this screen as owner, which is the key RemoveAll(this) uses on teardown. The
// limited and gem package buttons are not bound here but in their own Initialize methods, while
// the equipment package button is bound here and only its icon is set up elsewhere.
void LobbyMainUI::BindFeatureButtons() {
  if constexpr (DEVELOPER_AIDS) {
    if (engine::Button* button = _deleteDataButton.Get()) button->onClick.Add(this, [this] { OnDeleteDataClicked(); });
  }
  if (engine::Button* button = _patrolButton.Get()) button->onClick.Add(this, [this] { OnPatrolButtonClicked(); });
  if (engine::Button* button = _dailyQuestButton.Get()) button->onClick.Add(this, [this] { OnDailyQuestClicked(); });
  if (engine::Button* button = _contentsContinueButton.Get())
    button->onClick.Add(this, [this] { OnContentsContinueClicked(); });
  if (engine::Button* button = _rankingBoardButton.Get()) button->onClick.Add(this, [this] { OnRankingBoardButtonClicked(); });
  if (engine::Button* button = _treasureBoxListButton.Get())
    button->onClick.Add(this, [this] { OnTreasureBoxListClicked(); });
  if (engine::Button* button = _relicGachaButton.Get()) button->onClick.Add(this, [this] { OnRelicGachaClicked(); });
  if (engine::Button* button = _guideQuestClaimButton.Get())
    button->onClick.Add(this, [this] { OnGuideQuestClaimClicked(); });
  if (engine::Button* button = _membershipButton.Get()) button->onClick.Add(this, [] {
      AudioUtils::PlayButtonClick(1.0f);
      MembershipUIHelper::OpenMembership();
    });
  if (engine::Button* button = _battlePassButton.Get()) button->onClick.Add(this, [] {
      AudioUtils::PlayButtonClick(1.0f);
      if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<AllBattlePassUI>();
    });
  if (engine::Button* button = _newbieButton.Get()) button->onClick.Add(this, [] {
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<NewbiePackageUI>();
    });
  if (engine::Button* button = _newbieTrainingButton.Get()) button->onClick.Add(this, [] {
      AudioUtils::PlayButtonClick(1.0f);
      if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<NewbieTrainingUI>();
    });
  if (engine::Button* button = _firstPurchaseButton.Get())
    button->onClick.Add(this, [] { ShowScreenByName(ScreenNames::FIRST_PURCHASE_BENEFIT_POPUP); });
  if (engine::Button* button = _equipmentPackageButton.Get())
    button->onClick.Add(this, [this] { OnEquipmentPackageIconClicked(); });
  if (engine::Button* button = _specialPriceShopButton.Get())
    button->onClick.Add(this, [this] { OnSpecialPriceShopClicked(); });
  if (engine::Button* button = _dailyShopButton.Get()) {
    button->onClick.Add(this, [] {
      AudioUtils::PlayButtonClick(1.0f);
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<DailyShopUI>();
    });
    // The daily shop badge is bound along with its press, inside the null check, while the ark
    // lobby and newbie training badges have methods of their own.
    BindFeatureRedDot(_dailyShopRedDot, button, DAILY_SHOP_RED_DOT);
  }
  if (engine::Button* button = _infinityCraftButton.Get()) button->onClick.Add(this, [this] { OnInfinityCraftClicked(); });
}

void LobbyMainUI::SetupSpecialPriceShop() {
  // The special-price badge is always read from the button again.
  _specialPriceShopRedDot.Reset(nullptr);
  // With the field just cleared, the helper looks at the button's own component first and creates
  // a badge only if there is none.
  BindFeatureRedDot(_specialPriceShopRedDot, _specialPriceShopButton.Get(), SPECIAL_PRICE_SHOP_RED_DOT);
  RefreshSpecialPriceShopButton();
  // The free item check comes last, after the badge has been bound and registered and the button's
  // visibility is settled.
  if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckSpecialPriceShopFreeItemAvailability();
}

// Ties the infinity craft button to the game clock: the button is evaluated once here and again on
// each time change. Without a time manager no handler is registered, and the button keeps the
// state of this first evaluation until something else refreshes it.
void LobbyMainUI::SetupInfinityCraft() {
  // Only a badge already in the field gets the id. Unlike BindFeatureRedDot, this neither searches
  // the button nor creates a badge, and it does not register one.
  if (RedDotComponent* badge = _infinityCraftRedDot.Get()) badge->SetNodeID(INFINITY_CRAFT_RED_DOT);
  TimeManager* time = _infinityCraftTimeManager.Get();
  if (time == nullptr) time = FindManagerQuietly<TimeManager>();
  if (time != nullptr) {
    // The manager is kept together with the handle it gave out, because the handle has to go back
    // to that same manager in RemoveFeatureButtonListeners.
    _infinityCraftTimeManager = time;
    _infinityCraftTickHandle = time->RegisterHandlerOnTimeChanged(this, &LobbyMainUI::OnInfinityCraftTimeTicked);
  }
  RefreshInfinityCraftButton();
}

// The counterpart of the bind, setup and initialize methods: it detaches this screen from buttons,
// clock and package managers and ends the icon loops. Whoever adds a subscription under this
// screen to one of those objects should check that it is released on teardown.
void LobbyMainUI::RemoveFeatureButtonListeners() {
  // The developer buttons are in the list in all builds. In a build without the aids they have no
  // handler from this code, and RemoveAll(this) has nothing of it to remove.
  for (engine::Button* button : {_newbieButton.Get(), _firstPurchaseButton.Get(), _specialPriceShopButton.Get(),
                                 _infinityCraftButton.Get(), _relicGachaButton.Get(), _guideQuestClaimButton.Get(),
                                 _deleteDataButton.Get(), _testAddKitButton.Get(), _testEquipButton.Get(),
                                 _testBattlePassButton.Get(), _testBattlePassButton2.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  if (TimeManager* time = _infinityCraftTimeManager.Get(); time != nullptr && _infinityCraftTickHandle != 0)
    time->UnregisterHandlerOnTimeChanged(_infinityCraftTickHandle);
  // Zero stands for "not registered" here. Clearing the handle, even when the time manager is
  // already gone, keeps a second teardown from unregistering it again.
  _infinityCraftTickHandle = 0;
  for (engine::Button* button : {_equipmentPackageButton.Get(), _limitedPackageButton.Get(), _gemPackageButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  // The cached managers are used, not a new lookup, so the handlers come off the same instances
  // they were added to. A manager that no longer resolves is skipped.
  if (GemPackageManager* gems = _gemPackageManager.Get()) gems->OnPackageChanged.RemoveAll(this);
  if (EquipmentPackageManager* equipment = _equipmentPackageManager.Get()) equipment->OnPackageChanged.RemoveAll(this);
  if (LimitedPackageManager* limited = _limitedPackageManager.Get()) limited->OnPackageStateChanged.RemoveAll(this);
  StopPackageIconLoops();
  // This button was bound through GuildUtils, so it is released through the same helper and not
  // with RemoveAll like the others.
  GuildUtils::UnbindButton(_minionRentalButton.Get());
}

// ---- guild minion rental ----

void LobbyMainUI::SetupMinionRental() {
  // The handler holds a reference to the screen instead of a bare this and resolves it on each
  // press, so a press that arrives after the screen is gone does nothing.
  engine::Ref<LobbyMainUI> self(this);
  GuildUtils::BindButton(_minionRentalButton.Get(), [self] {
    if (LobbyMainUI* screen = self.Get()) screen->OnMinionRentalButtonClicked();
  });
  // The flag is not refreshed directly here: its first state comes from this detached task, once
  // the guild information it depends on has been loaded.
  PreloadGuildCacheAndRefreshRentalFlagAsync().Forget();
}

// Shows the flag and its button together when the guild content is unlocked and the player has a
// guild. A missing guild manager hides both. Without a flag in the layout the method leaves early,
// and the button is then not touched either.
void LobbyMainUI::RefreshMinionRentalFlag() {
  MinionRentalFlag* flag = _minionRentalFlag.Get();
  if (flag == nullptr) return;
  const GuildManager* guild = FindManagerQuietly<GuildManager>();
  // Membership is read from what the red-dot data already holds, with no request made here. That
  // is why PreloadGuildCacheAndRefreshRentalFlagAsync loads that data before calling this method.
  const bool shown = guild != nullptr && IsUnlocked(EContentType::UI_Guild) && guild->HasGuildFromRedDot();
  if (flag->gameObject()->activeSelf() != shown) flag->gameObject()->SetActive(shown);
  if (engine::Button* button = _minionRentalButton.Get(); button != nullptr && button->gameObject()->activeSelf() != shown)
    button->gameObject()->SetActive(shown);
  // The flag's content is refreshed only after it has been switched on, and not at all while it is
  // hidden.
  if (shown) flag->Refresh();
}

void LobbyMainUI::OnMinionRentalButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GuildPersonnelOfficeUI>();
}

engine::Task<> LobbyMainUI::PreloadGuildCacheAndRefreshRentalFlagAsync() {
  try {
    GuildManager* guild = FindManagerQuietly<GuildManager>();
    // The request is made only if guilds are unlocked and the data is not loaded yet. Otherwise
    // the method goes straight on to the flag without waiting.
    if (IsUnlocked(EContentType::UI_Guild) && guild != nullptr && !guild->IsMainRedDotLoaded()) {
      co_await guild->RefreshMainRedDotAsync();
      // The screen can be destroyed while the request is running, so this is checked before any
      // member is used again.
      if (IsDestroyed()) co_return;
      // The manager is looked up again, since the plain pointer taken before the wait may no
      // longer be valid.
      guild = FindManagerQuietly<GuildManager>();
    }
    RefreshMinionRentalFlag();
    // The conditions are tested anew because the wait may have changed the answer: the guild is
    // often known only now. The prewarm is detached, so the flag does not depend on it.
    if (guild != nullptr && IsUnlocked(EContentType::UI_Guild) && guild->HasGuildFromRedDot())
      PrewarmGuildSubCachesAsync().Forget();
  } catch (...) {
    // A failed preload ends here without a message of the lobby's own; the flag keeps its state.
  }
}

// Loads the player's own guild ahead of time. Its caller does not wait for it, so errors are
// caught here and do not travel any further.
engine::Task<> LobbyMainUI::PrewarmGuildSubCachesAsync() {
  try {
    if (GuildManager* guild = FindManagerQuietly<GuildManager>()) co_await guild->RefreshMyGuildAsync();
  } catch (...) {
    // The guild screens load again when they open.
  }
}

// ---- offer icons ----

namespace {

// Switches the icon's root if the layout has one, so that decoration around the button goes with
// it, and otherwise the button's own object. With neither there is nothing to do.
void ShowPackageIcon(engine::GameObject* root, engine::Button* button, bool shown) {
  engine::GameObject* target = root != nullptr ? root : button != nullptr ? button->gameObject() : nullptr;
  if (target != nullptr && target->activeSelf() != shown) target->SetActive(shown);
}

void ShowPackageNotFound() {
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("iap_error_product_not_found"),
                          LobbyMainUI::PACKAGE_NOT_FOUND_SECONDS, ToastType::Warning);
}

}  // namespace

// The equipment icon is kept current in two ways: by the manager's change event and by a polling
// loop. The loop also covers changes for which no event arrives, such as a manager state that is
// only worked out when asked. If no manager is found there is no subscription, and the icon stays
// hidden.
void LobbyMainUI::InitializeEquipmentPackageIcon() {
  if (!_equipmentPackageManager) _equipmentPackageManager = FindManagerQuietly<EquipmentPackageManager>();
  if (EquipmentPackageManager* equipment = _equipmentPackageManager.Get())
    equipment->OnPackageChanged.Add(this, &LobbyMainUI::OnEquipmentPackageChanged);
  UpdateEquipmentPackageIcon();
  // The number is this icon's slot in _packageIconCts: 0 for equipment, 1 for limited, 2 for gems.
  // Each loop needs its own, as starting a loop cancels the one already in that slot.
  StartPackageIconLoop(0, &LobbyMainUI::UpdateEquipmentPackageIcon);
}

void LobbyMainUI::InitializeLimitedPackageIcon() {
  // The press is bound here and not in BindFeatureButtons. It is bound even when no manager is
  // found, in which case a press ends in the "not found" message.
  if (engine::Button* button = _limitedPackageButton.Get())
    button->onClick.Add(this, [this] { OnLimitedPackageIconClicked(); });
  if (!_limitedPackageManager) _limitedPackageManager = FindManagerQuietly<LimitedPackageManager>();
  if (LimitedPackageManager* limited = _limitedPackageManager.Get())
    limited->OnPackageStateChanged.Add(this, &LobbyMainUI::OnLimitedPackageStateChanged);
  UpdateLimitedPackageIcon();
  StartPackageIconLoop(1, &LobbyMainUI::UpdateLimitedPackageIcon);
}

void LobbyMainUI::InitializeGemPackageIcon() {
  if (engine::Button* button = _gemPackageButton.Get()) button->onClick.Add(this, [this] { OnGemPackageIconClicked(); });
  if (!_gemPackageManager) _gemPackageManager = FindManagerQuietly<GemPackageManager>();
  if (GemPackageManager* gems = _gemPackageManager.Get()) gems->OnPackageChanged.Add(this, &LobbyMainUI::OnGemPackageChanged);
  UpdateGemPackageIcon();
  StartPackageIconLoop(2, &LobbyMainUI::UpdateGemPackageIcon);
}

// Starts the polling loop of one icon and makes sure a slot has a single live loop. Calling it
// again for slot 1, for example, cancels the first limited package loop before the new one gets
// its own source. The index must lie within _packageIconCts, which is not checked here.
void LobbyMainUI::StartPackageIconLoop(size_t icon, void (LobbyMainUI::*evaluate)()) {
  if (auto& previous = _packageIconCts[icon]) previous->Cancel();
  _packageIconCts[icon] = std::make_unique<engine::CancellationTokenSource>();
  // The source stays in the member while the loop gets only its token, so StopPackageIconLoops can
  // still reach the loop after it has been detached.
  RunPackageIconLoopAsync(evaluate, _packageIconCts[icon]->Token()).Forget();
}

// Evaluates first and waits afterwards, so the first pass needs no delay. Once cancelled, the loop
// fails its condition at the next check and does not touch the icon again.
engine::Task<> LobbyMainUI::RunPackageIconLoopAsync(void (LobbyMainUI::*evaluate)(), engine::CancellationToken token) {
  // The stop signal is read after each wait (a wait of its own never outlives the screen's frame).
  while (!token.IsCancellationRequested() && !IsDestroyed()) {
    (this->*evaluate)();
    // The wait runs on unscaled time, so a changed or stopped game time scale does not hold up the
    // icons. It is not given the token: after a cancel the task still lives until the current wait
    // is over.
    co_await engine::Delay(PACKAGE_ICON_POLL_MS, engine::DelayType::Unscaled);
  }
}

void LobbyMainUI::StopPackageIconLoops() {
  for (auto& source : _packageIconCts) {
    if (!source) continue;
    // Cancel has to come before the source is released, since it is what tells the loop to stop.
    // Emptied slots are skipped above, so the method may be called more than once.
    source->Cancel();
    source.reset();
  }
}

void LobbyMainUI::UpdateEquipmentPackageIcon() {
  bool shown = false;
  if (EquipmentPackageManager* equipment = _equipmentPackageManager.Get()) {
    // This evaluation is not a pure read: it first lets the manager activate a package the player
    // has become eligible for, then reads the result. In the other order a newly activated offer
    // would show up one poll late. Running it in the loop lets an offer start while the lobby
    // stays open.
    equipment->ActivateIfEligible();
    // A current package alone is not enough; the manager must also report its icon as active.
    shown = equipment->GetCurrentPackage() != nullptr && equipment->IsIconActive();
  }
  ShowPackageIcon(_equipmentPackageIconRoot.Get(), _equipmentPackageButton.Get(), shown);
}

// The icon is shown while at least one limited product is active. No manager or an empty list
// hides it.
void LobbyMainUI::UpdateLimitedPackageIcon() {
  LimitedPackageManager* limited = _limitedPackageManager.Get();
  ShowPackageIcon(_limitedPackageIconRoot.Get(), _limitedPackageButton.Get(),
                  limited != nullptr && !limited->GetActiveProductIds().empty());
}

void LobbyMainUI::UpdateGemPackageIcon() {
  GemPackageManager* gems = _gemPackageManager.Get();
  ShowPackageIcon(_gemPackageIconRoot.Get(), _gemPackageButton.Get(), gems != nullptr && gems->IsIconActive());
}

// The package passed with the event is ignored; the icon is worked out from the manager's present
// state. The event and the polling loop thus share one rule and cannot disagree. The two handlers
// below work in the same way.
void LobbyMainUI::OnGemPackageChanged(const GemPackageSO*) { UpdateGemPackageIcon(); }

void LobbyMainUI::OnEquipmentPackageChanged(const EquipmentPackageData*) { UpdateEquipmentPackageIcon(); }

void LobbyMainUI::OnLimitedPackageStateChanged() { UpdateLimitedPackageIcon(); }

void LobbyMainUI::OnEquipmentPackageIconClicked() {
  EquipmentPackageManager* equipment = _equipmentPackageManager.Get();
  // This asks for something purchasable, which is a different test from the one that shows the
  // icon, so a visible icon can still lead to the "not found" message.
  if (equipment != nullptr && equipment->HasPurchasablePackage()) {
    // The popup is marked as shown before it is opened, and also when no UI manager is there to
    // open it.
    equipment->MarkPopupShown();
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<EquipmentPackagePopup>();
  } else {
    ShowPackageNotFound();
  }
  // The click sound comes after the branch, so it is heard for the popup and for the warning
  // alike. The other two package presses do the same.
  AudioUtils::PlayButtonClick(1.0f);
}

void LobbyMainUI::OnLimitedPackageIconClicked() {
  LimitedPackageManager* limited = _limitedPackageManager.Get();
  // The rule of the icon is tested again at the press, because the icon may lag behind the manager
  // until the next event or poll. The gem package press repeats its icon's rule for the same
  // reason.
  if (limited != nullptr && !limited->GetActiveProductIds().empty()) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<LimitedPackagePopup>();
  } else {
    ShowPackageNotFound();
  }
  AudioUtils::PlayButtonClick(1.0f);
}

void LobbyMainUI::OnGemPackageIconClicked() {
  GemPackageManager* gems = _gemPackageManager.Get();
  if (gems != nullptr && gems->IsIconActive()) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GemPackagePopup>();
  } else {
    ShowPackageNotFound();
  }
  AudioUtils::PlayButtonClick(1.0f);
}

// ---- the start-up offers ----

bool LobbyMainUI::ShouldShowOfferButton(bool hasManager, const PlayerDataManager* profile, bool usedUp) {
  // When the manager or the profile is missing, the offer is shown, not hidden, and usedUp is
  // ignored. This is the opposite of IsUnlocked, where a missing manager means no.
  if (!hasManager || profile == nullptr) return true;
  // The play count is tested before usedUp, so a new player does not see the offer whatever its
  // state. A count equal to OFFER_MIN_PLAYS is enough; one below it is not.
  if (profile->TotalGamePlayCount() < OFFER_MIN_PLAYS) return false;
  return !usedUp;
}

// The newbie offer counts as used up only when all its packages are completed, so the button stays
// while a single one is left. The null test in the last argument protects the call, as arguments
// are evaluated before ShouldShowOfferButton can look at hasManager.
void LobbyMainUI::RefreshNewbieButton() {
  auto* packages = FindManagerQuietly<NewbiePackageManager>();
  SetShown(_newbieButton.Get(), ShouldShowOfferButton(packages != nullptr, FindManagerQuietly<PlayerDataManager>(),
                                                      packages != nullptr && packages->IsAllPackagesCompleted()));
}

// Follows the same rule as the newbie button, with the claimed first purchase reward as the "used
// up" condition.
void LobbyMainUI::RefreshFirstPurchaseButton() {
  auto* rewards = FindManagerQuietly<FreeRewardManager>();
  SetShown(_firstPurchaseButton.Get(),
           ShouldShowOfferButton(rewards != nullptr, FindManagerQuietly<PlayerDataManager>(),
                                 rewards != nullptr && rewards->IsRewardClaimed(EFreeRewardId::FirstPurchaseBenefit)));
}

void LobbyMainUI::OnFreeRewardEvent(const FreeRewardEventData&) {
  RefreshFirstPurchaseButton();
  RefreshFirstPurchaseButton();
  RefreshNewbieButton();
  RefreshNewbieTrainingButton();
}

// ---- special-price shop ----

void LobbyMainUI::RefreshSpecialPriceShopButton() {
  // Three things must hold: the content is unlocked, the manager exists and the shop is active at
  // this moment. The result is a snapshot, so the press tests the shop again.
  auto* shop = FindManagerQuietly<SpecialPriceShopManager>();
  SetShown(_specialPriceShopButton.Get(),
           IsUnlocked(EContentType::Feature_SpecialPriceShop) && shop != nullptr && shop->IsShopActive());
}

void LobbyMainUI::OnSpecialPriceShopClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  auto* shop = FindManagerQuietly<SpecialPriceShopManager>();
  // The shop can run out between the last refresh and the press. The player then gets the expiry
  // message instead of a popup for a closed shop.
  if (shop == nullptr || !shop->IsShopActive()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("special_shop_expired"), SPECIAL_SHOP_EXPIRED_SECONDS,
                            ToastType::Warning);
    return;
  }
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<SpecialPriceShopPopup>();
}

// ---- infinity craft ----

void LobbyMainUI::RefreshInfinityCraftButton() {
  const auto* craft = FindManagerQuietly<InfinityCraftManager>();
  // Visibility follows the event's own manager, while OnInfinityCraftClicked asks the schedule
  // manager, so the two answers come from different sources.
  SetShown(_infinityCraftButton.Get(), craft != nullptr && craft->IsEventActive());
  // The red dot is checked on each refresh, also when the button is hidden, so it follows the
  // event's end as well as its start.
  if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckInfinityCraftAvailability();
}

// Called on the time manager's ticks; the time value itself is not needed. This is how the button
// appears or disappears while the player stays in the lobby.
void LobbyMainUI::OnInfinityCraftTimeTicked(int32_t) { RefreshInfinityCraftButton(); }

void LobbyMainUI::OnInfinityCraftClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  auto* schedules = FindManagerQuietly<EventScheduleManager>();
  // If no infinity craft event is scheduled as active, the press ends here without a message; only
  // the click sound has been played.
  if (schedules == nullptr || schedules->GetActiveEventByType(EEventType::InfinityCraft) == nullptr) return;
  ShowScreenByName(ScreenNames::INFINITY_CRAFT_EVENT_UI);
}

// ---- relic gacha and the guide quest panel ----

void LobbyMainUI::RefreshRelicGachaButton() {
  engine::Button* button = _relicGachaButton.Get();
  // Without a relic button the guide quest panel is not updated from here either.
  if (button == nullptr) return;
  auto* remote = FindManagerQuietly<FirebaseRemoteConfigManager>();
  // The remote switch can only turn the feature off: a missing config manager counts as enabled.
  // The unlock works the other way round and is required in every case.
  const bool shown = IsUnlocked(EContentType::Feature_Relic) && (remote == nullptr || remote->IsRelicGachaEnabled());
  SetShown(button, shown);
  // This must follow SetShown, because the guide quest panel reads the relic button's active state
  // to decide whether it may be shown.
  UpdateGuideQuestUI();
}

void LobbyMainUI::OnRelicGachaClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  ShowScreenByName(ScreenNames::RELIC_GACHA_MAIN_UI);
}

std::string LobbyMainUI::FormatGuideQuestProgress(EGuideQuestCondition condition, int32_t progress, int32_t required) {
  // The comparison is made on the real values, before the stage conditions replace them below.
  const bool reached = progress >= required;
  // For the two stage clear conditions the numbers are not a count the player should see, so the
  // text becomes a plain 0 or 1 out of 1. Progress 3 with 5 required gives 0 and 1 in the "short"
  // colour; progress 5 gives 1 and 1 in the "done" colour. Other conditions keep their numbers: 3
  // of 5 stays 3 and 5, and 7 of 5 stays 7, without a cap.
  if (condition == EGuideQuestCondition::StageClear || condition == EGuideQuestCondition::EliteStageClear) {
    progress = reached ? 1 : 0;
    required = 1;
  }
  // Only the progress number changes colour; the required number has the "done" colour in both
  // cases.
  return engine::Format(GUIDE_QUEST_PROGRESS_FORMAT, reached ? GUIDE_QUEST_DONE_COLOR : GUIDE_QUEST_SHORT_COLOR, progress,
                        GUIDE_QUEST_DONE_COLOR, required);
}

void LobbyMainUI::UpdateGuideQuestUI() {
  auto* quests = FindManagerQuietly<GuideQuestManager>();
  engine::GameObject* panel = _guideQuestPanel.Get();
  if (quests == nullptr || panel == nullptr) return;
  const engine::Button* relic = _relicGachaButton.Get();
  const bool relicShown = relic != nullptr && relic->gameObject()->activeSelf();
  // The panel gives way to the relic gacha button: while that button is active the panel is
  // hidden, even with a quest running. A layout without the button counts as not shown.
  const bool shown = quests->IsGuideQuestActive() && !quests->IsAllQuestsCompleted && !relicShown;
  panel->SetActive(shown);
  // The texts are left alone when the panel is hidden or there is no current quest, which also
  // keeps the dereference below from reaching an empty value.
  if (!shown || !quests->CurrentActiveQuest) return;
  const GuideQuestData& quest = *quests->CurrentActiveQuest;
  if (engine::Text* title = _guideQuestTitleText.Get())
    title->SetText(LocalizationManager::GetLocalizedText("LocalizationTables", quest.questName));
  if (engine::Text* progress = _guideQuestProgressText.Get())
    progress->SetText(FormatGuideQuestProgress(quest.condition, quests->CurrentProgress, quest.requiredValue));
}

void LobbyMainUI::OnGuideQuestProgress(const GuideQuestProgressEventData&) {
  UpdateGuideQuestUI();
  auto* quests = FindManagerQuietly<GuideQuestManager>();
  if (quests != nullptr && quests->IsAllQuestsCompleted)
    if (engine::GameObject* panel = _guideQuestPanel.Get()) panel->SetActive(false);
}

// Only passes the claim on to the quest manager. The panel is not touched here, and whether a
// reward is due is left to the manager.
void LobbyMainUI::OnGuideQuestClaimClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (auto* quests = FindManagerQuietly<GuideQuestManager>()) quests->ClaimQuestReward();
}

// ---- presses the layout binds ----

void LobbyMainUI::OnEventButtonClicked() {
  // The manager is looked up on the first press and then kept; a failed lookup is tried again on
  // the next press.
  if (_eventScheduleManager == nullptr) _eventScheduleManager = FindManagerQuietly<EventScheduleManager>();
  if (_eventScheduleManager == nullptr) {
    RLog::LogError("[LobbyMainUI] EventScheduleManager를 찾을 수 없습니다.");
    return;
  }
  // Only the two season events open the event screen. If infinity craft is the only active event,
  // for example, the flag stays false and the player is told that the event is closed.
  bool seasonOpen = false;
  for (const auto& schedule : _eventScheduleManager->GetActiveEventSchedules())
    if (schedule != nullptr &&
        (schedule->eventType == EEventType::CurtainCall || schedule->eventType == EEventType::WastelandRevival))
      seasonOpen = true;
  if (!seasonOpen) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_event_closed"), EVENT_CLOSED_SECONDS,
                            ToastType::Default);
    return;
  }
  // Here the click sound belongs to the successful press only; a closed event gives the message
  // without it.
  AudioUtils::PlayButtonClick(1.0f);
  ShowScreenByName(ScreenNames::EVENT_MAIN_UI);
}

void LobbyMainUI::OnSettingsClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GameBattleSettingsUI>();
}

// ---- developer aids (debug builds only) ----

void LobbyMainUI::SetupDeveloperAids() {
  // This is not a template, so the compiler still checks the branch when the aids are off, though
  // it never runs. The names used inside must therefore exist in every build.
  if constexpr (DEVELOPER_AIDS) {
    if (engine::Button* button = _testAddKitButton.Get()) button->onClick.Add(this, [this] { OnTestAddKitClicked(); });
    if (engine::Button* button = _testEquipButton.Get())
      button->onClick.Add(this, [] { MembershipUIHelper::OpenMembership(); });
    if (engine::Button* button = _testBattlePassButton.Get()) button->onClick.Add(this, [] {
        AudioUtils::PlayButtonClick(1.0f);
        if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<DailyBattlePassUI>();
      });
    if (engine::Button* button = _testBattlePassButton2.Get()) button->onClick.Add(this, [] {
        AudioUtils::PlayButtonClick(1.0f);
        if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<LevelBattlePassUI>();
      });
  }
}

void LobbyMainUI::OnDeleteDataClicked() {
  if constexpr (DEVELOPER_AIDS) {
    AudioUtils::PlayButtonClick(1.0f);
    // A developer's wipe: no question asked, the local store is emptied at once.
    if (auto* lobby = FindManagerQuietly<LobbyUIManager>()) lobby->RequestDeletePlayerDataAsync().Forget();
    // The account deletion requested above is detached, so the local wipe does not wait for it or
    // depend on its outcome. DeleteAll clears the whole default store, settings included, and not
    // just the player's progress.
    engine::Prefs::Default().DeleteAll();
    engine::Prefs::Default().Save();
  }
}

void LobbyMainUI::OnTestAddKitClicked() {
  if constexpr (DEVELOPER_AIDS) {
    AudioUtils::PlayButtonClick(1.0f);
    auto* wallet = FindManagerQuietly<CurrencyManager>();
    if (wallet == nullptr) return;
    static constexpr ECurrencyType KITS[] = {ECurrencyType::ArchonKit,   ECurrencyType::CarrierKit, ECurrencyType::DragoonKit,
                                             ECurrencyType::DrFrostKit,  ECurrencyType::MarauderKit, ECurrencyType::TemplerKit,
                                             ECurrencyType::TurretKit,   ECurrencyType::VesselKit,  ECurrencyType::MarineKit};
    // The index is drawn from the array's own size, so a kit added to the list is included without
    // further changes. With the nine entries here it must fall between 0 and 8.
    const ECurrencyType kit = KITS[engine::Random::Shared().Range(0, static_cast<int32_t>(std::size(KITS)))];
    constexpr const char* CALLER = "OnTestAddKitButtonClicked";
    // Each press grants 100 of one random kit and the same fixed amounts of the other currencies,
    // all under one caller name.
    wallet->ModifyCurrency(kit, 100, false, true, CALLER);
    wallet->ModifyCurrency(ECurrencyType::Gold, 5000, false, true, CALLER);
    wallet->ModifyCurrency(ECurrencyType::Stamina, 100, false, true, CALLER);
    wallet->ModifyCurrency(ECurrencyType::Gem, 100, false, true, CALLER);
    wallet->ModifyCurrency(ECurrencyType::EXP, 100, false, true, CALLER);
  }
}

}  // namespace game
