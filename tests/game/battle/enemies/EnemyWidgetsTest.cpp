// The enemy slot's name colours by kind, the tooltip's placement clamp, the kind and race label
// and the debuff icon's tap.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "game/battle/enemies/widgets/DebuffIconComponent.h"
#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"
#include "game/battle/enemies/widgets/EnemyLabelComponent.h"
#include "game/battle/enemies/widgets/EnemyTooltip.h"
#include "game/battle/hud/PresentationTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/DataAssetLoaders.h"

namespace {

using game::EEnemyType;
using game::EnemyDisplayComponent;

TEST(EnemyWidgets, NameColoursFollowTheKind) {
  const engine::Color normal{0.1f, 0.2f, 0.3f, 1.0f};
  struct Case {
    EEnemyType type;
    engine::Color expected;
  };
  for (const Case c : {Case{EEnemyType::Normal, normal}, {EEnemyType::Elite, EnemyDisplayComponent::ELITE_COLOR},
                       {EEnemyType::Boss, EnemyDisplayComponent::BOSS_COLOR},
                       {EEnemyType::PunchingBag, EnemyDisplayComponent::BOSS_COLOR}, {EEnemyType::RaidBoss, normal},
                       {EEnemyType::None, normal}}) {
    const engine::Color got =
        EnemyDisplayComponent::KindColor(c.type, normal, EnemyDisplayComponent::ELITE_COLOR, EnemyDisplayComponent::BOSS_COLOR);
    EXPECT_EQ(got.r, c.expected.r) << static_cast<int>(c.type);
    EXPECT_EQ(got.g, c.expected.g) << static_cast<int>(c.type);
  }
  EXPECT_FLOAT_EQ(EnemyDisplayComponent::ELITE_COLOR.g, 235.0f / 255.0f);
}

TEST(EnemyWidgets, TheTooltipStaysWithinTheCanvasBounds) {
  const engine::Vector2 canvas{1080.0f, 1920.0f};
  const engine::Vector2 box{400.0f, 200.0f};
  struct Case {
    float x, y, ex, ey;
  };
  for (const Case c : {Case{0.0f, 0.0f, 0.0f, 0.0f}, {-5000.0f, 0.0f, -1060.0f, 0.0f}, {5000.0f, 0.0f, 660.0f, 0.0f},
                       {660.0f, -1900.0f, 660.0f, -1900.0f}, {0.0f, -3000.0f, 0.0f, -1900.0f},
                       {0.0f, 3000.0f, 0.0f, 1700.0f}}) {
    const engine::Vector2 p = game::EnemyTooltip::Clamp({c.x, c.y}, canvas, box, 20.0f);
    EXPECT_FLOAT_EQ(p.x, c.ex) << c.x;
    EXPECT_FLOAT_EQ(p.y, c.ey) << c.y;
  }
}

class EnemyLabelTest : public game::enemytest::EnemyTest {};

TEST_F(EnemyLabelTest, KindAndRaceLabelsPickTheirBackgroundAndText) {
  using game::EEnemyRaceType;
  using game::EnemyLabelComponent;
  engine::GameObject* object = engine::GameObject::Create("Label");
  auto* label = object->AddComponent<EnemyLabelComponent>();
  label->backgroundImage = object->AddComponent<engine::Image>();
  engine::GameObject* textObject = engine::GameObject::Create("LabelText", object->transform());
  label->labelText = textObject->AddComponent<engine::Text>();
  int32_t ids = 0;
  auto sprite = [&ids] { return std::make_shared<engine::Sprite>(++ids, 8, 8); };
  label->normalBackground = sprite();
  label->bossBackground = sprite();
  label->eliteBackground = sprite();
  label->voidBackground = sprite();
  label->seaBackground = sprite();
  struct RaceCase {
    EEnemyRaceType race;
    const char* key;  // nullptr: "?"
    const std::shared_ptr<const engine::Sprite>* background;
  };
  for (const RaceCase c : {RaceCase{EEnemyRaceType::Void, "enemy_type_void", &label->voidBackground},
                           {EEnemyRaceType::Rock, "enemy_type_rock", &label->seaBackground},
                           {EEnemyRaceType::Stella, nullptr, &label->seaBackground},
                           {EEnemyRaceType::None, nullptr, &label->seaBackground}}) {
    label->SetRaceLabel(c.race);
    EXPECT_TRUE(label->backgroundImage.Get()->enabled()) << static_cast<int>(c.race);
    EXPECT_EQ(label->backgroundImage.Get()->sprite(), *c.background) << static_cast<int>(c.race);
    EXPECT_EQ(label->labelText.Get()->text(), c.key ? game::LocalizationManager::GetLocalizedText(c.key) : "?");
  }
  label->SetTypeLabel(EEnemyType::PunchingBag);
  EXPECT_EQ(label->backgroundImage.Get()->sprite(), label->bossBackground);
  EXPECT_TRUE(label->labelText.Get()->enabled());
  label->SetTypeLabel(EEnemyType::RaidBoss);
  EXPECT_FALSE(label->backgroundImage.Get()->enabled()) << "a kind without a background hides the label";
  EXPECT_FALSE(label->labelText.Get()->enabled());
  label->raceTextMap[EEnemyRaceType::Stella] = "Star";
  label->SetRaceLabel(EEnemyRaceType::Stella);
  EXPECT_EQ(label->labelText.Get()->text(), "Star") << "an override wins";
  label->ClearLabel();
  EXPECT_FALSE(label->backgroundImage.Get()->enabled());
}

class DebuffIconTest : public game::enemytest::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    game::RegisterTableAssetLoaders();
    AddManager<game::ResourceManager>("ResourceManager");
    game::PresentationTemplates::RegisterAll();
  }
};

TEST_F(DebuffIconTest, ATapShowsTheDebuffTooltipOnlyWithItsRecord) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* tooltipObject = engine::Object::Instantiate("UI/EnemyTooltip", canvas->transform());
  ASSERT_NE(tooltipObject, nullptr);
  engine::Ref<game::EnemyTooltip> tooltip(tooltipObject->GetComponent<game::EnemyTooltip>());
  struct Case {
    game::EDebuffType type;
    bool shows;
  };
  for (const Case c : {Case{game::EDebuffType::Slow, true}, {static_cast<game::EDebuffType>(40), false}}) {
    engine::GameObject* object = engine::GameObject::Create("DebuffIcon", canvas->transform());
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    auto* icon = object->AddComponent<game::DebuffIconComponent>();
    icon->_iconImage = image;
    Await(icon->Setup(c.type, tooltip));
    EXPECT_EQ(icon->DebuffData() != nullptr, c.shows) << static_cast<int>(c.type);
    icon->OnClick();
    RunFrames(20);
    EXPECT_EQ(tooltip->IsVisible(), c.shows) << static_cast<int>(c.type);
    tooltip->HideTooltipImmediate();
  }
}

}  // namespace
