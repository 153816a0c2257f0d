/*
 * Builds the object trees of the unit widgets in code and fills each widget's layout references.
 * Each widget's Build function hands BuildInactive a size and a fill function, which adds the
 * children through the small helpers and stores them in the widget. The widget wakes up after
 * that, so all references have to be set inside the fill function. RegisterAll offers the same
 * builders as templates under their paths. The stats rows and their header share the column
 * constants, which keeps heads and figures aligned.
 */
#include "game/ui/widgets/units/UnitWidgetTemplates.h"

#include <string>
#include <tuple>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/minions/ui/MinionScreenTemplates.h"
#include "game/ui/widgets/notice/TextLinkHandlers.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/units/MinionStatsDisplayComponent.h"
#include "game/ui/widgets/units/UnitCardItem.h"
#include "game/ui/widgets/units/UnitIconComponent.h"
#include "game/ui/widgets/units/UnitSelectionStatus.h"
#include "game/ui/widgets/units/UnitSlotComponent.h"
#include "game/ui/widgets/units/UnitStatsDisplayComponent.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

namespace {

using engine::Vector2;

// Pictures made here ignore raycasts, so an icon or overlay lying over a button does not take its
// taps. An image that has to receive taps must be made in another way, as TapArea does.
engine::Image* UnitImage(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position,
                          engine::Color color = engine::Color::White()) {
  auto* image = UITemplates::Element(parent, name, size, position)->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* UnitLabel(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position, float fontSize) {
  return UITemplates::Label(parent, name, size, position, fontSize);
}

// The image is fully transparent but still gives the button an area to be hit. UnitImage would not
// do here, because it turns the raycast target off.
engine::Button* TapArea(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  go->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  return go->AddComponent<engine::Button>();
}

// The damage and per-second columns of a stats row, which its table's heads stand over.
// The rank column: the rank medal over the cards-taken bar, beside the portrait.
constexpr float RANK_COLUMN_X = -225.0f;
// The rank column's head names both of its marks (the medal and the cards-taken bar under it), so it
// reaches over the portraits' column, which has no head, keeping its centre on the column's.
constexpr float RANK_HEAD_WIDTH = 350.0f;
// The x values are column centres: the damage column reaches from -60 to 180 and the per-second
// column from 220 to 420, which leaves a gap of 40 between them.
constexpr float DAMAGE_COLUMN_X = 60.0f;
constexpr float DAMAGE_COLUMN_WIDTH = 240.0f;
constexpr float DPS_COLUMN_X = 320.0f;
constexpr float DPS_COLUMN_WIDTH = 200.0f;

// The widgets read their layout when they are created, so they are added while root is inactive.
template <class T, class Fill>
T* BuildInactive(engine::GameObject& root, Vector2 size, Fill fill) {
  // The earlier state is put back at the end, so a root that came in inactive stays inactive and
  // its widget wakes when somebody activates it.
  const bool wasActive = root.activeSelf();
  // On an active root, UnitSlotComponent::Awake would run inside AddComponent, find its button
  // references still empty and attach no tap handlers.
  root.SetActive(false);
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
  T* widget = root.AddComponent<T>();
  fill(*widget);
  root.SetActive(wasActive);
  return widget;
}


}  // namespace

UnitSlotComponent* UnitWidgetTemplates::BuildUnitSlot(engine::GameObject& root) {
  return BuildInactive<UnitSlotComponent>(root, {180.0f, 200.0f}, [&root](UnitSlotComponent& slot) {
    // The group sits on the root, so SetHoverState acts on the present and the absent container
    // alike.
    slot._hoverCanvasGroup = root.AddComponent<engine::CanvasGroup>();
    engine::GameObject* present = UITemplates::Element(root, "UnitPresent", {180.0f, 200.0f});
    engine::GameObject* absent = UITemplates::Element(root, "UnitAbsent", {180.0f, 200.0f});
    // A hero slot without its hero shows the empty slot's frame, as the Ark's hero slots do.
    UITemplates::WithSprite(UnitImage(*absent, "Empty", {150.0f, 150.0f}, {}), UnitWidgetTemplates::EMPTY_SLOT_SPRITE);
    slot._unitPresentContainer = present;
    slot._unitAbsentContainer = absent;
    // This area lies behind the hero icon, which lets taps through because UnitImage takes no
    // raycasts.
    slot._combineInfoButton = TapArea(*present, "CombineInfoButton", {180.0f, 160.0f}, {0.0f, 20.0f});
    slot._unitIcon = UnitImage(*present, "Icon", {140.0f, 140.0f}, {0.0f, 20.0f});
    // The hero's in-battle rank in the cards' own rank badge, so it reads as the rank the cards
    // under the strip carry.
    engine::Image* rankBadge = UnitImage(*present, "RankBadge", {64.0f, 64.0f}, {62.0f, 72.0f});
    UITemplates::WithSprite(rankBadge, UnitWidgetTemplates::RANK_BADGE_SPRITE);
    // The number is a child of the badge, so it stays centred on it and moves with it.
    slot._rankText = UnitLabel(*rankBadge->gameObject(), "Rank", {50.0f, 50.0f}, {}, 32.0f);
    slot._selectionStatusImage = UnitImage(*present, "SelectionStatus", {150.0f, 38.0f}, {0.0f, -72.0f});
    // Replaces the five empty entries the component starts with; as long as an entry is empty,
    // Draw leaves the image untouched.
    slot._selectionStatusSprites = UnitSelectionStatus::LoadShippedSprites();
    // Count 0 selects the first picture, so the image has a sprite before any count has been set.
    UnitSelectionStatus::Draw(slot._selectionStatusImage.Get(), slot._selectionStatusSprites, 0, false);
    // Its area, x from -85 to -35 and y from 55 to 105, overlaps the combination button's, so it
    // is added later to lie above it.
    slot._selectedCardsInfoButton = TapArea(*present, "SelectedCardsInfoButton", {50.0f, 50.0f}, {-60.0f, 80.0f});
    engine::GameObject* particle = UITemplates::Element(root, "Particle", {180.0f, 200.0f});
    // Off until PlayPaticle switches it on.
    particle->SetActive(false);
    slot._particleEffect = particle;
    // Empty until a unit is set, as the slot's state says.
    present->SetActive(false);
  });
}

UnitStatsDisplayComponent* UnitWidgetTemplates::BuildUnitStatsRow(engine::GameObject& root) {
  return BuildInactive<UnitStatsDisplayComponent>(root, {860.0f, 120.0f}, [&root](UnitStatsDisplayComponent& row) {
    // The dark colour is the fallback that remains visible when the frame sprite cannot be loaded.
    row._rankBackground = UnitImage(root, "RankBackground", {110.0f, 110.0f}, {-360.0f, 0.0f}, {0.25f, 0.25f, 0.3f, 1.0f});
    // The portrait sits in the item tiles' frame of the plainest grade, as the rewards beside it do.
    if (auto frame = LoadSpriteDirect(ResourceUtility::GetChipRarityFramePath(EChipRarityType::Common))) {
      row._rankBackground->SetSprite(std::move(frame));
      // White removes the dark tint, which would otherwise be multiplied into the frame.
      row._rankBackground->SetColor(engine::Color::White());
    }
    // At 100 inside a background of 110, the portrait leaves 5 units of the frame visible on each
    // side.
    row._unitIcon = UnitImage(root, "Icon", {100.0f, 100.0f}, {-360.0f, 0.0f});
    row._rankIcon = UnitImage(root, "RankIcon", {76.0f, 76.0f}, {RANK_COLUMN_X, 20.0f});
    // The image's box is square; keeping the aspect stops a medal of another shape from being
    // stretched.
    row._rankIcon->SetPreserveAspect(true);
    row._selectionStatusImage = UnitImage(root, "SelectionStatus", {140.0f, 35.0f}, {RANK_COLUMN_X, -38.0f});
    row._selectionStatusSprites = UnitSelectionStatus::LoadShippedSprites();
    UnitSelectionStatus::Draw(row._selectionStatusImage.Get(), row._selectionStatusSprites, 0, false);
    row._totalDamageText = UnitLabel(root, "TotalDamage", {DAMAGE_COLUMN_WIDTH, 60.0f}, {DAMAGE_COLUMN_X, 0.0f}, 34.0f);
    row._dpsText = UnitLabel(root, "Dps", {DPS_COLUMN_WIDTH, 60.0f}, {DPS_COLUMN_X, 0.0f}, 30.0f);
  });
}

// The header is as wide as a stats row, 860, so its heads stand over the columns when both are
// placed at the same x.
engine::GameObject* UnitWidgetTemplates::BuildUnitStatsHeader(engine::GameObject& parent, Vector2 position) {
  engine::GameObject* heads = UITemplates::Element(parent, "UnitStatsHeader", {860.0f, 50.0f}, position);
  // The damage and per-second heads take x and width from the constants that BuildUnitStatsRow
  // uses, so a moved column takes its head along. The rank head shares just the x.
  for (const auto& [name, key, x, width] :
       {std::tuple{"RankHeader", "unit_stats_rank", RANK_COLUMN_X, RANK_HEAD_WIDTH},
        std::tuple{"DamageHeader", "pause_damage_title", DAMAGE_COLUMN_X, DAMAGE_COLUMN_WIDTH},
        std::tuple{"DpsHeader", "unit_stats_dps", DPS_COLUMN_X, DPS_COLUMN_WIDTH}}) {
    engine::Text* head = UnitLabel(*heads, name, {width, 50.0f}, {x, 0.0f}, 28.0f);
    // The text is looked up once, while the header is being built.
    head->SetText(LocalizationManager::GetLocalizedText(key));
    head->SetColor({0.7f, 0.76f, 0.88f, 1.0f});
  }
  return heads;
}

UnitCardItem* UnitWidgetTemplates::BuildUnitCardItem(engine::GameObject& root) {
  return BuildInactive<UnitCardItem>(root, {260.0f, 360.0f}, [&root](UnitCardItem& cell) {
    cell._canvasGroup = root.AddComponent<engine::CanvasGroup>();
    // The root's own image receives the taps for the button, since the style images, the icon and
    // the lock overlay above it ignore raycasts.
    cell._cardBackground = root.AddComponent<engine::Image>();
    cell._cardButton = root.AddComponent<engine::Button>();
    // The four style images cover the whole cell in the same place. They are made before the icon
    // and the texts, which would otherwise be hidden behind them.
    cell._defaultCardTypeObject = UnitImage(root, "DefaultStyle", {260.0f, 360.0f}, {}, {0.25f, 0.3f, 0.4f, 1.0f})->gameObject();
    cell._chainCardTypeObject = UnitImage(root, "ChainStyle", {260.0f, 360.0f}, {}, {0.15f, 0.3f, 0.55f, 1.0f})->gameObject();
    cell._comboCardTypeObject = UnitImage(root, "ComboStyle", {260.0f, 360.0f}, {}, {0.5f, 0.3f, 0.12f, 1.0f})->gameObject();
    cell._promotionCardTypeObject = UnitImage(root, "PromotionStyle", {260.0f, 360.0f}, {}, {0.4f, 0.2f, 0.5f, 1.0f})->gameObject();
    cell._cardIcon = UnitImage(root, "Icon", {130.0f, 130.0f}, {0.0f, 60.0f});
    cell._cardRankText = UnitLabel(root, "Rank", {50.0f, 40.0f}, {100.0f, 150.0f}, 28.0f);
    cell._cardNameText = UnitLabel(root, "Name", {240.0f, 44.0f}, {0.0f, -40.0f}, 28.0f);
    cell._cardDescriptionText = UnitLabel(root, "Description", {240.0f, 100.0f}, {0.0f, -120.0f}, 20.0f);
    // The description's keyword links open their glossary tooltip; a tap on its plain words is
    // the card's own tap.
    engine::GameObject* description = cell._cardDescriptionText.Get()->gameObject();
    description->AddComponent<RichTextLinkHandler>();
    // The handler copies the button reference here, so _cardButton has to be assigned earlier in
    // this function.
    description->AddComponent<NonLinkClickToParentButton>()->_targetButton = cell._cardButton;
    // Made last so that it darkens everything beneath it. The level text is its child, so
    // switching the overlay shows or hides both.
    engine::GameObject* locked = UnitImage(root, "Locked", {260.0f, 360.0f}, {}, {0.0f, 0.0f, 0.0f, 0.5f})->gameObject();
    cell._unlockLevelText = UnitLabel(*locked, "UnlockLevel", {240.0f, 50.0f}, {}, 30.0f);
    locked->SetActive(false);
    cell._lockedOverlay = locked;
    // The name and rank colours by card type, for the screens that colour them.
    cell._commonCardTextColor = engine::Color::White();
    cell._comboCardTextColor = {1.0f, 0.8f, 0.4f, 1.0f};
    cell._promotionCardTextColor = {0.85f, 0.65f, 1.0f, 1.0f};
  });
}

UnitIconComponent* UnitWidgetTemplates::BuildUnitIcon(engine::GameObject& root) {
  return BuildInactive<UnitIconComponent>(root, {UNIT_ICON_SIDE, UNIT_ICON_SIDE}, [&root](UnitIconComponent& icon) {
    // UpdateUI looks for an Image as the button's target graphic or on the button's own object, so
    // the picture goes on the root itself and not on a child.
    root.AddComponent<engine::Image>();
    icon._unitButton = root.AddComponent<engine::Button>();
  });
}

MinionStatsDisplayComponent* UnitWidgetTemplates::BuildMinionStatsRow(engine::GameObject& root) {
  return BuildInactive<MinionStatsDisplayComponent>(root, {860.0f, 120.0f}, [&root](MinionStatsDisplayComponent& row) {
    row._rarityBackground = UnitImage(root, "RarityBackground", {110.0f, 110.0f}, {-360.0f, 0.0f});
    row._minionIcon = UnitImage(root, "MinionIcon", {100.0f, 100.0f}, {-360.0f, 0.0f});
    engine::GameObject* stars = UITemplates::Element(root, "StarImages", {160.0f, 40.0f}, {-220.0f, -30.0f});
    // The stars' centres are at -60, -20, 20 and 60; at 36 wide they leave gaps of 4 and fit the
    // 160 of their parent. _starImages is filled from left to right.
    for (int i = 0; i < 4; ++i)
      row._starImages.emplace_back(UnitImage(*stars, ("Star" + std::to_string(i)).c_str(), {36.0f, 36.0f}, {-60.0f + 40.0f * i, 0.0f}));
    // Both sprites are kept in the row, so the stars can be switched between full and empty
    // without loading again.
    row._filledStarSprite = ResourceUtility::LoadSprite(MinionScreenTemplates::STAR_FULL_SPRITE);
    row._emptyStarSprite = ResourceUtility::LoadSprite(MinionScreenTemplates::STAR_EMPTY_SPRITE);
    engine::GameObject* rental = UITemplates::Element(root, "RentalFlag", {90.0f, 40.0f}, {-220.0f, 30.0f});
    UITemplates::Fill(*rental, {0.85f, 0.6f, 0.15f, 1.0f});
    UnitLabel(*rental, "RentalText", {90.0f, 40.0f}, {}, 24.0f)->SetText(LocalizationManager::GetLocalizedText("ui_rental"));
    // The label is a child of the flag, so this one call hides both.
    rental->SetActive(false);
    row._rentalFlag = rental;
    // These numbers repeat the damage and per-second column constants, which lets
    // BuildUnitStatsHeader serve minion rows too. A change to those constants has to be made here
    // as well.
    row._totalDamageText = UnitLabel(root, "TotalDamage", {240.0f, 60.0f}, {60.0f, 0.0f}, 34.0f);
    row._dpsText = UnitLabel(root, "Dps", {200.0f, 60.0f}, {320.0f, 0.0f}, 30.0f);
  });
}

// The lambdas drop the widget pointer that each Build returns. As the first registration of a path
// stays, a different layout for one of these paths has to be registered before this runs.
void UnitWidgetTemplates::RegisterAll() {
  engine::Templates::RegisterOnce(MINION_STATS_PATH, [](engine::GameObject& root) { BuildMinionStatsRow(root); });
  engine::Templates::RegisterOnce(UNIT_SLOT_PATH, [](engine::GameObject& root) { BuildUnitSlot(root); });
  engine::Templates::RegisterOnce(UNIT_STATS_PATH, [](engine::GameObject& root) { BuildUnitStatsRow(root); });
  engine::Templates::RegisterOnce(UNIT_CARD_ITEM_PATH, [](engine::GameObject& root) { BuildUnitCardItem(root); });
  engine::Templates::RegisterOnce(UNIT_ICON_PATH, [](engine::GameObject& root) { BuildUnitIcon(root); });
}

}  // namespace game
