#include "game/battle/cards/ui/CardViewTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UITemplates.h"
#include <type_traits>

#include "game/battle/cards/ui/CardChoiceLuckyUI.h"
#include "game/battle/cards/ui/CardChoiceTextLinkHandler.h"

namespace game {

namespace {

using engine::Vector2;

constexpr Vector2 CARD_SIZE{300.0f, 420.0f};

engine::GameObject* CardElement(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position = {}) {
  return UITemplates::Element(parent, name, size, position);
}

engine::Image* PlainImage(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position,
                          engine::Color color) {
  auto* image = CardElement(parent, name, size, position)->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

engine::GameObject* Hidden(engine::GameObject* go) {
  go->SetActive(false);
  return go;
}

engine::Button* SmallButton(engine::GameObject& parent, const char* name, Vector2 position) {
  engine::GameObject* go = CardElement(parent, name, {56.0f, 56.0f}, position);
  go->AddComponent<engine::Image>()->SetColor({0.9f, 0.9f, 0.95f, 1.0f});
  return go->AddComponent<engine::Button>();
}

template <class View>
View* BuildCardView(engine::GameObject& root) {
  // The view's creation reads its layout, so it is added while the root is inactive.
  const bool wasActive = root.activeSelf();
  root.SetActive(false);
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(CARD_SIZE);
  root.AddComponent<engine::CanvasGroup>();
  auto* hitArea = root.AddComponent<engine::Image>();
  hitArea->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  auto* cardButton = root.AddComponent<engine::Button>();

  engine::GameObject* card = CardElement(root, "Card", CARD_SIZE);
  // The card's own face under its kind's visual: a slate plate while no kind is shown.
  auto* face = card->AddComponent<engine::Image>();
  face->SetColor({0.22f, 0.26f, 0.34f, 1.0f});
  face->SetRaycastTarget(false);
  auto* view = root.AddComponent<View>();
  view->_cardButton = cardButton;
  view->_cardTransform = card->transform();

  view->_normalCardVisual = Hidden(PlainImage(*card, "NormalVisual", CARD_SIZE, {}, {0.25f, 0.3f, 0.4f, 1.0f})->gameObject());
  view->_chainCardVisual = Hidden(PlainImage(*card, "ChainVisual", CARD_SIZE, {}, {0.15f, 0.3f, 0.55f, 1.0f})->gameObject());
  view->_combineCardVisual = Hidden(PlainImage(*card, "CombineVisual", CARD_SIZE, {}, {0.5f, 0.3f, 0.12f, 1.0f})->gameObject());
  view->_upgradeCardVisual = Hidden(PlainImage(*card, "UpgradeVisual", CARD_SIZE, {}, {0.4f, 0.2f, 0.5f, 1.0f})->gameObject());

  view->_cardIcon = PlainImage(*card, "Icon", {160.0f, 160.0f}, {0.0f, 70.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  view->_spawnCardIcon = PlainImage(*card, "SpawnIcon", {48.0f, 48.0f}, {-110.0f, 170.0f}, {0.4f, 0.9f, 0.4f, 1.0f});
  view->_cardRankText = UITemplates::Label(*card, "Rank", {60.0f, 48.0f}, {110.0f, 170.0f}, 34.0f);
  view->_cardNameText = UITemplates::Label(*card, "Name", {280.0f, 50.0f}, {0.0f, -40.0f}, 32.0f);
  view->_cardDescriptionText = UITemplates::Label(*card, "Description", {280.0f, 120.0f}, {0.0f, -130.0f}, 22.0f);

  engine::GameObject* labels = CardElement(*card, "Labels", {280.0f, 40.0f}, {0.0f, 190.0f});
  view->_chainCardLabel = Hidden(UITemplates::Label(*labels, "ChainLabel", {200.0f, 40.0f}, {}, 24.0f)->gameObject());
  view->_combineCardLabel = Hidden(UITemplates::Label(*labels, "CombineLabel", {200.0f, 40.0f}, {}, 24.0f)->gameObject());
  view->_upgradeCardLabel = Hidden(UITemplates::Label(*labels, "UpgradeLabel", {200.0f, 40.0f}, {}, 24.0f)->gameObject());
  // Each info button belongs to the visual of its type.
  view->_chainCardButton = SmallButton(*view->_chainCardVisual, "ChainInfoButton", {120.0f, -185.0f});
  view->_combineCardButton = SmallButton(*view->_combineCardVisual, "CombineInfoButton", {120.0f, -185.0f});
  view->_upgradeCardButton = SmallButton(*view->_upgradeCardVisual, "UpgradeInfoButton", {120.0f, -185.0f});

  engine::GameObject* combine = Hidden(CardElement(*card, "CombineInfo", {280.0f, 80.0f}, {0.0f, 150.0f}));
  view->_combineInfoPanel = combine;
  view->_combineMainUnitIcon = PlainImage(*combine, "MainIcon", {64.0f, 64.0f}, {-90.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  view->_combineMainRankText = UITemplates::Label(*combine, "MainRank", {40.0f, 40.0f}, {-40.0f, 0.0f}, 26.0f);
  view->_combineConditionUnitIcon = PlainImage(*combine, "ConditionIcon", {64.0f, 64.0f}, {50.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  view->_combineConditionRankText = UITemplates::Label(*combine, "ConditionRank", {40.0f, 40.0f}, {100.0f, 0.0f}, 26.0f);

  view->_promotionCardEffect = Hidden(PlainImage(*card, "PromotionEffect", CARD_SIZE, {}, {1.0f, 0.85f, 0.3f, 0.4f})->gameObject());
  engine::Image* back = PlainImage(*card, "CardBack", CARD_SIZE, {}, {0.12f, 0.12f, 0.18f, 1.0f});
  back->gameObject()->SetActive(false);
  view->_flippedOverlay = back;

  engine::GameObject* adPanel = Hidden(CardElement(root, "AdPanel", {220.0f, 80.0f}, {0.0f, -250.0f}));
  adPanel->AddComponent<engine::Image>()->SetColor({0.95f, 0.75f, 0.2f, 1.0f});
  view->_adButtonPanel = adPanel;
  view->_adButton = adPanel->AddComponent<engine::Button>();
  UITemplates::Label(*adPanel, "Text", {200.0f, 70.0f}, {}, 30.0f)->SetText("AD");

  view->_selectionIndicator = Hidden(PlainImage(root, "SelectionIndicator", {60.0f, 60.0f}, {0.0f, 230.0f}, {1.0f, 0.92f, 0.02f, 1.0f})->gameObject());
  view->_selectionBorder = PlainImage(root, "SelectionBorder", {CARD_SIZE.x + 16.0f, CARD_SIZE.y + 16.0f}, {}, {0.0f, 0.0f, 0.0f, 0.0f});
  view->_selectionBorder->transform()->SetAsFirstSibling();
  view->_recommendedIndicator = Hidden(PlainImage(root, "RecommendedIndicator", {120.0f, 44.0f}, {0.0f, 235.0f}, {0.3f, 0.85f, 0.4f, 1.0f})->gameObject());
  // Taps on the description go to its links, or on to the card's button.
  if (engine::Text* description = view->_cardDescriptionText.Get()) {
    description->SetRichText(true);
    description->SetRaycastTarget(true);
    description->gameObject()->template AddComponent<CardChoiceTextLinkHandler>();
  }
  if constexpr (std::is_same_v<View, CardChoiceLuckyUI>) {
    view->_mainFrame = PlainImage(*card, "MainFrame", {CARD_SIZE.x + 8.0f, CARD_SIZE.y + 8.0f}, {}, {0.95f, 0.8f, 0.3f, 0.5f})->gameObject();
    view->_mainFrame->transform()->SetAsFirstSibling();
    view->_uiSuccess = Hidden(PlainImage(root, "UISuccess", CARD_SIZE, {}, {0.4f, 1.0f, 0.5f, 0.35f})->gameObject());
    view->_uiFail = Hidden(PlainImage(root, "UIFail", CARD_SIZE, {}, {1.0f, 0.3f, 0.3f, 0.35f})->gameObject());
    view->_chainCardPanel = Hidden(CardElement(*card, "ChainCardPanel", {280.0f, 60.0f}, {0.0f, -190.0f}));
    view->_comboCardPanel = Hidden(CardElement(*card, "ComboCardPanel", {280.0f, 60.0f}, {0.0f, -190.0f}));
    view->_promotionCardPanel = Hidden(CardElement(*card, "PromotionCardPanel", {280.0f, 60.0f}, {0.0f, -190.0f}));
  }
  root.SetActive(wasActive);
  return view;
}

}  // namespace

CardChoiceUI* CardViewTemplates::BuildCardChoice(engine::GameObject& root) { return BuildCardView<CardChoiceUI>(root); }

CardChoiceLuckyUI* CardViewTemplates::BuildCardChoiceLucky(engine::GameObject& root) {
  return BuildCardView<CardChoiceLuckyUI>(root);
}

void CardViewTemplates::RegisterAll() {
  if (!engine::Templates::Exists(CARD_CHOICE_PATH))
    engine::Templates::Register(CARD_CHOICE_PATH, [](engine::GameObject& root) { BuildCardChoice(root); });
}

}  // namespace game
