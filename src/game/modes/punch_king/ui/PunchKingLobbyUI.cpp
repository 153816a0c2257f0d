/*
 * Runs the lobby of the punch-king mode: it draws today's boss, the challenges left, the best
 * damages and the rank, and leads to a run, a sweep, a purchase or another popup.
 * EnterAndOpenAsync asks the server first and hands its reply to the screen; Opened keeps it, and
 * Start waits for the managers before it binds buttons and draws. Without a reply the screen asks
 * the server itself. Most figures are read from PunchKingDungeonManager at each redraw, while the
 * rank comes from the server's reply. Coroutines can outlive the screen, so they test a Ref to it
 * after an await before using its members.
 */
#include "game/modes/punch_king/ui/PunchKingLobbyUI.h"

#include <stdexcept>

#include <algorithm>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/core/managers/Managers.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/DateTimeUtils.h"
#include "game/core/util/RLog.h"
#include "game/data/units/BattlePresentationDataSO.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/events/kit/EEventType.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/punch_king/ui/BossPreviewRenderer.h"
#include "game/modes/punch_king/ui/PunchKingRankRewardPopupUI.h"
#include "game/modes/punch_king/ui/PunchKingScreenHelpers.h"
#include "game/modes/punch_king/ui/PunchKingScreenTemplates.h"
#include "game/scenes/GameModeType.h"
#include "game/scenes/SceneManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr const char* PK_LOBBY_LOG = "[PunchKingLobbyUI] ";


void LobbyToast(std::string_view key) { ToastManager::ShowToast(punch_king_ui::Localized(key)); }

}  // namespace

// Looked up anew on each call and possibly null, so callers test the result. Code that resumes
// after a long wait calls it again instead of trusting an earlier pointer.
PunchKingDungeonManager* PunchKingLobbyUI::Manager() { return FindManagerQuietly<PunchKingDungeonManager>(); }

// Opens the lobby only once the server has accepted the entry. No reply, a reply with an error and
// an exception all end in the same toast, and only the exception is logged, behind the caller's
// prefix. The prefix is taken by value because the coroutine still needs it after the caller has
// moved on.
engine::Task<> PunchKingLobbyUI::EnterAndOpenAsync(std::string failureLog) {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return;
  try {
    std::optional<ServerResponse<PunchKingEnterResponse>> reply = co_await server->EnterPunchKingAsync(false);
    if (!reply || reply->hasError) {
      LobbyToast("maintenance_message");
    } else if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      // The whole reply travels as the first parameter. Opened reads it back with any_cast, which
      // matches the exact type only, so a change of type here must be made there too.
      ScreenTypeRegistry::Show(*ui, ScreenNames::PUNCH_KING_LOBBY_UI, UIParams{*reply});
    }
  } catch (...) {
    RLog::LogError(failureLog + RLog::MessageOf(std::current_exception()));
    LobbyToast("maintenance_message");
  }
}

std::optional<UIType> PunchKingLobbyUI::ParentUIType() const {
  if (std::optional<UIType> list = ScreenTypeRegistry::Find(ScreenNames::DUNGEON_SELECT_UI)) return list;
  return std::nullopt;
}

void PunchKingLobbyUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
}

// ---------------------------------------------------------------- opening and closing

void PunchKingLobbyUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Cleared first, so that a reply from an earlier opening is not taken for this one.
  // InitializeAsync reads its presence as the sign that the entry request has already been made.
  _enterResponse.reset();
  if (!param.empty()) {
    if (const auto* reply = std::any_cast<ServerResponse<PunchKingEnterResponse>>(&param[0])) _enterResponse = *reply;
  }
  PunchKingDungeonManager* dungeon = Manager();
  if (dungeon != nullptr && dungeon->TryMarkLobbyVisitedToday()) {
    ToastManager::ShowToast(engine::Format("{0} + {1}", punch_king_ui::Localized("dungeon_ticket_granted"), dungeon->CurrentChallenges()));
    // The badge of the day's first visit goes out now that the visit is recorded.
    if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckPunchKingDungeonAvailability();
  }
}

