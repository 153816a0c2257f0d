// A button the layouts caption with a lone mark ("+", "<", ">", "?") wears the mark's icon in its
// place, so the UI check reads it as an icon, not as a symbol left for a caption; a mark with no
// icon of its own stays in sight and is found.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCheck.h"
#include "game/ui/core/UITemplates.h"
#include "support/EngineFixture.h"

namespace {

using game::UITemplates;

class SymbolButtonTest : public support::EngineTest {};

TEST_F(SymbolButtonTest, IconMarksTurnIntoIconsAndTheRestAreFound) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1440.0f, 3040.0f});
  struct Row {
    const char* caption;
    bool icon;  // drawn as an icon, its label left empty
  };
  const Row rows[] = {
      {"+", true}, {"<", true}, {">", true}, {"?", true}, {"Buy", false}, {"\xE2\x98\xB0", false},  // "☰"
  };
  float y = 1200.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    engine::Text* label = nullptr;
    engine::Button* button = UITemplates::TextButton(*canvas, std::string("Button") + row.caption, {160.0f, 120.0f},
                                                     {0.0f, y}, engine::Color::White(), row.caption, 36.0f, &label);
    y -= 200.0f;
    const engine::Transform* icon = button->transform()->Find("Icon");
    EXPECT_EQ(icon != nullptr, row.icon);
    if (icon != nullptr) {
      const auto* image = icon->gameObject()->GetComponent<engine::Image>();
      ASSERT_NE(image, nullptr);
      EXPECT_FALSE(image->raycastTarget());  // the tap still lands on the button
    }
    EXPECT_EQ(label->text(), row.icon ? std::string() : std::string(row.caption));
  }
  RunFrame();
  engine::UiCheckOptions options;
  options.root = canvas;
  options.plainImages = false;
  std::vector<std::string> lone;
  for (const engine::UiFinding& finding : engine::UiCheck::Run(options))
    if (finding.kind == engine::UiFindingKind::IdentifierText) lone.push_back(finding.path);
  ASSERT_EQ(lone.size(), 1u);
  EXPECT_NE(lone[0].find("\xE2\x98\xB0"), std::string::npos) << lone[0];
}

}  // namespace
