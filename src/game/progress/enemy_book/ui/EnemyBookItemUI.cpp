/*
 * Holds its own copy of a card and pushes the values into whichever widgets are wired, skipping
 * unset references. Binding stores the card and callback before refreshing the display, and a tap
 * later hands that stored card back through the callback.
 */
#include "game/progress/enemy_book/ui/EnemyBookItemUI.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

namespace {
constexpr engine::Color UNDISCOVERED_TINT{0.2f, 0.2f, 0.2f, 1.0f};
}

void EnemyBookItemUI::Bind(const EnemyBookCard& card, ClickCallback onClick) {
  _card = card;
  // Until this is set, EnemyID() answers 0 and CanClaim() false.
  _bound = true;
  _onClickCallback = std::move(onClick);
  if (engine::Button* button = _itemButton.Get()) {
    // Dropping this cell's earlier listener first lets a cell be bound again without one tap
    // firing twice.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnClick(); });
  }
  UpdateDisplay();
}

void EnemyBookItemUI::UpdateDisplay() {
  if (engine::Text* name = _enemyNameText.Get()) name->SetText(_card.LocalizedName);
  if (engine::Text* level = _levelText.Get()) level->SetText(std::to_string(_card.Level));
  if (engine::Text* kills = _totalKillText.Get())
    kills->SetText(engine::Format("{0} / {1}", _card.KillCount, _card.KillsPerLevel));
  if (engine::Image* gauge = _expGauge.Get()) gauge->SetFillAmount(_card.ExpRatio);
  // All three labels are set on each refresh, so a rebound cell can't keep the previous card's
  // type showing.
  if (engine::GameObject* label = _normalLabel.Get()) label->SetActive(_card.Type == EEnemyType::Normal);
  if (engine::GameObject* label = _eliteLabel.Get()) label->SetActive(_card.Type == EEnemyType::Elite);
  if (engine::GameObject* label = _bossLabel.Get()) label->SetActive(_card.Type == EEnemyType::Boss);
  if (engine::Image* icon = _enemyIcon.Get()) {
    // When no sprite loads, the icon keeps the one it had; the tint below is applied regardless.
    if (auto sprite = ResourceUtility::LoadSprite(_card.IconResourcePath)) icon->SetSprite(sprite);
    icon->SetColor(_card.IsUnlocked ? engine::Color::White() : UNDISCOVERED_TINT);
  }
  if (engine::GameObject* overlay = _lockedOverlay.Get()) overlay->SetActive(!_card.IsUnlocked);
  if (RedDotComponent* badge = _redDot.Get()) badge->SetNodeID(_card.RedDotNodeID);
}

void EnemyBookItemUI::OnClick() {
  AudioUtils::PlayButtonClick(1.0f);
  // The callback may rebuild the grid and destroy this cell: it runs on a copy of the card.
  if (_onClickCallback) {
    const EnemyBookCard card = _card;
    // The callback is copied as well, since destroying the cell would destroy the stored function
    // while it is still running.
    const ClickCallback callback = _onClickCallback;
    callback(card);
  }
}

void EnemyBookItemUI::OnDestroy() {
  // The click listener captures this, so it must not outlive the cell.
  if (engine::Button* button = _itemButton.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
