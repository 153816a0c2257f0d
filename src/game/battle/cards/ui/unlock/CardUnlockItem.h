#pragma once
// One row of the cards a unit's levels unlock: "unlock_prefix", the card's localised name in
// square brackets (a button that opens the card's detail through the owning view) and the
// "level_format" text with the card's level limit; the lock overlay shows while the card is locked.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

class ICardDetailDisplay;
struct CardDataSO;

class CardUnlockItem : public engine::Component {
 public:
  engine::Ref<engine::Text> _unlockPrefixText;
  engine::Ref<engine::Text> _cardNameText;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Button> _cardNameButton;
  engine::Ref<engine::GameObject> _lockOverlay;

  void Initialize(std::shared_ptr<CardDataSO> card, bool isUnlocked, ICardDetailDisplay* parent);
  const std::shared_ptr<CardDataSO>& Card() const { return _card; }

 protected:
  void OnDestroy() override;

 private:
  void OnCardNameClicked();

  std::shared_ptr<CardDataSO> _card;
  bool _isUnlocked = false;
  ICardDetailDisplay* _parent = nullptr;
};

}  // namespace game