// The flag is set only when a broker was found, so it tells Unsubscribe whether there is something
// to undo and keeps a repeated Start from subscribing twice.
void PunchKingLobbyUI::Start() {
  if (!_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Subscribe<CurrencyChangedEventData>(this, &PunchKingLobbyUI::HandleCurrencyChanged);
      _subscribed = true;
    }
  }
  InitializeAsync().Forget();
}

// Waits for the managers, prepares the screen, then handles the entry. _isInitialized has to be
// set before UpdateUI, which returns at once while it is false. The task is started without being
// awaited, so a cancellation is swallowed here as a normal end.
engine::Task<> PunchKingLobbyUI::InitializeAsync() {
  engine::Ref<PunchKingLobbyUI> self(this);
  try {
    // Managers are found through the service locator once it is bound, else through the root.
    co_await engine::WaitUntil([] {
      return pellum::MainInstaller::TryResolve<IServiceLocator>() != nullptr || Managers::Instance() != nullptr;
    });
    if (!self) co_return;
    PunchKingDungeonManager* dungeon = Manager();
    // Each retry waits first and then looks again, in unscaled time so that a paused game does not
    // hold it up. The screen may close during a wait, hence the test on every turn. When the
    // retries run out, the method logs and leaves before any button is bound.
    for (int32_t attempt = 0; dungeon == nullptr && attempt < MANAGER_RETRY_COUNT; ++attempt) {
      co_await engine::Delay(MANAGER_RETRY_DELAY_MS, engine::DelayType::Unscaled);
      if (!self) co_return;
      dungeon = Manager();
    }
    if (dungeon == nullptr) {
      RLog::LogError(std::string(PK_LOBBY_LOG) + "PunchKingDungeonManager 로드 실패!");
      co_return;
    }
    BindButtons();
    punch_king_ui::ShowObject(_purchaseChallengePanel, false);
    punch_king_ui::SetText(_titleText, punch_king_ui::Localized("punchking_title"));
    StartWeeklyCountdown();
    _isInitialized = true;
    UpdateUI();
    // A reply brought by the opener saves a second entry request.
    if (_enterResponse) {
      ProcessEnterResponse(_enterResponse);
    } else {
      co_await EnterAsync();
    }
  } catch (const engine::OperationCanceled&) {
  }
}

// The entry request for a lobby opened without a reply. In contrast to EnterAndOpenAsync, a
// failure here shows no toast: the screen is already open and simply keeps the rank it had.
engine::Task<> PunchKingLobbyUI::EnterAsync() {
  engine::Ref<PunchKingLobbyUI> self(this);
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return;
  try {
    std::optional<ServerResponse<PunchKingEnterResponse>> reply = co_await server->EnterPunchKingAsync(false);
    if (self) ProcessEnterResponse(reply);
  } catch (...) {
    RLog::LogError(std::string(ENTER_FAILURE_LOG) + RLog::MessageOf(std::current_exception()));
  }
}

// A missing, failed or empty reply changes nothing. Otherwise the rank is drawn first, so it
// appears even when there is no reward from the previous season or no UIManager to show the popup.
void PunchKingLobbyUI::ProcessEnterResponse(const std::optional<ServerResponse<PunchKingEnterResponse>>& reply) {
  if (!reply || reply->hasError || !reply->data) return;
  _currentRank = reply->data->myRank;
  UpdateRankText();
  if (!reply->data->HasPreviousSeasonReward()) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<PunchKingRankRewardPopupUI>()) {
    // The popup may call back after the lobby is gone, so the callback holds a Ref and not a bare
    // this.
    engine::Ref<PunchKingLobbyUI> self(this);
    popup->ShowRankRewardPopup(*reply->data, [self] {
      if (PunchKingLobbyUI* screen = self.Get()) screen->OnPreviousSeasonRewardClaimed();
    });
  }
}

// May be called more than once: closing the screen and destroying it both come here, and the
// cleared flag makes the second call do nothing. The flag falls even when the broker can no longer
// be found.
void PunchKingLobbyUI::Unsubscribe() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<CurrencyChangedEventData>(this);
  _subscribed = false;
}

