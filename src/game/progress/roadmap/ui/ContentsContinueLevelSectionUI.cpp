/*
 * Builds one level's block of the timeline and paints its part of the progress line. Initialize
 * stores the level before writing the header, since the header text is formatted from it, then
 * waits for the cards to be created one by one. Colouring is a separate call, because it depends
 * on the neighbouring levels, which this component does not know.
 */
#include "game/progress/roadmap/ui/ContentsContinueLevelSectionUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/progress/roadmap/ui/ContentsContinueCardUI.h"

namespace game {

engine::Task<> ContentsContinueLevelSectionUI::Initialize(int32_t level,
                                                          const std::vector<ContentsContinueDataData>& entries) {
  _level = level;
  UpdateHeaderText();
  engine::Task<> cards = CreateCards(entries);
  co_await cards;
}

void ContentsContinueLevelSectionUI::UpdateHeaderText() {
  if (engine::Text* text = _levelText.Get()) text->SetText(engine::Format(HEADER_FORMAT, _level));
}

engine::Task<> ContentsContinueLevelSectionUI::CreateCards(const std::vector<ContentsContinueDataData>& entries) {
  // Weak handle to this component: the popup can be destroyed while a card initializes, so it is
  // checked after the wait, before _cards is touched.
  engine::Ref<ContentsContinueLevelSectionUI> self(this);
  for (const ContentsContinueDataData& entry : entries) {
    engine::RectTransform* container = _cardContainer.Get();
    if (container == nullptr || !_cardPrefab) co_return;
    engine::GameObject* instance = engine::Object::Instantiate(*_cardPrefab, container->transform());
    if (instance == nullptr) continue;
    instance->SetName("ContentsContinueCardUI");
    auto* card = instance->GetComponent<ContentsContinueCardUI>();
    if (card == nullptr) continue;
    engine::Task<> init = card->Initialize(entry);
    co_await init;
    if (!self) co_return;
    _cards.emplace_back(card);
  }
}

// With sections at 5, 10 and 15 and a player at level 10, section 10 gets an active spot and upper
// line but an inactive under line, as 15 is not reached. The last section hides its under line,
// and only the first shows the static top piece.
void ContentsContinueLevelSectionUI::UpdateProgressLine(bool isUnlocked, bool nextSectionUnlocked, bool isFirst,
                                                        bool isLast) {
  const engine::Color color = isUnlocked ? _activeColor : _inactiveColor;
  if (engine::Image* spot = _spotImage.Get()) spot->SetColor(color);
  if (engine::Image* upper = _upperLineImage.Get()) upper->SetColor(color);
  if (engine::Image* under = _underLineImage.Get()) {
    under->gameObject()->SetActive(!isLast);
    if (!isLast) under->SetColor(nextSectionUnlocked ? _activeColor : _inactiveColor);
  }
  if (engine::Image* top = _staticUpperLineImage.Get()) {
    top->gameObject()->SetActive(isFirst);
    if (isFirst) top->SetColor(color);
  }
}

}  // namespace game
