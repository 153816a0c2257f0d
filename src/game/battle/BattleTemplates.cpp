/*
 * Registers code-built templates for the Vordan, the Marine and the elite notice under their
 * paths. RegisterAll only stores the builder functions; each one fills the root object it is
 * handed with components when it is run.
 */
#include "game/battle/BattleTemplates.h"

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BaseController.h"
#include "game/battle/EliteStartNotificationUI.h"
#include "game/battle/MarineController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITemplates.h"

namespace game {

namespace {

// The first registration of a path wins: an existing template is kept, so RegisterAll can run
// again without replacing anything.
void RegisterOnce(const std::string& path, engine::TemplateBuilder builder) {
  if (!engine::Templates::Exists(path)) engine::Templates::Register(path, std::move(builder));
}

engine::SpriteRenderer* PlaceholderSprite(engine::GameObject& root, const char* spritePath, int32_t order) {
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>(spritePath));
  renderer->SetSortingOrder(order);
  return renderer;
}

// The sprite renderer has to exist first, because the controller is handed a pointer to it.
void BuildVordan(engine::GameObject& root) {
  engine::SpriteRenderer* sprite = PlaceholderSprite(root, "Sprites/Units/Vordan", 0);
  auto* base = root.AddComponent<BaseController>();
  base->SetSpriteRenderer(sprite);
}

// Sorting order 10 against the Vordan's 0 keeps the two sprites in a fixed drawing order where
// they overlap.
void BuildMarine(engine::GameObject& root) {
  PlaceholderSprite(root, "Sprites/Units/Marine", 10);
  root.AddComponent<MarineController>();
}

// Equal minimum and maximum anchors at 0.5 pin the notice to its parent's centre, so the size
// delta is its actual size.
void BuildEliteNotice(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({1200.0f, 300.0f});
  UITemplates::Label(root, "Title", {1100.0f, 200.0f}, {}, 72.0f)->SetText("ELITE");
  root.AddComponent<EliteStartNotificationUI>()->uiPosition = eUIPosition::UI;
}

}  // namespace

void BattleTemplates::RegisterAll() {
  RegisterOnce(VORDAN_PATH, BuildVordan);
  RegisterOnce(MARINE_PATH, BuildMarine);
  // The key is made with UIManager::TypeName instead of being typed out, so it follows that
  // function's naming of the class.
  RegisterOnce("UI/" + UIManager::TypeName(typeid(EliteStartNotificationUI)), BuildEliteNotice);
}

}  // namespace game
