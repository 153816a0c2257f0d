#pragma once
// One card cell of the unit card views: the card's name, description, hero icon and rank, the
// style object of its type, and, for a card the hero's level does not reach yet, the lock overlay
// with the level it needs and the cell dimmed to 60 %. A tap asks the parent display for the
// card's detail; a cell without a parent (the card unlock popup's) does nothing. It only draws.
// Main thread only.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class ICardDetailDisplay;

class UnitCardItem : public engine::Component {
 public:
  // ---- layout ----
  engine::Ref<engine::Text> _cardNameText;
  engine::Ref<engine::Text> _cardDescriptionText;
  engine::Ref<engine::Image> _cardIcon;
  engine::Ref<engine::Text> _cardRankText;
  engine::Ref<engine::Button> _cardButton;
  engine::Ref<engine::Image> _cardBackground;
  engine::Ref<engine::GameObject> _defaultCardTypeObject;
  engine::Ref<engine::GameObject> _chainCardTypeObject;
  engine::Ref<engine::GameObject> _comboCardTypeObject;
  engine::Ref<engine::GameObject> _promotionCardTypeObject;
  engine::Ref<engine::GameObject> _lockedOverlay;
  engine::Ref<engine::Text> _unlockLevelText;
  engine::Ref<engine::CanvasGroup> _canvasGroup;  // the opacity of the whole cell
  engine::Color _commonCardTextColor = engine::Color::White();
  engine::Color _comboCardTextColor = engine::Color::White();
  engine::Color _promotionCardTextColor = engine::Color::White();

  // Stores the record and the parent (none allowed) and draws the cell; nothing is drawn without a
  // record or its card. A parent that is an engine object is held weakly.
  void Initialize(std::shared_ptr<const UnitCardDisplayData> cardData, ICardDetailDisplay* parentDisplay);
  // The name and rank texts in the colour of the card's type (only the card information screen).
  void UpdateCardTextColor();

  const std::shared_ptr<const UnitCardDisplayData>& CardData() const { return _cardData; }
  void OnCardButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  ICardDetailDisplay* ParentDisplay() const;

  std::shared_ptr<const UnitCardDisplayData> _cardData;
  ICardDetailDisplay* _parentDisplay = nullptr;
  engine::Ref<engine::Object> _parentLife;
  bool _parentIsObject = false;
};

}  // namespace game
