#pragma once
// One line of a hero's stat list naming an in-battle card its levels unlock: "in_game", the card's
// localised name in square brackets (a button) and "unlock_prefix". A tap on the name opens the
// card's detail popup by the card detail opener's rule; a Spawn card, a line without a card or a
// missing UI manager opens nothing.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct CardDataSO;

class CardUnlockStatItem : public engine::Component {
 public:
  engine::Ref<engine::Text> _prefixText;
  engine::Ref<engine::Button> _cardNameButton;
  engine::Ref<engine::Text> _cardNameText;
  engine::Ref<engine::Text> _suffixText;

  void SetData(std::shared_ptr<CardDataSO> card);
  const std::shared_ptr<CardDataSO>& Card() const { return _cardData; }
  void OnCardNameClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<CardDataSO> _cardData;
};

}  // namespace game