void PunchKingLobbyUI::CloseUI() {
  Unsubscribe();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// Also covers a screen destroyed without CloseUI, so it repeats the unsubscribe. The countdown is
// cancelled here too, as CloseUI leaves it running.
void PunchKingLobbyUI::OnDestroy() {
  Unsubscribe();
  StopWeeklyCountdown();
  if (BossPreviewRenderer* preview = _bossPreviewRenderer.Get()) preview->ClearAllPreviews();
  // The click handlers capture this, so they must be removed before the object goes. A button
  // added to BindButtons belongs in this list as well.
  for (engine::Button* b : {_closeButton.Get(), _gameStartButton.Get(), _sweepButton.Get(), _rankingButton.Get(),
                            _shopButton.Get(), _ruleButton.Get(), _stageInfoButton.Get(),
                            _purchaseChallengeButton.Get(), _purchaseConfirmButton.Get(), _purchaseCancelButton.Get(),
                            _purchasePanelCloseButton.Get(), _gemPopupButton.Get()}) {
    if (b != nullptr) b->onClick.RemoveAll(this);
  }
}

void PunchKingLobbyUI::BindButtons() {
  const auto bind = [this](const engine::Ref<engine::Button>& button, void (PunchKingLobbyUI::*handler)()) {
    if (engine::Button* b = button.Get()) {
      // Removing this screen's handler before adding it keeps a repeated binding from running one
      // click twice. Buttons that the layout lacks are skipped.
      b->onClick.RemoveAll(this);
      b->onClick.Add(this, [this, handler] { (this->*handler)(); });
    }
  };
  bind(_closeButton, &PunchKingLobbyUI::OnCloseButtonClicked);
  bind(_gameStartButton, &PunchKingLobbyUI::OnGameStartButtonClicked);
  bind(_sweepButton, &PunchKingLobbyUI::OnSweepButtonClicked);
  bind(_rankingButton, &PunchKingLobbyUI::OnRankingButtonClicked);
  bind(_shopButton, &PunchKingLobbyUI::OnShopButtonClicked);
  bind(_ruleButton, &PunchKingLobbyUI::OnRuleButtonClicked);
  bind(_stageInfoButton, &PunchKingLobbyUI::OnStageInfoButtonClicked);
  bind(_purchaseChallengeButton, &PunchKingLobbyUI::OnPurchaseChallengeButtonClicked);
  bind(_purchaseConfirmButton, &PunchKingLobbyUI::OnPurchaseChallengeConfirmed);
  bind(_purchaseCancelButton, &PunchKingLobbyUI::HidePurchaseChallengePanel);
  bind(_purchasePanelCloseButton, &PunchKingLobbyUI::HidePurchaseChallengePanel);
  bind(_gemPopupButton, &PunchKingLobbyUI::ShowGemShopPopup);
}

// ---------------------------------------------------------------- drawing

const char* PunchKingLobbyUI::GetEnemyRaceTypeLocalizationKey(EEnemyRaceType raceType) {
  // The default catches values without a case of their own, so the caller gets a usable key for
  // them too.
  switch (raceType) {
    case EEnemyRaceType::Void: return "enemy_type_void";
    case EEnemyRaceType::Nature: return "enemy_type_nature";
    case EEnemyRaceType::Machine: return "enemy_type_machine";
    case EEnemyRaceType::AlienE: return "enemy_type_alien";
    case EEnemyRaceType::Ice: return "enemy_type_ice";
    case EEnemyRaceType::Fire: return "enemy_type_fire";
    case EEnemyRaceType::Sea: return "enemy_type_sea";
    default: return "enemy_type_unknown";
  }
}

// Does nothing until InitializeAsync has finished its setup. The boss is loaded in the background,
// so the numbers below appear without waiting for its assets.
void PunchKingLobbyUI::UpdateUI() {
  PunchKingDungeonManager* dungeon = Manager();
  if (!_isInitialized || dungeon == nullptr) return;
  LoadBossInfoAsync(dungeon->GetTodayBossID()).Forget();
  // The second number is the day's total: the bought challenges plus the one that is not bought.
  // With two bought and one left the text reads "1/3".
  punch_king_ui::SetText(_challengeCountText,
          engine::Format("{0}/{1}", dungeon->CurrentChallenges(), dungeon->PurchasedChallenges() + 1));
  punch_king_ui::SetText(_todayBestDamageText, engine::Format("{0:N0}", dungeon->TodayBestDamage()));
  punch_king_ui::SetText(_weeklyBestDamageText, engine::Format("{0:N0}", dungeon->WeeklyBestDamage()));
  UpdateRankText();
  if (RedDotComponent* dot = _gameStartRedDot.Get()) dot->gameObject()->SetActive(dungeon->CurrentChallenges() > 0);
}

// A rank below 1 means that there is none, so a text takes the place of the number.
void PunchKingLobbyUI::UpdateRankText() {
  punch_king_ui::SetText(_currentRankingText,
          _currentRank < 1 ? punch_king_ui::Localized("punchking_my_ranking_not_found") : engine::Format("{0:N0}", _currentRank));
}

// A missing manager and a failed load both give null, which LoadBossInfoAsync answers by leaving
// the boss's texts, picture and icons as they are.
engine::Task<std::shared_ptr<const EnemyDataSO>> PunchKingLobbyUI::LoadBossDataAsync(int32_t bossID) {
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) co_return nullptr;
  std::shared_ptr<const EnemyDataSO> data;
  try {
    data = co_await resources->LoadResourceAsync<EnemyDataSO>("ScriptableObjects/EnemyData/" + std::to_string(bossID));
  } catch (...) {
    data = nullptr;
  }
  co_return data;
}

