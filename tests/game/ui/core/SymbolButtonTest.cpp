// A button the layouts caption with a lone mark ("+", "<", ">", "?", "i", or "X" on a close button) wears
// the mark's icon in its place, so the UI check reads it as an icon, not as a symbol left for a caption; a mark with no
// icon of its own stays in sight and is found.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCheck.h"
#include "game/core/resources/ResourceManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/UITestScreens.h"

namespace {

using game::UITemplates;

// The shipped art, so each button's icon is seen to be its own picture.
class SymbolButtonTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    shipped.emplace(VORDAN_ASSETS_DIR);
    game::FindRootManager<game::ResourceManager>()->UseAssetDatabase(&*shipped);
  }
  std::optional<engine::AssetDatabase> shipped;
};

TEST_F(SymbolButtonTest, IconMarksTurnIntoIconsAndTheRestAreFound) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1440.0f, 3040.0f});
  struct Row {
    const char* name;
    const char* caption;
    const char* icon;  // the icon drawn in the caption's place, its label left empty; none: the caption stays
  };
  const Row rows[] = {
      {"Add", "+", "icon_plus"},
      {"Back", "<", "icon_prev"},
      {"Next", ">", "icon_next"},
      {"Help", "?", "icon_help"},
      {"StageInfoButton", "i", "icon_help"},  // an information button
      {"Info", " i ", nullptr},                // set by hand, not by the template: the check finds it
      {"Stats", "ii", nullptr},                // a word of letters is a caption
      {"CloseButton", "X", "icon_close"},
      {"InfoPanelCloseButton", "X", "icon_close"},  // a panel's own close button
      {"EquipmentComparisonPanelClose", "X", "icon_close"},
      {"CancelButton", "X", "icon_close"},  // a screen's way out named for cancelling
      {"ExitButton2", "X", "icon_close"},
      {"CancelButtonText", "X", nullptr},
      {"CloseButtonX", "Close", nullptr},           // a close button with a word keeps it
      {"Keys", "X", nullptr},                       // an "X" on any other button is a caption
      {"Buy", "Buy", nullptr},
      {"Menu", "\xE2\x98\xB0", nullptr},  // "☰"
  };
  float y = 1400.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::Text* label = nullptr;
    engine::Button* button = UITemplates::TextButton(*canvas, row.name, {160.0f, 120.0f}, {0.0f, y},
                                                     engine::Color::White(), row.caption, 36.0f, &label);
    y -= 170.0f;  // every row stays on the canvas, where the check looks
    const engine::Transform* icon = button->transform()->Find("Icon");
    ASSERT_EQ(icon != nullptr, row.icon != nullptr);
    if (icon != nullptr) {
      const auto* image = icon->gameObject()->GetComponent<engine::Image>();
      ASSERT_NE(image, nullptr);
      ASSERT_NE(image->sprite(), nullptr);
      EXPECT_NE(image->sprite()->file().find(row.icon), std::string::npos) << image->sprite()->file();
      EXPECT_FALSE(image->raycastTarget());  // the tap still lands on the button
    }
    EXPECT_EQ(label->text(), row.icon != nullptr ? std::string() : std::string(row.caption));
  }
  RunFrame();
  engine::UiCheckOptions options;
  options.root = canvas;
  options.plainImages = false;
  std::vector<std::string> lone;
  for (const engine::UiFinding& finding : engine::UiCheck::Run(options))
    if (finding.kind == engine::UiFindingKind::IdentifierText) lone.push_back(finding.path);
  EXPECT_EQ(lone, (std::vector<std::string>{"Canvas/Info/Text", "Canvas/Menu/Text"}));  // the " i " and "☰" buttons
}

}  // namespace
