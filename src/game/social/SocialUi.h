#pragma once
// Small helpers the social screens share: a text of the string table "LocalizationTables",
// showing or hiding an optional element, and the pop-in of the input popups.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/Sequence.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"

namespace engine {
class Button;
class CanvasGroup;
class Component;
}  // namespace engine

namespace game::social_ui {

inline std::string TableText(std::string_view key) {
  return LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE, key);
}

// Shows the short notice with the table's text of the key.
void ToastText(std::string_view key);

// Whether the text is empty or white space only, and the text without surrounding white space,
// white space as the runtime counts it (ASCII and the Unicode spaces).
bool IsBlank(const std::string& text);
std::string Trimmed(const std::string& text);

// Binds the button's click to the action for owner, after removing owner's earlier bindings.
void Rebind(engine::Button* button, const void* owner, std::function<void()> action);
// The card of a popup grows from 0.8 to 1 in 0.3 s with a back-out ease on unscaled time.
void PopCard(engine::GameObject* card);

inline void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

inline void SetShown(engine::Text* text, bool shown) {
  if (text != nullptr) text->gameObject()->SetActive(shown);
}

// The input popups' show animation: kills `sequence` when it runs, shows the card, plays
// "RewardPopup", fades the backdrop to 0.8 while the card grows from 0 to 1 with a back-out ease,
// both over `duration` seconds of unscaled time; `done` runs at the end unless `owner` was
// destroyed meanwhile. The sequence dies with `owner`.
void PlayPopIn(engine::SequencePtr& sequence, engine::Component& owner, engine::GameObject* card,
               engine::CanvasGroup* backdrop, float duration, std::function<void()> done);
void KillPopIn(engine::SequencePtr& sequence);

}  // namespace game::social_ui