// Fills in the name and race first, then the picture, then the immunity icons. Where a sprite has
// to be loaded, the icons wait for it, and the screen is tested again after that second await
// because the cache and the widgets are its members.
engine::Task<> PunchKingLobbyUI::LoadBossInfoAsync(int32_t bossID) {
  engine::Ref<PunchKingLobbyUI> self(this);
  std::shared_ptr<const EnemyDataSO> data = co_await LoadBossDataAsync(bossID);
  if (!self || !data) co_return;
  punch_king_ui::SetText(_bossNameText, punch_king_ui::Localized(data->enemyName));
  punch_king_ui::SetText(_bossTypeText, punch_king_ui::Localized(GetEnemyRaceTypeLocalizationKey(data->typeName)));
  // The live boss where the layout films one, else the boss's picture (kept once loaded).
  if (BossPreviewRenderer* preview = _bossPreviewRenderer.Get()) {
    // UpdateUI runs after purchases and sweeps too; a boss that is already on show makes this call
    // return at once.
    preview->ShowPreviewAsync(bossID).Forget();
  } else if (_bossImage) {
    std::shared_ptr<const engine::Sprite> sprite;
    if (const auto cached = _bossImageCache.find(bossID); cached != _bossImageCache.end()) {
      sprite = cached->second;
    } else if (ResourceManager* sprites = FindManagerQuietly<ResourceManager>()) {
      try {
        engine::Task<std::shared_ptr<const engine::Sprite>> load =
            sprites->LoadResourceAsync<engine::Sprite>("Sprites/Enemies/" + std::to_string(bossID));
        sprite = co_await load;
      } catch (...) {
        sprite = nullptr;
      }
      if (!self) co_return;
      // Only a successful load is kept, so a failed one is tried again at the next redraw.
      if (sprite) _bossImageCache[bossID] = sprite;
    }
    if (engine::Image* image = _bossImage.Get(); image != nullptr && sprite) {
      image->SetSprite(sprite);
      // White shows the sprite in its own colours, whatever tint the image had before.
      image->SetColor(engine::Color::White());
    }
  }
  // A boss without an immunity list passes an empty one, which still clears the icons of the boss
  // before.
  RebuildImmunityIcons(data->immunDebuffTypes ? *data->immunDebuffTypes : std::vector<EDebuffType>{});
}

