/*
 * Draws one ranking row from a guild entry and turns a tap into a callback carrying that guild's
 * number. Bind fills the widgets and stores callback and number together; OnClicked reads both at
 * tap time, so a reused row reports the guild bound last. Binding no entry hides the row and drops
 * the callback.
 */
#include "game/social/guild/ui/management/GuildRankingSlot.h"

#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace game {

void GuildRankingSlot::Awake() {
  if (engine::Button* button = _button.Get()) {
    // Removing first keeps a single registration, so one tap can't report twice.
    button->onClick.Remove(this, &GuildRankingSlot::OnClicked);
    button->onClick.Add(this, &GuildRankingSlot::OnClicked);
  }
}

void GuildRankingSlot::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.Remove(this, &GuildRankingSlot::OnClicked);
  _onClick = nullptr;
}

void GuildRankingSlot::Bind(const std::optional<GuildListEntry>& entry, std::function<void(int32_t)> onClick) {
  if (!entry) {
    gameObject()->SetActive(false);
    _onClick = nullptr;
    return;
  }
  gameObject()->SetActive(true);
  _onClick = std::move(onClick);
  _guildIdx = entry->GuildIdx;
  const std::shared_ptr<const engine::Sprite>* medal = entry->Rank == 1   ? &_rank1Sprite
                                                       : entry->Rank == 2 ? &_rank2Sprite
                                                       : entry->Rank == 3 ? &_rank3Sprite
                                                                          : nullptr;
  // A rank of 1 to 3 without a sprite falls back to the number: rank 2 with no _rank2Sprite shows
  // "2". A rank below 1 gives an empty text.
  const bool hasMedal = medal != nullptr && *medal;
  if (engine::Image* icon = _rankIconImage.Get()) {
    if (hasMedal) icon->SetSprite(*medal);
    icon->gameObject()->SetActive(hasMedal);
  }
  if (engine::Text* rank = _rankText.Get()) {
    rank->gameObject()->SetActive(!hasMedal);
    rank->SetText(entry->Rank >= 1 ? std::to_string(entry->Rank) : std::string());
  }
  if (GuildIcon* flag = _flagIcon.Get()) flag->Bind(entry->IconIndex);
  GuildUtils::SetPlainText(_nameText.Get(), entry->Name);
  GuildUtils::SetText(_combatPowerText.Get(), GuildUtils::FormatCombatPower(entry->CombatPowerTotal));
  GuildUtils::SetInteractable(_button.Get(), static_cast<bool>(_onClick) && _guildIdx > 0);
}

void GuildRankingSlot::OnClicked() {
  if (_onClick) _onClick(_guildIdx);
}

}  // namespace game
