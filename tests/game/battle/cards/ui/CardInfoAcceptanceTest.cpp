// The card information road end to end in a battle of the shipped tables: a chain card is taken,
// the HUD's "SelectedCardsInfoButton" opens the selected-cards panel, the card's cell opens the
// chain panel of the card's pattern, and a keyword link of the card's description opens the
// keyword tooltip — every tap through the event system.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/StageBattleFixture.h"
#include "game/battle/cards/ui/CardChoiceTextLinkHandler.h"
#include "game/battle/cards/ui/CardDetailPanelOpener.h"
#include "game/battle/cards/ui/ChainCardDetailPanels.h"
#include "game/battle/cards/ui/SelectedCardsInfoPanel.h"
#include "game/battle/hud/GameUI.h"
#include "game/core/localization/KeywordManager.h"
#include "game/ui/core/KeywordTooltipUI.h"
#include "game/ui/widgets/units/UnitCardItem.h"

namespace game::cardtest {
namespace {

// Follows one chain card from the HUD to its keyword tooltip in a running stage. The test grants
// the card and its predecessor, then moves from screen to screen with taps at screen points, so a
// button that is covered or does not answer fails the step. Each screen is looked up in the UI
// manager before the next tap, and what it shows is compared with the card table and the localized
// texts.
constexpr int32_t kChainCard = 201106;  // 201102 -> 201106 -> 201107 in the shipped table

class CardInfoAcceptance : public StageBattleFixture {
 protected:
  // True when the event system reports an object that took the tap.
  bool Tap(engine::Vector2 point) { return engine::EventSystem::Current().Tap(point) != nullptr; }
  bool TapCenter(engine::GameObject* go) { return Tap(engine::EventSystem::ElementCenter(go)); }
  // A screen point over the link with the id, scanned across the text's rectangle.
  static std::optional<engine::Vector2> LinkPoint(const engine::Text& text, const std::string& id) {
    const auto* rect = text.gameObject()->GetComponent<engine::RectTransform>();
    const engine::Rect area = rect->WorldRect();
    for (float y = area.yMax() - 1.0f; y > area.yMin(); y -= 2.0f) {
      for (float x = area.xMin() + 1.0f; x < area.xMax(); x += 2.0f) {
        if (text.LinkIdAt({x, y}) == id) return engine::Vector2{x, y};
      }
    }
    return std::nullopt;
  }
};

TEST_F(CardInfoAcceptance, TheHudOpensTheTakenChainCardsPanelAndItsKeywordTooltip) {
  // The glossary is registered and loaded up front, because the tooltip at the end of the road
  // needs the keyword's entry.
  auto glossary = Service<KeywordManager>();
  Await(glossary->InitializeAsync());
  StartStage2001(GameModeType::Standard);
  GameUI* hud = ui().Show<GameUI>();
  ASSERT_NE(hud, nullptr);
  RunFrames(2);
  // The predecessor 201102 is granted first, in the order of the chain.
  for (int32_t id : {201102, kChainCard}) Await(cards->GrantCardAsync(cards->FindCardByID(id)));
  const auto card = cards->FindCardByID(kChainCard);
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(card->cardType, ECardType::Chain);

  ASSERT_TRUE(TapCenter(hud->_selectedCardsInfoButton->gameObject()));
  RunFrames(3);
  auto* panel = dynamic_cast<SelectedCardsInfoPanel*>(ui().IsOpened<SelectedCardsInfoPanel>());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->SelectedUnitType(), EUnitType::Marine);
  engine::GameObject* cell = nullptr;
  for (const auto& ref : panel->CreatedCardItems()) {
    // An item's reference or its card data may be empty, so both are checked before the ID is
    // compared.
    auto* item = ref ? ref->GetComponent<UnitCardItem>() : nullptr;
    if (item != nullptr && item->CardData() && item->CardData()->CardData->cardID == kChainCard) cell = ref.Get();
  }
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(TapCenter(cell));
  RunFor(0.8f);

  // The expected panel type is worked out from the card's detected pattern, so the test names no
  // fixed panel class.
  const UIType chainType = CardDetailPanelOpener::ChainPanelType(cards->DetectChainPattern(card));
  auto* chain = dynamic_cast<ChainCardDetailPanel*>(ui().IsOpened(chainType));
  ASSERT_NE(chain, nullptr) << chainType.Name();
  ASSERT_EQ(chain->MainCard(), card);
  const engine::Text* description = nullptr;
  // More than one text in the panel can carry a link handler; the asked card's own description is
  // found by comparing the shown text with the localized one.
  for (auto* handler : chain->gameObject()->GetComponentsInChildren<CardChoiceTextLinkHandler>(false)) {
    const engine::Text* text = handler->_text.Get();
    if (text != nullptr && text->text() == LocalizationManager::GetLocalizedText(card->cardDescription)) description = text;
  }
  ASSERT_NE(description, nullptr);
  ASSERT_FALSE(description->Parsed().links.empty());
  // The first link is taken from the parsed text, so the test holds for whichever keyword the
  // description links.
  const std::string keyword = description->Parsed().links.front().id;
  const auto point = LinkPoint(*description, keyword);
  ASSERT_TRUE(point.has_value());
  ASSERT_TRUE(Tap(*point));
  RunFrames(3);
  auto* tooltip = dynamic_cast<KeywordTooltipUI*>(ui().IsOpened<KeywordTooltipUI>());
  ASSERT_NE(tooltip, nullptr);
  ASSERT_NE(tooltip->Data(), nullptr);
  EXPECT_EQ(tooltip->Data()->keyword, keyword);
  const std::string title = tooltip->_titleText->text();
  EXPECT_EQ(title, LocalizationManager::GetLocalizedText(tooltip->Data()->displayName));
  std::printf("card info: %s for card %d, keyword \"%s\"\n", chainType.Name().c_str(), card->cardID, title.c_str());
  std::fflush(stdout);
}

}  // namespace
}  // namespace game::cardtest