// The localised name of a debuff from its data asset; empty when the asset or its text is missing.
std::string PunchKingLobbyUI::DebuffDisplayName(EDebuffType type, ResourceManager* resources) {
  if (resources == nullptr) return {};
  std::shared_ptr<const DebuffDataSO> data;
  try {
    data = resources->LoadResource<DebuffDataSO>(std::string(DebuffDataSO::FOLDER) + "/" + std::to_string(static_cast<int32_t>(type)));
  } catch (...) {
    data = nullptr;
  }
  if (data == nullptr || data->debuffName.empty()) return {};
  const std::string text = LocalizationManager::GetLocalizedText(data->debuffName);
  // Getting the key itself back is taken as a missing translation, so the icon's label stays empty
  // and does not show a raw key.
  return text == data->debuffName ? std::string() : text;
}

// The old icons go before any early return, so a boss without immunities, or a layout without a
// container, is left with none. The caption follows the list as well: shown when it has entries,
// hidden when it is empty.
void PunchKingLobbyUI::RebuildImmunityIcons(const std::vector<EDebuffType>& debuffTypes) {
  for (engine::Ref<engine::GameObject>& icon : _createdImmunityIcons)
    if (engine::GameObject* go = icon.Get()) engine::Object::Destroy(go);
  _createdImmunityIcons.clear();
  engine::Transform* parent = _immunityIconContainer.Get();
  PunchKingScreenTemplates::ShowImmunityCaption(parent, !debuffTypes.empty());
  if (parent == nullptr || !_immunityIconPrefab || debuffTypes.empty()) return;
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  for (EDebuffType type : debuffTypes) {
    engine::GameObject* icon = engine::Object::Instantiate(*_immunityIconPrefab, parent);
    if (icon == nullptr) continue;
    // Recorded before its parts are looked up, so an icon that turns out to have no image is still
    // destroyed by the next rebuild.
    _createdImmunityIcons.emplace_back(icon);
    // The template may name its debuff beside the picture.
    if (engine::Transform* nameAt = icon->transform()->Find(PunchKingScreenTemplates::IMMUNITY_NAME))
      if (auto* name = nameAt->GetComponent<engine::Text>()) name->SetText(DebuffDisplayName(type, resources));
    engine::Image* image = icon->GetComponentInChildren<engine::Image>(true);
    if (image == nullptr) continue;
    if (std::shared_ptr<const engine::Sprite> sprite = DebuffSprite(type, resources)) image->SetSprite(sprite);
  }
}

// The cache is asked before the manager is checked, so a sprite loaded once stays available
// without it. The path uses the enum's name, whereas DebuffDisplayName finds its asset by the
// enum's number; renaming a value therefore affects the picture only. Failed loads are not cached.
std::shared_ptr<const engine::Sprite> PunchKingLobbyUI::DebuffSprite(EDebuffType type, ResourceManager* resources) {
  if (const auto cached = _debuffSpriteCache.find(type); cached != _debuffSpriteCache.end()) return cached->second;
  if (resources == nullptr) return nullptr;
  std::shared_ptr<const engine::Sprite> sprite;
  try {
    sprite = resources->LoadResource<engine::Sprite>("Sprites/UI/Debuff/" + std::string(engine::EnumToString(type)));
  } catch (...) {
    sprite = nullptr;
  }
  if (sprite) _debuffSpriteCache[type] = sprite;
  return sprite;
}

// ---------------------------------------------------------------- countdown

std::string PunchKingLobbyUI::FormatTimeSpan(engine::TimeSpan remaining) {
  // The day part appears from one full day on: 3 hours, 4 minutes and 5 seconds give "03:04:05",
  // and two days more give "2d 03:04:05".
  if (remaining.Days() < 1)
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", remaining.Hours(), remaining.Minutes(), remaining.Seconds());
  return engine::Format("{0}d {1:D2}:{2:D2}:{3:D2}", remaining.Days(), remaining.Hours(), remaining.Minutes(),
                        remaining.Seconds());
}

