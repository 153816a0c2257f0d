// The card manager's selection queue: requests from level-ups and kills, the single runner, its
// waits on unscaled time, and the elite and lucky openings.
#include <exception>

#include "engine/tasks/Awaitables.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardSelectionLuckyUI.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/hud/PauseUI.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/UIManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/ui/core/ScreenTypeRegistry.h"

namespace game {

namespace {
using engine::DelayType;

// Unscaled time lets the queue's waits run on even when the game's time scale is zero.
engine::Task<> Wait(int32_t ms, engine::CancellationToken token) {
  co_await engine::Delay(ms, DelayType::Unscaled, token);
}

// Gives null both for a null screen and for one that does not implement the pick interface, so
// callers check the result before using it.
ICardPickScreen* PickScreenOf(UIBase* ui) { return dynamic_cast<ICardPickScreen*>(ui); }
}  // namespace

// ------------------------------------------------------------------ requests

void CardManager::OnLevelUp(const LevelUpEventData& message) {
  // Ark mode gets its choices through OnCardSelectionRequired instead, while lucky mode is turned
  // away by both handlers.
  if (!IsGameActive() || IsArkMode() || IsLuckyMode()) return;
  if (IsPunchKingMode()) {
    // A run offers a few level-up choices; without the dungeon a level-up gives none.
    PunchKingDungeonManager* dungeon = FindManagerQuietly<PunchKingDungeonManager>();
    if (dungeon == nullptr || !dungeon->CanSelectLevelUpCard()) return;
    // The choice is spent when it is queued, not when it is shown, so several level-ups in a row
    // cannot queue more than the dungeon allows.
    dungeon->UseLevelUpCardSelection();
    EnqueueCardSelectionRequest(message.NewLevel, false);
    return;
  }
  if (IsRaceTowerMode()) {
    // The floor's special card comes on its drawn level-up, in place of that level-up's pick; it
    // waits its turn in the queue like every other choice.
    CardSelectionRequest request(message.NewLevel, false);
    RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
    // TryTakeSpecialCard comes last in the chain, so it runs only when the tower and its service
    // exist. A false result leaves an ordinary level-up request.
    request.IsRaceTowerSpecialCard = tower != nullptr && tower->CardService && tower->CardService->TryTakeSpecialCard();
    Enqueue(request);
    return;
  }
  if (IsHordeMode()) {
    // The horde dungeon's restriction buff keeps the choices back up to its level; without it only
    // even levels give a choice.
    const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
    if (horde != nullptr && horde->IsBuffActive(HordeBuffEffectType::CardSelectionRestriction)) {
      // With a buff value of 10, level 10 gives nothing and level 11 gives a choice; the
      // even-level rule is not applied while the buff is active.
      if (message.NewLevel <= horde->GetBuffValueByEffectType(HordeBuffEffectType::CardSelectionRestriction)) return;
    } else if (message.NewLevel % 2 != 0) {
      return;
    }
  }
  EnqueueCardSelectionRequest(message.NewLevel, false);
}

// Ark mode turns the event into an ordinary pick and drops its boss flag; the remaining modes
// queue an elite request that keeps the flag as IsBossKill.
void CardManager::OnCardSelectionRequired(const CardSelectionEventData& message) {
  if (!IsGameActive()) return;
  if (IsArkMode()) {
    EnqueueCardSelectionRequest(message.TriggerLevel, false);
    return;
  }
  if (IsLuckyMode()) return;
  EnqueueEliteCardSelectionRequest(message.TriggerLevel, message.IsBossLevelUp);
}

void CardManager::EnqueueCardSelectionRequest(int32_t playerLevel, bool isBossLevelUp) {
  Enqueue(CardSelectionRequest(playerLevel, isBossLevelUp));
}

void CardManager::EnqueueEliteCardSelectionRequest(int32_t playerLevel, bool isBossKill) {
  Enqueue(CardSelectionRequest(playerLevel, false, true, isBossKill));
}

void CardManager::Enqueue(CardSelectionRequest request) {
  // The mode is stamped here because the runner later chooses between the lucky and the other
  // openings from the request, not from the mode at serving time.
  request.GameMode = GetGameMode();
  _cardSelectionQueue.push_back(request);
  StartRunnerIfIdle();
}

void CardManager::StartRunnerIfIdle() {
  // A running runner finds the new request by itself, since it tests the queue again on each pass.
  // The flag is set inside the runner, which repeats this check at its start.
  if (_isProcessingCardSelection) return;
  if (!_cardSelectionProcessCts) _cardSelectionProcessCts.emplace();
  ProcessCardSelectionQueueAsync(CurrentToken()).Forget();
}

bool CardManager::IsCardSelectionUIBusy(UIManager* ui) {
  UIBase* open = ui != nullptr ? ui->IsOpened<CardSelectionUI>() : nullptr;
  if (open == nullptr) return false;
  ICardPickScreen* screen = PickScreenOf(open);
  // An open screen without the pick interface counts as busy, because its state cannot be asked.
  return screen == nullptr || screen->IsSelectionActive() || screen->IsAnimationInProgress();
}

// Dropping IsCardSelectionActive is what releases the runner from the first wait in
// WaitForCardSelectionComplete, so a failed or finished offer has to end here.
void CardManager::ClearOffer() {
  CurrentChoices.reset();
  IsCardSelectionActive = false;
}

// ------------------------------------------------------------------ the runner

engine::Task<> CardManager::ProcessCardSelectionQueueAsync(engine::CancellationToken token) {
  if (_isProcessingCardSelection) co_return;
  _isProcessingCardSelection = true;
  // Each runner remembers its own number. If this one holds 1 and a later runner has taken 2, the
  // comparison at the end fails and the later runner's busy flag is left alone.
  const uint64_t generation = ++_runnerGeneration;
  try {
    UIManager* ui = Find<UIManager>();
    while (!_cardSelectionQueue.empty() && !token.IsCancellationRequested()) {
      if (!IsGameActive()) {
        _cardSelectionQueue.clear();
        break;
      }
      // The request is copied and removed before any wait, because the queue can grow or be
      // cleared while the runner is suspended.
      CardSelectionRequest request = _cardSelectionQueue.front();
      _cardSelectionQueue.pop_front();
      if (ui != nullptr) {
        UIBase* pause = ui->IsOpened<PauseUI>();
        if (pause != nullptr && pause->gameObject()->activeSelf()) {
          // Putting the request back before waiting keeps it queued if the wait is cancelled.
          // After the pause, the loop repeats its checks from the top.
          _cardSelectionQueue.push_back(request);
          auto paused = [ui] {
            // The pause screen is looked up anew on each poll, since the pointer found earlier may
            // no longer be the open one.
            UIBase* open = ui->IsOpened<PauseUI>();
            return open == nullptr || !open->gameObject()->activeSelf();
          };
          co_await engine::WaitUntil(paused, token);
          continue;
        }
      }
      const bool lucky = request.GameMode == GameModeType::Lucky;
      if (lucky) co_await WaitForExistingLuckyUIToComplete(token);
      else co_await WaitForExistingUIToComplete(token);
      // The request already taken is dropped here. The loop condition then handles cancellation,
      // and the check at the top of the loop empties the queue when the game is no longer active.
      if (token.IsCancellationRequested() || !IsGameActive()) continue;

      const bool elite = request.IsEliteRequest;
      const char* failureText = elite ? "정예/보스 카드 선택 처리 중 오류: " : "일반 카드 선택 처리 중 오류: ";
      // Cancelling an ordinary or special-card request ends the runner quietly through the outer
      // handler. For elite and lucky requests the cancellation is logged and the offer cleared
      // like any other failure.
      const bool cancellationPassesOn = !lucky && !elite;
      try {
        if (lucky) {
          // Elite requests carry their boss flag in IsBossKill and ordinary ones in IsBossLevelUp,
          // so the source depends on the kind of request.
          ProcessLuckyCardSelectionInternal(request.PlayerLevel, elite ? request.IsBossKill : request.IsBossLevelUp);
        } else if (elite) {
          ProcessEliteCardSelectionInternal(request.PlayerLevel, request.IsBossKill);
        } else if (request.IsRaceTowerSpecialCard) {
          co_await ServeRaceTowerSpecialCardAsync(request.PlayerLevel, token);
        } else {
          GenerateCardChoices(request.PlayerLevel, request.IsBossLevelUp);
        }
        // The elite and lucky openings run detached, so the runner learns that the choice is over
        // from the shared active flag and the open screen, not from a returned task.
        co_await WaitForCardSelectionComplete(token);
      } catch (const engine::OperationCanceled&) {
        if (cancellationPassesOn) throw;
        RLog::LogError(std::string(failureText) + RLog::MessageOf(std::current_exception()));
        ClearOffer();
      } catch (...) {
        RLog::LogError(std::string(failureText) + RLog::MessageOf(std::current_exception()));
        ClearOffer();
      }
      co_await Wait(100, token);
    }
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    RLog::LogError("카드 선택 대기열 처리 중 전체 오류: " + RLog::MessageOf(std::current_exception()));
    ClearOffer();
    _cardSelectionQueue.clear();
  }
  // A stage start may have started the next battle's runner meanwhile: its flag stays.
  if (generation == _runnerGeneration) _isProcessingCardSelection = false;
}

// Falls back to an ordinary offer when the UI manager, the tower, its card service or the screen
// itself is unavailable, so the level-up still leads to a choice.
engine::Task<> CardManager::ServeRaceTowerSpecialCardAsync(int32_t playerLevel, engine::CancellationToken token) {
  UIManager* ui = Find<UIManager>();
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  UIBase* shown = nullptr;
  if (ui != nullptr && tower != nullptr && tower->CardService) {
    std::shared_ptr<IRouletteCardProvider> provider = tower->CardService;
    shown = ScreenTypeRegistry::Show(*ui, ScreenNames::RACE_TOWER_SPECIAL_CARD_SELECTION_UI,
                                     {provider, std::function<void()>{}});
  }
  if (shown == nullptr) {
    GenerateCardChoices(playerLevel, false);
    co_return;
  }
  // The screen grants its batch and closes itself; the next choice waits for that.
  engine::Ref<UIBase> screen(shown);
  // Any one of three signs ends the wait: the reference is empty, the object is inactive in the
  // hierarchy, or the manager no longer reports this instance as open for its actual type. The
  // reference is held instead of a raw pointer because the screen can go away during the wait.
  auto closed = [ui, screen] {
    UIBase* open = screen.Get();
    return open == nullptr || !open->gameObject()->activeInHierarchy() || ui->IsOpened(typeid(*open)) != open;
  };
  co_await engine::WaitUntil(closed, token);
}

// Polls every 50 ms while a pick screen is active or animating, and hides one that is open but
// idle. With nothing open the delay is 50 ms; with an idle screen it is 100 + 50 = 150 ms.
// Cancellation may end it with a plain return, so the caller must test the token afterwards.
engine::Task<> CardManager::WaitForExistingUIToComplete(engine::CancellationToken token) {
  UIManager* ui = Find<UIManager>();
  if (ui == nullptr) co_return;
  while (true) {
    if (token.IsCancellationRequested()) co_return;
    UIBase* open = ui->IsOpened<CardSelectionUI>();
    if (open == nullptr) break;
    ICardPickScreen* screen = PickScreenOf(open);
    if (screen == nullptr || (!screen->IsAnimationInProgress() && !screen->IsSelectionActive())) {
      if (screen != nullptr) screen->ForceHide();
      co_await Wait(100, token);
      break;
    }
    co_await Wait(50, token);
  }
  co_await Wait(50, token);
}

engine::Task<> CardManager::WaitForExistingLuckyUIToComplete(engine::CancellationToken token) {
  co_await WaitForExistingUIToComplete(token);
}

engine::Task<> CardManager::WaitForCardSelectionComplete(engine::CancellationToken token) {
  UIManager* ui = Find<UIManager>();
  while (IsCardSelectionActive && !token.IsCancellationRequested()) co_await Wait(100, token);
  if (ui == nullptr) co_return;
  // The closing screen gets at most 30 polls of 100 ms, about 3 seconds; after that the queue
  // moves on even if it is still open.
  for (int32_t i = 0; i < 30; ++i) {
    if (token.IsCancellationRequested()) co_return;
    if (ui->IsOpened<CardSelectionUI>() == nullptr) break;
    co_await Wait(100, token);
  }
  co_await Wait(50, token);
}

// ------------------------------------------------------------------ elite and lucky openings

std::shared_ptr<EliteRewardDataSO> CardManager::GetEliteRewardSettings(int32_t playerLevel) const {
  if (_eliteRewardData.empty()) return nullptr;
  // Both level bounds are inclusive and the first matching active row wins, so row order matters
  // where ranges overlap.
  for (const auto& row : _eliteRewardData) {
    if (row != nullptr && row->isActive && row->minLevel <= playerLevel && playerLevel <= row->maxLevel) return row;
  }
  // A level outside all active ranges takes the first active row: with rows 1-10 and 11-20, level
  // 25 gets the 1-10 row. Null is left for a table without active rows.
  for (const auto& row : _eliteRewardData) {
    if (row != nullptr && row->isActive) return row;
  }
  return nullptr;
}

CardManager::CardList CardManager::GetSpawnedUnitCards() {
  UnitSpawnManager* spawner = Find<UnitSpawnManager>();
  if (spawner == nullptr) {
    RLog::LogError("UnitSpawnManager를 찾을 수 없습니다");
    return {};
  }
  const std::set<EUnitType> spawned = SpawnedUnitTypes(*spawner);
  const std::set<EUnitType> eligible = GetPromotionEligibleUnits();
  CardList out;
  for (const CardPtr& card : _allCardData) {
    if (card == nullptr || IsUnitBannedInArk(card->targetUnit) || card->cardType == ECardType::Spawn) continue;
    if (!spawned.contains(card->targetUnit)) continue;
    const bool promotionCard = card->cardType == ECardType::Promotion;
    // A unit eligible for promotion contributes only promotion cards, and any other unit only
    // non-promotion ones. For an eligible unit's common card the test is true != false, so it is
    // skipped.
    if (eligible.contains(card->targetUnit) != promotionCard) continue;
    if (IsCardAvailableForElite(*card, spawned)) out.push_back(card);
  }
  ApplyCard201111And201114ExclusiveLogic(out);
  return out;
}

void CardManager::ProcessEliteCardSelectionInternal(int32_t playerLevel, bool isBossKill) {
  auto settings = GetEliteRewardSettings(playerLevel);
  if (settings == nullptr) {
    RLog::LogError("정예/보스 보상 설정을 찾을 수 없습니다 - 기본 카드 선택으로 대체");
    // The replacement is queued while the runner is still busy, so it is served on a later pass
    // instead of starting a second runner.
    EnqueueCardSelectionRequest(playerLevel, isBossKill);
    return;
  }
  // The pool is built only to see whether it is empty; the screen receives the reward settings,
  // not these cards. With no cards the request ends without an offer.
  if (GetSpawnedUnitCards().empty()) return;
  ShowEliteCardSelection(settings, isBossKill).Forget();
}

void CardManager::ProcessLuckyCardSelectionInternal(int32_t playerLevel, bool isBossKill) {
  auto settings = GetEliteRewardSettings(playerLevel);
  if (settings == nullptr) {
    RLog::LogError("정예/보스 보상 설정을 찾을 수 없습니다 - 기본 카드 선택으로 대체");
    EnqueueCardSelectionRequest(playerLevel, isBossKill);
    return;
  }
  if (GetSpawnedUnitCards().empty()) return;
  ShowLuckyCardSelection(settings, isBossKill).Forget();
}

engine::Task<> CardManager::ShowEliteCardSelection(std::shared_ptr<EliteRewardDataSO> settings, bool isBossKill) {
  co_await ShowEliteOrLuckySelection(std::move(settings), isBossKill, false);
}

engine::Task<> CardManager::ShowLuckyCardSelection(std::shared_ptr<EliteRewardDataSO> settings, bool isBossKill) {
  co_await ShowEliteOrLuckySelection(std::move(settings), isBossKill, true);
}

engine::Task<> CardManager::ShowEliteOrLuckySelection(std::shared_ptr<EliteRewardDataSO> settings, bool isBossKill,
                                                      bool lucky) {
  UIManager* ui = Find<UIManager>();
  if (ui == nullptr) {
    RLog::LogError("UIManager를 찾을 수 없어 정예/보스 카드 선택 UI 표시 실패");
    co_return;
  }
  const UIManager::ScreenType type = lucky ? UIManager::ScreenType(typeid(CardSelectionLuckyUI))
                                           : UIManager::ScreenType(typeid(CardSelectionUI));
  if (UIBase* open = ui->IsOpened(type)) {
    if (ICardPickScreen* screen = PickScreenOf(open)) screen->ForceHide();
    // A screen of the same type that was just hidden gets 100 ms before the same type is shown
    // again.
    co_await engine::Delay(100, DelayType::Unscaled);
  }
  CurrentChoices.reset();
  // The offer is marked active before the screen is shown, so a failed Show must undo it through
  // ClearOffer.
  IsCardSelectionActive = true;
  _cardChoicesEventData.Choices.clear();
  _cardChoicesEventData.EliteSettings = settings;
  _cardChoicesEventData.ChoiceCount = settings != nullptr ? settings->cardChoiceCount : 0;
  _cardChoicesEventData.IsEliteSelection = true;
  _cardChoicesEventData.IsBossKill = isBossKill;
  _cardChoicesEventData.UpdateTimestamp();
  // The screen receives the address of a member, not of a local, so the data outlives this
  // coroutine. The next elite or lucky opening overwrites it.
  if (ui->Show(type, UIParams{&_cardChoicesEventData}) == nullptr) {
    RLog::LogError("정예/보스 카드 선택 UI 생성 실패");
    ClearOffer();
  }
}

void CardManager::NotifyEliteCardSelectionComplete() { ClearOffer(); }
void CardManager::NotifyHordeCardSelectionComplete() { ClearOffer(); }
void CardManager::NotifyLuckyCardSelectionComplete() { ClearOffer(); }

void CardManager::ForceHideCardSelectionUI() {
  // The manager root is checked before any lookup, so a call without one does nothing. Only the
  // screens are hidden here; the queue is not emptied.
  if (!HasManagerRoot()) return;
  UIManager* ui = Find<UIManager>();
  if (ui == nullptr) return;
  if (ui->IsOpened<CardSelectionUI>() != nullptr) ui->Hide<CardSelectionUI>();
  if (ui->IsOpened<CardSelectionLuckyUI>() != nullptr) ui->Hide<CardSelectionLuckyUI>();
}

}  // namespace game
