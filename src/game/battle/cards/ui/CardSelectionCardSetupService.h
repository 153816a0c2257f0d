#pragma once
// Prepares the card views of an offer on the normal card selection screen: a normal offer face up
// under its card back (each card turns by itself during the entrance), or an elite offer face
// down, the card behind each view chosen only when it is turned.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/cards/ui/CardSelectionOpenings.h"

namespace game {

class CardChoiceLuckyUI;
class CardChoiceUI;

class CardSelectionCardSetupService {
 public:
  explicit CardSelectionCardSetupService(std::vector<engine::Ref<CardChoiceUI>> cardChoiceUIs)
      : _cardChoiceUIs(std::move(cardChoiceUIs)) {}
  // The lucky screen's form: its lucky card views.
  explicit CardSelectionCardSetupService(std::vector<engine::Ref<CardChoiceLuckyUI>> cardChoiceLuckyUIs)
      : _cardChoiceLuckyUIs(std::move(cardChoiceLuckyUIs)) {}

  // Views normalStart.. (at most normalEnd) show the choices in order; every other view is reset
  // and hidden. Nothing without choices.
  void SetupNormalCards(const CardChoiceList& choices, int32_t normalStart, int32_t normalEnd);
  // The first cardCount views of eliteStart..eliteEnd lie face down; every other view is hidden.
  void SetupEliteCards(int32_t cardCount, bool isBossKill, int32_t eliteStart, int32_t eliteEnd);
  // Every lucky view is reset (the lucky reset) and hidden; the first min(cardCount, 5) lie face
  // down, undecided, with their index. The boss-kill flag changes nothing.
  void SetupLuckyCards(int32_t cardCount, bool isBossKill);

 private:
  void ResetAll();
  std::vector<engine::Ref<CardChoiceUI>> _cardChoiceUIs;
  std::vector<engine::Ref<CardChoiceLuckyUI>> _cardChoiceLuckyUIs;
};

}  // namespace game
