// The golden-zergling screen's pick animations and its marine-skin showcase. They only show what
// the manager already decided; every wait is unscaled, the cancellable ones end at the screen's
// closing.

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/LinqExtension.h"
#include "game/core/util/RLog.h"
#include "game/events/zergling/EventZerglingManager.h"
#include "game/events/zergling/ui/EventZerglingUI.h"
#include "game/events/zergling/ui/ZerglingGameSlot.h"
#include "game/events/zergling/ui/ZerglingRewardItemSlot.h"
#include "game/meta/skins/SkinManager.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"

namespace game {

namespace {

// Rounds to the nearest millisecond and treats a negative duration as zero, so 0.048 s becomes 48
// ms and -1 s becomes 0 ms.
int32_t EffectMs(float seconds) { return static_cast<int32_t>(std::lround(std::max(seconds, 0.0f) * 1000.0f)); }

// Cancelling the token ends this wait with OperationCanceled, which unwinds through the awaiting
// steps up to the two entry points, where it is swallowed.
engine::detail::DelayAwaiter EffectWait(float seconds, engine::CancellationToken token) {
  return engine::Delay(EffectMs(seconds), engine::DelayType::Unscaled, token);
}

// A wait that runs out even when the screen closes.
engine::detail::DelayAwaiter EffectWaitUncancelled(float seconds) { return engine::Delay(EffectMs(seconds), engine::DelayType::Unscaled); }

float EffectClamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

void LogZerglingEffectFailure(std::exception_ptr failure) {
  RLog::LogError("[EventZerglingUI] 연출 실패: " + RLog::MessageOf(failure));
}

}  // namespace

// ---------------------------------------------------------------- entry points

engine::Task<> EventZerglingUI::PlayZerglingSelectedEffect(engine::Ref<EventZerglingUI> self, int32_t cellIndex,
                                                           bool found, engine::CancellationToken token) {
  // Being static, the entry point holds the screen only through the Ref and can test it again
  // after the animation.
  if (!self) co_return;
  try {
    co_await self->RunSelectedEffect(cellIndex, found, token);
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    LogZerglingEffectFailure(std::current_exception());
  }
  // Reached after a normal end, a cancellation and a logged failure alike. Moving it into the try
  // block would leave the screen unprepared for the next pick whenever an animation stops early.
  if (self) self->PrepareForSelection();
}

engine::Task<> EventZerglingUI::PlayRandomSelectEffect(engine::Ref<EventZerglingUI> self, std::vector<int32_t> cells,
                                                       bool found, engine::CancellationToken token) {
  if (!self) co_return;
  try {
    co_await self->RunRandomSelectEffect(std::move(cells), found, token);
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    LogZerglingEffectFailure(std::current_exception());
  }
  if (self) self->PrepareForSelection();
}

// Counts as cell 1 of 1, so the final-selection effect depends on found alone. An index outside
// the board returns before any animation, and the entry point still runs PrepareForSelection.
engine::Task<> EventZerglingUI::RunSelectedEffect(int32_t cellIndex, bool found, engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  if (cellIndex < 0 || cellIndex >= static_cast<int32_t>(_gameSlots.size())) co_return;
  // The chosen cell opens as the last (and only) cell of a list would.
  co_await PlayOpenCoverEffect(_gameSlots[static_cast<size_t>(cellIndex)], 1, found, 1, cellIndex, token);
  if (IsDestroyed()) co_return;
  co_await PlayZerglingRandomSelectedEffect(found, token);
}

// Plays a run of picked cells in one of two ways, then the golden-zergling sequence if one was
// found. The skip flag is read once here, so toggling it during a run does not change that run.
engine::Task<> EventZerglingUI::RunRandomSelectEffect(std::vector<int32_t> cells, bool found,
                                                      engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  DeselectAllCover();
  const int32_t selectedCount = static_cast<int32_t>(cells.size());
  int32_t effectCount = 0;
  const auto inBoard = [this](int32_t index) { return index >= 0 && index < static_cast<int32_t>(_gameSlots.size()); };
  if (_isEffectSkipOn) {
    for (int32_t index : cells) {
      // Counted before the board check, so a skipped bad index still takes up a position and the
      // last cell's count still equals selectedCount, which is how PlayOpenCoverEffect recognises
      // the final cell.
      ++effectCount;
      if (!inBoard(index)) continue;
      SetRemainAutoDrawCount(_remainAutoDrawCountValue - 1);
      // Every cell opens at the same time, because the tasks are started without being awaited.
      // With the default _minDelay one opening waits about 0.5 + 0.01 + 1.0 = 1.51 s, which the
      // single 2 s wait below covers.
      PlayOpenCoverEffect(_gameSlots[static_cast<size_t>(index)], effectCount, found, selectedCount, index, token).Forget();
    }
    co_await EffectWait(2.0f, token);
  } else {
    for (int32_t index : cells) {
      ++effectCount;
      // Here a bad index ends the run, while the skip branch passes over it and carries on with
      // the remaining cells.
      if (!inBoard(index) || IsDestroyed()) break;
      SetRemainAutoDrawCount(_remainAutoDrawCountValue - 1);
      // The flicker finishes before the cell opens, so the cells are revealed strictly one after
      // another, in list order.
      co_await PlaySelectCoverEffect(selectedCount, token);
      if (IsDestroyed()) co_return;
      co_await PlayOpenCoverEffect(_gameSlots[static_cast<size_t>(index)], effectCount, found, selectedCount, index, token);
    }
  }
  if (IsDestroyed()) co_return;
  co_await PlayZerglingRandomSelectedEffect(found, token);
}

// ---------------------------------------------------------------- the steps

void EventZerglingUI::DeselectAllCover() {
  for (const auto& cell : _gameSlots)
    if (cell) cell->SetCoverSelect(false);
}

// Flickers random covers before a cell opens. It is pure show: the cell about to open is not
// passed in, and the flips slow down from the fastest to the slowest delay.
engine::Task<> EventZerglingUI::PlaySelectCoverEffect(int32_t selectedCount, engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  // Longer runs flicker faster, up to 2.5 times. With the default delays one cell gives 10 to 120
  // ms per flip, and ten cells give 4 to 48 ms. The check below keeps an empty run from dividing
  // by zero.
  const float m = std::min(static_cast<float>(selectedCount), 2.5f);
  if (m <= 0.0f) co_return;
  const float fastest = _minDelay / m;
  const float slowest = _maxDelay / m;
  std::vector<engine::Ref<ZerglingGameSlot>> candidates;
  for (const auto& cell : _gameSlots)
    if (cell && !cell->IsSelected() && cell->RewardIndex() == -1) candidates.push_back(cell);
  if (candidates.empty()) co_return;
  const int32_t flips = RandomSource().Range(5, 8);
  // Shuffling once and then walking the list avoids repeats until every candidate has been used;
  // after that the modulo wraps. With 3 candidates, the flip at i = 4 returns to candidate 1.
  LinqExtension::ShuffleEx(candidates, RandomSource());
  for (int32_t i = 0; i < flips; ++i) {
    engine::Ref<ZerglingGameSlot> cell = candidates[static_cast<size_t>(i) % candidates.size()];
    // Runs from 0 at the first flip to 1 at the last. With 5 flips for a single cell, i = 0, 2 and
    // 4 wait 10, 65 and 120 ms.
    const float t = flips < 2 ? 0.0f : EffectClamp01(static_cast<float>(i) / static_cast<float>(flips - 1));
    const float flipTime = fastest + (slowest - fastest) * t;
    if (cell) cell->FlipCoverImage(_flipCount, flipTime);
    co_await EffectWait(flipTime, token);
    if (IsDestroyed()) co_return;
  }
}

// Opens one cover: a pause, a quick flip, then cover out with the cell redrawn under its glow.
// Cell and screen are tested again after each wait, since either may be gone by then.
engine::Task<> EventZerglingUI::PlayOpenCoverEffect(engine::Ref<ZerglingGameSlot> cell, int32_t effectCount, bool found,
                                                    int32_t selectedCount, int32_t cellIndex,
                                                    engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  co_await EffectWait(0.5f, token);
  if (!cell || IsDestroyed()) co_return;
  cell->FlipCoverImage(_flipCount, _minDelay);
  // Not cancellable, so once the flip has started, closing the screen during this short wait
  // cannot stop the cover from going out and the cell from being redrawn.
  co_await EffectWaitUncancelled(_minDelay);
  if (!cell || IsDestroyed()) co_return;
  cell->SetCoverOut();
  // Only the last cell of a successful run gets the final effect: with ten cells and found set,
  // cells 1 to 9 get the ordinary one.
  const bool final = found && effectCount == selectedCount;
  if (final) cell->SetFinalSelectionEffectActive(true);
  else cell->SetSelectionEffectActive(true);
  UpdateGameSlot(cellIndex);
  co_await EffectWait(1.0f, token);
  if (!cell || IsDestroyed()) co_return;
  if (final) cell->SetFinalSelectionEffectActive(false);
  else cell->SetSelectionEffectActive(false);
}

engine::Task<> EventZerglingUI::PlayZerglingRandomSelectedEffect(bool found, engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  if (!found) co_return;
  // The golden panel has to finish before the rare strip starts, as both are awaited in turn.
  co_await PlayGoldenZerglingAcquireEffectAsync(token);
  co_await PlayRareRewardSelectEffect(token);
}

// Fades the panel in, holds it for a second and fades it out, about 1.6 s with the default fade
// time. The token reaches only the hold, not the fades, so the panel is checked again after every
// wait.
engine::Task<> EventZerglingUI::PlayGoldenZerglingAcquireEffectAsync(engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  if (!IsGoldenPanelAlive()) co_return;
  _goldenZerglingPanel->gameObject()->SetActive(true);
  engine::TweenPtr fadeIn = engine::Tweens::Fade(_goldenZerglingPanel.Get(), 1.0f, _goldenZerglingFadeDuration);
  fadeIn->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
  co_await engine::Tweens::WaitForCompletion(fadeIn);
  if (!IsGoldenPanelAlive()) co_return;
  co_await EffectWait(1.0f, token);
  if (!IsGoldenPanelAlive()) co_return;
  engine::TweenPtr fadeOut = engine::Tweens::Fade(_goldenZerglingPanel.Get(), 0.0f, _goldenZerglingFadeDuration);
  fadeOut->SetEase(engine::Ease::InQuad).SetUpdate(engine::TweenTime::Unscaled);
  co_await engine::Tweens::WaitForCompletion(fadeOut);
  if (!IsGoldenPanelAlive()) co_return;
  _goldenZerglingPanel->gameObject()->SetActive(false);
}

// Blinks the whole strip, runs a light along the slots before the current rare index k, then
// lights slot k. A negative k skips the run and lights no prize.
engine::Task<> EventZerglingUI::PlayRareRewardSelectEffect(engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  if (_eventZerglingManager == nullptr) co_return;
  const int32_t k = _eventZerglingManager->GetCurrentRareRewardIndex();
  const int32_t slots = static_cast<int32_t>(_rareRewardSlots.size());
  co_await BlinkAllRareRewardSlot(slots, token);
  if (IsDestroyed()) co_return;
  for (int32_t i = 0; i < k; ++i) {
    // With k beyond the strip, the run stops after the last slot and neither a prize effect nor
    // the closing waits follow.
    if (i >= slots) co_return;
    engine::Ref<ZerglingRewardItemSlot> slot = _rareRewardSlots[static_cast<size_t>(i)];
    // Slots that cannot be rewarded are passed over without a wait, so the light jumps straight to
    // the next one.
    if (!slot || !slot->CanReward()) continue;
    slot->SetNeonEffectActive(true);
    // The light slows as it nears the prize: with k = 4 and the default delays the waits are about
    // 10, 47, 83 and 120 ms. For k = 1 the divisor would be zero, so t stays 0.
    const float t = k < 2 ? 0.0f : EffectClamp01(static_cast<float>(i) / static_cast<float>(k - 1));
    co_await EffectWait(_rareMinDelay + (_rareMaxDelay - _rareMinDelay) * t, token);
    if (IsDestroyed()) co_return;
    if (slot) slot->SetNeonEffectActive(false);
  }
  co_await EffectWait(0.5f, token);
  if (IsDestroyed()) co_return;
  if (k >= 0 && k < slots) {
    if (ZerglingRewardItemSlot* prize = _rareRewardSlots[static_cast<size_t>(k)].Get()) {
      if (_eventZerglingManager->IsTopTwoRareRewardIndex(k)) prize->SetFinalSelectEffectActive(true);
      else prize->SetSelectEffectActive(true);
    }
  }
  co_await EffectWait(1.0f, token);
}

// Lights the slots one by one over several rounds, speeding up from the slowest to the fastest
// delay, the reverse of the run that follows it.
engine::Task<> EventZerglingUI::BlinkAllRareRewardSlot(int32_t slotCount, engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  const int32_t total = _rareAllBlinkCount * slotCount;
  for (int32_t p = 0; p < _rareAllBlinkCount; ++p) {
    for (int32_t j = 0; j < slotCount; ++j) {
      if (j >= static_cast<int32_t>(_rareRewardSlots.size()) || IsDestroyed()) co_return;
      engine::Ref<ZerglingRewardItemSlot> slot = _rareRewardSlots[static_cast<size_t>(j)];
      if (!slot || !slot->CanReward()) continue;
      slot->SetNeonEffectActive(true);
      // Progress counts across all rounds: with 3 rounds of 8 slots the last step is (7 + 8 * 2) /
      // 23 = 1. Skipped slots still take a position, so the tempo depends on place, not on how
      // many slots lit up.
      const float t = total < 2 ? 0.0f : EffectClamp01(static_cast<float>(j + slotCount * p) / static_cast<float>(total - 1));
      co_await EffectWait(_rareMaxDelay + (_rareMinDelay - _rareMaxDelay) * t, token);
      if (slot) slot->SetNeonEffectActive(false);
    }
  }
}

// ---------------------------------------------------------------- the showcase

void EventZerglingUI::LoadHeroSkinData() {
  _heroSkins.clear();
  if (_skinManager == nullptr) {
    RLog::LogError("SkinManager is null in HeroSkinUI.LoadHeroSkinsData");
    return;
  }
  const std::vector<ECurrencyType> drops =
      _eventZerglingManager != nullptr ? _eventZerglingManager->GetMarineSkinRewardList() : std::vector<ECurrencyType>{};
  for (const SkinRow& skin : _skinManager->GetPickedSkinsFromGroups(ESkinType::Hero))
    if (skin != nullptr && std::find(drops.begin(), drops.end(), skin->unlockCurrencyType) != drops.end())
      _heroSkins.push_back(skin);
  LinqExtension::ShuffleEx(_heroSkins, RandomSource());
}

// Cycles through the skins until the token is cancelled, the screen is gone or the list is empty.
// A single skin is simply shown again each time.
engine::Task<> EventZerglingUI::UpdateSkinUILoop(engine::Ref<EventZerglingUI> self, engine::CancellationToken token) {
  if (!self || self->_heroSkins.empty()) co_return;
  size_t i = 0;
  try {
    while (!token.IsCancellationRequested() && self && !self->_heroSkins.empty()) {
      self->_currentSkinData = self->_heroSkins[i % self->_heroSkins.size()];
      // Must follow the assignment above, because the weapon is looked up from the current hero
      // skin.
      self->SetWeaponSkin();
      co_await self->UpdateSkinUIWithTweenAsync();
      // The list may have been emptied during the tween, and the modulo below would then divide by
      // zero.
      if (!self || self->_heroSkins.empty()) co_return;
      i = (i + 1) % self->_heroSkins.size();
      co_await engine::Delay(self->_nextSkinDelay * 1000, engine::DelayType::Unscaled, token);
    }
  } catch (const engine::OperationCanceled&) {
  }
}

// Shrinks the hero to nothing, swaps the skin at scale zero so the change is not seen, and grows
// it back. The holder is fetched again after the first tween because it may have been destroyed
// meanwhile.
engine::Task<> EventZerglingUI::UpdateSkinUIWithTweenAsync() {
  auto pin = PinForCoroutine();
  engine::GameObject* holder = _heroAnimObject.Get();
  if (_heroAnim && holder != nullptr) {
    engine::TweenPtr shrink = engine::Tweens::Scale(holder->transform(), 0.0f, 0.2f);
    shrink->SetEase(engine::Ease::InBack).SetUpdate(engine::TweenTime::Unscaled);
    co_await engine::Tweens::WaitForCompletion(shrink);
    if (IsDestroyed()) co_return;
  }
  UpdateSkinUI();
  holder = _heroAnimObject.Get();
  if (_heroAnim && holder != nullptr) {
    engine::TweenPtr grow = engine::Tweens::Scale(holder->transform(), 1.0f, 0.2f);
    grow->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
    co_await engine::Tweens::WaitForCompletion(grow);
  }
}

void EventZerglingUI::UpdateSkinUI() {
  if (!_heroAnim) return;
  // Runs before the new clip starts, so effects of the previous skin are not carried over into it.
  ResetSkinVfx();
  if (_currentSkinData != nullptr) {
    const auto& clip = _currentSkinData->SkinAnimationClip();
    if (clip.has_value()) _heroAnim->Play(clip->name);
  }
  // Without a matching weapon skin the image keeps the sprite it had.
  if (_currentWeaponSkinData != nullptr && _weaponSkinImage) _weaponSkinImage->SetSprite(_currentWeaponSkinData->WeaponSprite());
}

// A hero skin's weapon has the same ID plus 1000, so skin 12 pairs with 1012. The old weapon is
// cleared first, and a row of another type is rejected, leaving no weapon selected.
void EventZerglingUI::SetWeaponSkin() {
  _currentWeaponSkinData = nullptr;
  if (_currentSkinData == nullptr || _skinManager == nullptr) return;
  SkinRow weapon = _skinManager->GetSkinData(_currentSkinData->skinID + 1000);
  if (weapon != nullptr && weapon->skinType == ESkinType::Weapon) _currentWeaponSkinData = weapon;
}

// Prefers the skin display above the animator, inactive parents included. Otherwise it turns off
// the effects matching the token under the animator's object, or under the screen's own object
// when there is no animator.
void EventZerglingUI::ResetSkinVfx() {
  if (_heroAnim) {
    if (auto* display = _heroAnim->gameObject()->GetComponentInParent<UIHeroSkinDisplay>(true)) {
      display->ResetSkinVfx();
      return;
    }
  }
  engine::GameObject* root = _heroAnim ? _heroAnim->gameObject() : gameObject();
  UIHeroSkinDisplay::TurnOffSkinVfx(*root, {HERO_SKIN_VFX_TOKEN});
}

}  // namespace game