// Any earlier loop is stopped first, so that two of them do not write the same text.
void PunchKingLobbyUI::StartWeeklyCountdown() {
  StopWeeklyCountdown();
  _weeklyCountdownCts = std::make_shared<engine::CancellationTokenSource>();
  CountdownLoopAsync(_weeklyCountdownCts->Token()).Forget();
}

// Cancelling comes before disposing, because it is what wakes the loop from its delay and ends it.
// The reset pointer turns a second call into a no-op.
void PunchKingLobbyUI::StopWeeklyCountdown() {
  if (!_weeklyCountdownCts) return;
  _weeklyCountdownCts->Cancel();
  _weeklyCountdownCts->Dispose();
  _weeklyCountdownCts.reset();
}

// Waits before it draws, so the first text appears one interval after the start. The cancelled
// delay throws, and the catch at the end takes that as the normal way out. Without a server clock
// at the start there is no countdown at all.
engine::Task<> PunchKingLobbyUI::CountdownLoopAsync(engine::CancellationToken token) {
  engine::Ref<PunchKingLobbyUI> self(this);
  if (FindManagerQuietly<ServerTimeManager>() == nullptr) co_return;
  try {
    while (!token.IsCancellationRequested()) {
      co_await engine::Delay(COUNTDOWN_INTERVAL_MS, engine::DelayType::Unscaled, token);
      const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
      if (!self || clock == nullptr) co_return;
      const engine::DateTime now = clock->NowUnscaled();
      // Worked out afresh from the server clock on every turn and not counted down, so late ticks
      // do not add up to an error.
      const engine::TimeSpan remaining = DateTimeUtils::GetNextFridayUtc(now) - now;
      punch_king_ui::SetText(_weeklyResetCountdownText,
              remaining.TotalSeconds() <= 0 ? punch_king_ui::Localized("resetting") : FormatTimeSpan(remaining));
    }
  } catch (const engine::OperationCanceled&) {
  }
}

// ---------------------------------------------------------------- start

void PunchKingLobbyUI::OnGameStartButtonClicked() {
  // A start under way owns the tap: a second one would spend a second challenge.
  if (_isStartingGame) return;
  StartGameAsync().Forget();
}

