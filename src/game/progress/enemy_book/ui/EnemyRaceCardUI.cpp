/*
 * Shows one race as a tab and passes its race to a callback when tapped. Bind stores the sprites
 * and the text colour that SetSelected later chooses from, so it has to run first.
 */
#include "game/progress/enemy_book/ui/EnemyRaceCardUI.h"

#include "engine/object/GameObject.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

void EnemyRaceCardUI::Bind(EEnemyRaceType race, const std::string& localizedName, SpritePtr icon,
                           SpritePtr selectedSprite, SpritePtr unselectedSprite, engine::Color unselectedTextColor,
                           const std::string& redDotNodeID, ClickCallback onClick) {
  _race = race;
  _selectedSprite = std::move(selectedSprite);
  _unselectedSprite = std::move(unselectedSprite);
  _unselectedTextColor = unselectedTextColor;
  _onClick = std::move(onClick);
  if (RedDotComponent* badge = _redDot.Get()) badge->SetNodeID(redDotNodeID);
  if (engine::Text* label = _label.Get()) label->SetText(localizedName);
  // A null icon leaves the image's present sprite in place.
  if (engine::Image* image = _icon.Get(); image != nullptr && icon != nullptr) image->SetSprite(icon);
  if (engine::Button* button = _button.Get()) {
    // Binding again replaces the handler instead of adding a second one.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      if (_onClick) {
        // Calls a copy, so the running function stays alive even if the callback binds this card
        // again and replaces _onClick.
        const ClickCallback callback = _onClick;
        callback(_race);
      }
    });
  }
}

void EnemyRaceCardUI::SetSelected(bool selected) {
  if (engine::Image* background = _background.Get()) {
    background->SetSprite(selected ? _selectedSprite : _unselectedSprite);
    background->SetColor(engine::Color::White());
  }
  if (engine::Text* label = _label.Get()) label->SetColor(selected ? engine::Color::White() : _unselectedTextColor);
}

void EnemyRaceCardUI::OnDestroy() {
  // The handler captures this card, so it must not outlive it on the button.
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
