/*
 * Lays a bar over a text and refits it on every late update, so that its width, colour and
 * visibility follow the text.
 */
#include "game/meta/shops/ui/StrikeThroughLine.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

StrikeThroughLine* StrikeThroughLine::Add(engine::Text& text) {
  engine::GameObject* go = engine::GameObject::Create("StrikeLine", text.transform());
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto* image = go->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  // The component sits on the text's object and not on the bar's: Fit switches the bar's object
  // off for an empty text, and from there it could not switch it on again.
  auto* line = text.gameObject()->AddComponent<StrikeThroughLine>();
  line->_text = &text;
  line->_line = image;
  line->Fit();
  return line;
}

void StrikeThroughLine::Fit() {
  engine::Text* text = _text.Get();
  engine::Image* line = _line.Get();
  if (text == nullptr || line == nullptr) return;
  auto* rect = line->GetComponent<engine::RectTransform>();
  const auto* box = text->GetComponent<engine::RectTransform>();
  if (rect == nullptr || box == nullptr) return;
  // Set only what changed: the line is fitted every frame.
  const bool shown = !text->plainText().empty();
  if (line->gameObject()->activeSelf() != shown) line->gameObject()->SetActive(shown);
  if (!shown) return;
  // Words wider than their box count only as wide as the box: 120 in a box of 100 gives 100 + 2 *
  // 4 = 108.
  const engine::Vector2 size{std::min(text->PreferredWidth(), box->rect().width) + 2.0f * OVERHANG, THICKNESS};
  if (rect->sizeDelta().x != size.x || rect->sizeDelta().y != size.y) rect->SetSizeDelta(size);
  if (!(line->color() == text->color())) line->SetColor(text->color());
}

}  // namespace game