// Goes through the obstacles in order: with no challenge left it offers a purchase or says that
// the limit is reached, and it checks for the SceneManager before spending anything. Only then is
// the challenge used, the lobby closed and the scene loaded. A failure to spend it is logged and
// leaves the lobby open.
engine::Task<> PunchKingLobbyUI::StartGameAsync() {
  engine::Ref<PunchKingLobbyUI> self(this);
  _isStartingGame = true;
  try {
    PunchKingDungeonManager* dungeon = Manager();
    // Without the manager the road stops at its first read, as any failure on it does.
    if (dungeon == nullptr) throw std::runtime_error("PunchKingDungeonManager is not registered");
    if (dungeon->CurrentChallenges() <= 0) {
      if (dungeon->CanPurchaseChallenge()) {
        ShowPurchaseChallengePanel();
      } else {
        LobbyToast("punchking_max_purchase_reached");
      }
    } else if (FindManagerQuietly<SceneManager>() == nullptr) {
      RLog::LogError(std::string(PK_LOBBY_LOG) + "SceneManager를 찾을 수 없습니다.");
    } else if (!co_await dungeon->TryUseChallengeAsync()) {
      RLog::LogError(std::string(PK_LOBBY_LOG) + "도전 횟수 소모 실패");
    } else {
      // Both managers are looked up again because they may have gone during the await. The
      // challenge is spent by now, so if the scene cannot be loaded it is refunded.
      SceneManager* scenes = FindManagerQuietly<SceneManager>();
      PunchKingDungeonManager* live = Manager();
      if (scenes == nullptr) {
        RLog::LogError(std::string(PK_LOBBY_LOG) + "SceneManager를 찾을 수 없습니다.");
        if (live != nullptr) co_await live->RefundChallengeAsync();
      } else {
        const int32_t stageID = live != nullptr ? live->GetTodayStageID() : PunchKingDungeonManager::STAGE_IDS[0];
        // The lobby closes before the load begins. What follows uses only locals, so it can go on
        // without the screen.
        if (self) self.Get()->CloseUI();
        co_await scenes->LoadGameSceneAsync(GameModeType::PunchKing, stageID);
      }
    }
  } catch (...) {
    RLog::LogError(std::string(PK_LOBBY_LOG) + "게임 시작 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  // Reached on every path, since nothing inside the try returns early; a co_return added there
  // would leave the start button dead. It goes through the Ref because CloseUI may have ended the
  // screen.
  if (self) self.Get()->_isStartingGame = false;
}

// ---------------------------------------------------------------- purchase panel

void PunchKingLobbyUI::OnPurchaseChallengeButtonClicked() {
  PunchKingDungeonManager* dungeon = Manager();
  if (dungeon != nullptr && dungeon->CanPurchaseChallenge()) {
    ShowPurchaseChallengePanel();
  } else {
    LobbyToast("punchking_max_purchase_reached");
  }
}

// Every text is filled in before the panel is shown, so old figures do not flash up. The remaining
// purchases are the daily limit less those already bought.
void PunchKingLobbyUI::ShowPurchaseChallengePanel() {
  PunchKingDungeonManager* dungeon = Manager();
  if (!_purchaseChallengePanel || dungeon == nullptr) return;
  UpdateGemCost();
  punch_king_ui::SetText(_purchaseTitleText, punch_king_ui::Localized("punchking_purchase_challenge_title"));
  punch_king_ui::SetText(_purchaseDescriptionText,
          LocalizationManager::GetLocalizedTextFormat("punchking_purchase_challenge_desc", dungeon->ChallengePurchaseCost()));
  punch_king_ui::SetText(_remainingPurchaseText,
          LocalizationManager::GetLocalizedTextFormat(
              "punchking_purchase_remaining",
              PunchKingDungeonManager::MAX_PURCHASE_CHALLENGES_PER_DAY - dungeon->PurchasedChallenges()));
  punch_king_ui::ShowObject(_purchaseChallengePanel, true);
}

void PunchKingLobbyUI::HidePurchaseChallengePanel() { punch_king_ui::ShowObject(_purchaseChallengePanel, false); }

// The event's data is not used: whatever currency changed, the gem count is read again from the
// wallet.
void PunchKingLobbyUI::HandleCurrencyChanged(const CurrencyChangedEventData& /*data*/) { UpdateGemCost(); }

// A missing wallet counts as zero gems. The balance after the purchase stops at zero, so 30 gems
// against a price of 50, for example, would show 0 and not -20. The confirm button needs both
// enough gems and a purchase left today, and it is updated here so that it follows each currency
// change.
void PunchKingLobbyUI::UpdateGemCost() {
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  const PunchKingDungeonManager* dungeon = Manager();
  const int32_t cost = PunchKingDungeonManager::CHALLENGE_PURCHASE_COST;
  const int32_t gems = wallet != nullptr ? wallet->GetCurrency(ECurrencyType::Gem) : 0;
  punch_king_ui::SetText(_currentGemText, engine::Format("{0:N0}", gems));
  punch_king_ui::SetText(_afterPurchaseGemText, engine::Format("{0:N0}", std::max(0, gems - cost)));
  if (engine::Button* confirm = _purchaseConfirmButton.Get())
    confirm->SetInteractable(gems >= cost && dungeon != nullptr && dungeon->CanPurchaseChallenge());
}

void PunchKingLobbyUI::OnPurchaseChallengeConfirmed() { PurchaseAsync().Forget(); }

// Tests the limit again, since the panel may have been open for a while. The toast comes before
// the test of the screen because it needs no member and tells the result even if the lobby has
// closed. A failed purchase leaves the panel open for another try.
engine::Task<> PunchKingLobbyUI::PurchaseAsync() {
  engine::Ref<PunchKingLobbyUI> self(this);
  PunchKingDungeonManager* dungeon = Manager();
  if (dungeon == nullptr || !dungeon->CanPurchaseChallenge()) {
    LobbyToast("punchking_max_purchase_reached");
    HidePurchaseChallengePanel();
    co_return;
  }
  const bool bought = co_await dungeon->TryPurchaseChallengeAsync();
  if (bought) {
    LobbyToast("punchking_purchase_success");
    if (!self) co_return;
    HidePurchaseChallengePanel();
    UpdateUI();
  } else {
    LobbyToast("iap_purchase_failed");
  }
}

void PunchKingLobbyUI::ShowGemShopPopup() { ScreenTypeRegistry::Show(ScreenNames::GEM_SHOP_POPUP); }

// ---------------------------------------------------------------- sweep and the other buttons

void PunchKingLobbyUI::OnSweepButtonClicked() { SweepAsync().Forget(); }

// Needs a challenge left and some damage this week, the figure quoted in the question. It then
// asks the player, runs the sweep and shows the rewards. Every refusal leaves before
// ExecuteSweepAsync, so declining spends nothing.
engine::Task<> PunchKingLobbyUI::SweepAsync() {
  engine::Ref<PunchKingLobbyUI> self(this);
  PunchKingDungeonManager* dungeon = Manager();
  if (dungeon == nullptr) co_return;
  if (dungeon->CurrentChallenges() < 1) {
    LobbyToast("no_challenge_remaining");
    co_return;
  }
  if (dungeon->WeeklyBestDamage() < 1) {
    LobbyToast("punchking_weekly_count");
    co_return;
  }
  // Turns the popup's two callbacks into something that can be awaited. The lambdas copy the
  // source, and the copies share one result; a second answer would be ignored by TrySetResult.
  engine::TaskCompletionSource<bool> answer;
  const std::string message = LocalizationManager::GetLocalizedTextFormat(
      LocalizationManager::Table("LocalizationTables"), "punchking_fastclear_desc",
      engine::Format("{0:N0}", dungeon->WeeklyBestDamage()));
  ConfirmPopupUI::ShowConfirmPopup(
      message, punch_king_ui::Localized("confirm"), punch_king_ui::Localized("cancel"), [answer] { answer.TrySetResult(true); },
      [answer] { answer.TrySetResult(false); });
  const bool confirmed = co_await answer.GetTask();
  if (!confirmed) co_return;
  // The player may take any time to answer, so the manager is looked up again.
  PunchKingDungeonManager* live = Manager();
  if (live == nullptr) co_return;
  const std::optional<PunchKingDungeonManager::RewardMap> rewards = co_await live->ExecuteSweepAsync();
  // An empty reward map is treated as a failure, just like no result.
  if (!rewards || rewards->empty()) {
    LobbyToast("sweep_failed");
    co_return;
  }
  // The rewards are shown even if the lobby closed meanwhile; only the redraw below needs the
  // screen.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    if (auto* popup = ui->Show<RewardClaimPopupUI>())
      popup->ShowAlreadyClaimedRewards(RewardMap(*rewards), punch_king_ui::Localized("punchking_fastclear_reward_title"));
  }
  if (self) self.Get()->UpdateUI();
}

void PunchKingLobbyUI::OnRankingButtonClicked() { ScreenTypeRegistry::Show(ScreenNames::PUNCH_KING_RANKING_POPUP); }

// Passes the event type as the popup's parameter, while the buttons around it open theirs without
// one.
void PunchKingLobbyUI::OnShopButtonClicked() { ScreenTypeRegistry::Show(ScreenNames::EVENT_SHOP_POPUP, {EEventType::PunchKing}); }

void PunchKingLobbyUI::OnRuleButtonClicked() { ScreenTypeRegistry::Show(ScreenNames::RULE_PANEL_POPUP_2); }

void PunchKingLobbyUI::OnStageInfoButtonClicked() { ScreenTypeRegistry::Show(ScreenNames::PUNCH_KING_STAGE_INFO_POPUP_UI); }

}  // namespace game
