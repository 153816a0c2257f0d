#pragma once
// The entrance of the card selection screen: the screen fades in, the title pops, the offered
// cards come in face down one card gap apart (`cardAnimationDelay` × 700 ms, 70 ms by default)
// and flip over while the hero-slot strip fades in; elite cards fade in one after another; the
// refresh button enters after 300 ms. Every tween and wait runs on unscaled time. The service keeps
// no state of its own; missing objects are skipped (a failed transparency group is logged).
//
// A three-card offer with the default gap: the screen is opaque at 200 ms; the title pops from 100
// to 400 ms and settles by 600 ms; the cards enter at 0, 70 and 140 ms (full size 400 ms later) and
// flip from 100, 150 and 200 ms on; the strip is opaque at 800 ms.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CardChoiceUI;
class CardSelectionRefreshService;

class CardSelectionAnimationService : public std::enable_shared_from_this<CardSelectionAnimationService> {
 public:
  CardSelectionAnimationService(engine::Ref<engine::CanvasGroup> mainCanvasGroup, engine::Ref<engine::Text> titleText,
                                engine::Ref<engine::GameObject> titleContainer,
                                engine::Ref<engine::GameObject> unitSlotsContainer,
                                std::vector<engine::Ref<CardChoiceUI>> cardChoiceUIs, float cardAnimationDelay,
                                std::shared_ptr<CardSelectionRefreshService> refreshService);

  static engine::CanvasGroup* GetOrAddCanvasGroup(engine::GameObject* target);
  // The gap between two cards' entrances, in whole milliseconds.
  int32_t CardGapMs() const { return static_cast<int32_t>(_cardAnimationDelay * 700.0f); }

  virtual ~CardSelectionAnimationService() = default;

  // The entrances are virtual: a screen may play its own (a layout with other timings, tests).
  virtual void SetupInitialAnimationState(bool isEliteSelection, int32_t normalStart, int32_t normalEnd,
                                          int32_t eliteStart, int32_t eliteEnd);
  virtual engine::Task<> PlayMainCanvasGroupFadeIn();
  virtual engine::Task<> PlayTitleEntranceAnimation();
  virtual engine::Task<> PlayCardBacksideEntranceAnimation(int32_t normalStart, int32_t normalEnd);
  virtual engine::Task<> PlayCardFlipAndUnitSlotAnimation(int32_t normalStart, int32_t normalEnd);
  virtual engine::Task<> PlayRefreshButtonWithDelay(bool isEliteSelection);
  virtual engine::Task<> PlayEliteCardEntranceAnimation(int32_t eliteStart, int32_t eliteEnd);
  virtual engine::Task<> PlayEliteUnitSlotWithDelay();
  // The lucky screen's forms: the before-entrance state leaves the cards' and the strip's alpha
  // as they are (each active card gets the base view's RestoreTransformForAnimation), and the
  // elite fade runs over every card view.
  virtual void SetupInitialAnimationStateForLuckyMode();
  virtual engine::Task<> PlayEliteCardEntranceAnimationForLucky();

 private:
  CardChoiceUI* ActiveView(int32_t index) const;
  // The screen transparent, the title and its container at scale 0 (the container transparent).
  void HideScreenAndTitle();

  engine::Ref<engine::CanvasGroup> _mainCanvasGroup;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::GameObject> _titleContainer;
  engine::Ref<engine::GameObject> _unitSlotsContainer;
  std::vector<engine::Ref<CardChoiceUI>> _cardChoiceUIs;
  float _cardAnimationDelay = 0.1f;
  std::shared_ptr<CardSelectionRefreshService> _refreshService;
};

}  // namespace game
