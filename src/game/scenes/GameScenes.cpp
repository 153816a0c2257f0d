/*
 * Builds the game's four scenes in code and registers them, the sorting layers and the screens'
 * templates with the engine. RegisterAll hands the scene loader one builder per scene name; each
 * builder makes a camera with its touch guard, then its own objects. The title and the lobby hang
 * a picture on a canvas of their own, while the two battle scenes share BuildBattleField and the
 * raid adds its entrance spawner to the returned root. The walls and the background setter are
 * filled while their objects are inactive and activated afterwards, and that order has to be kept.
 */
#include "game/scenes/GameScenes.h"

#include "engine/object/GameObject.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/presets/ui/LoadoutTemplates.h"
#include "game/meta/gacha/ui/GachaScreenTemplates.h"
#include "game/battle/minions/ui/MinionScreenTemplates.h"
#include "game/meta/relics/ui/RelicScreenTemplates.h"
#include "game/meta/shops/ui/ShopScreenTemplates.h"
#include "game/meta/upgrades/ui/UpgradeScreenTemplates.h"
#include "game/meta/vordan/ui/VordanScreenTemplates.h"
#include "game/modes/horde/ui/HordeScreenTemplates.h"
#include "game/modes/patrol/ui/PatrolScreenTemplates.h"
#include "game/modes/lucky_dungeon/ui/LuckyDungeonScreenTemplates.h"
#include "game/modes/punch_king/ui/PunchKingScreenTemplates.h"
#include "game/modes/race_tower/ui/RaceTowerScreenTemplates.h"
#include "game/modes/ark/ui/ArkScreenTemplates.h"
#include "game/progress/ProgressScreenTemplates.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/social/guild/ui/raid/GuildRaidTemplates.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/bosses/BossGrayscaleEffect.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/battle/bosses/GuildRaidBossEntranceSpawner.h"
#include "game/battle/stage/CameraResolutionManager.h"
#include "game/battle/hud/GameResultTemplate.h"
#include "game/battle/cards/ui/CardInfoTemplates.h"
#include "game/battle/hud/HudTemplates.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/battle/vordan/RangeIndicator.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/progress/tutorial/TutorialScreenTemplates.h"
#include "game/scenes/InGameBackgroundSetter.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/TitleFlow.h"
#include "game/ui/core/TouchInputGuard.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/widgets/language/SplashLocalizationComponent.h"

namespace game {

namespace {

// The drawn backgrounds and the logo of the game's scenes.
constexpr const char* TITLE_BACKGROUND = "Sprites/Backgrounds/Title";
constexpr const char* TITLE_LOGO = "Sprites/UI/Logo";
constexpr const char* LOBBY_BACKGROUND = "Sprites/Backgrounds/Lobby";

// Null means the art is missing: each caller here tests the result and still builds its scene
// without the picture.
std::shared_ptr<engine::Sprite> SceneSprite(const char* path) {
  return engine::AssetDatabase::Default().Load<engine::Sprite>(path);
}

// A stretched picture behind a scene canvas: the drawn background, or the flat colour where the
// art is missing.
engine::Image* SceneBackground(engine::GameObject& parent, const char* name, const char* spritePath,
                               engine::Color fallback) {
  engine::GameObject* background = engine::GameObject::Create(name, parent.transform());
  background->AddComponent<engine::RectTransform>()->Stretch();
  auto* image = background->AddComponent<engine::Image>();
  if (auto sprite = SceneSprite(spritePath)) {
    image->SetSprite(std::move(sprite));
  } else {
    image->SetColor(fallback);
  }
  // The picture covers the whole canvas, so as a raycast target it would take touches meant for
  // other things.
  image->SetRaycastTarget(false);
  return image;
}

// A scene's own canvas, drawn below the UI manager's layers.
engine::GameObject* SceneCanvas(const char* name) {
  engine::GameObject* root = engine::GameObject::Create(name);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(-100);
  canvas->SetReferenceResolution(engine::Canvas::DEFAULT_REFERENCE_RESOLUTION);
  canvas->SetMatchWidthOrHeight(1.0f);
  return root;
}

void BuildTitleScene(engine::Scene&) {
  GameScenes::CreateMainCamera();
  engine::GameObject* root = SceneCanvas(GameScenes::TITLE_CANVAS);
  // Made before the bar and the labels, so that as the first child of the canvas it is drawn
  // behind them.
  engine::Image* image = SceneBackground(*root, "TitleImage", TITLE_BACKGROUND, {0.12f, 0.16f, 0.3f, 1.0f});
  engine::GameObject* art = image->gameObject();
  // The splash below is a child of this object, so an alpha set on this group also fades the
  // emblem and the name.
  art->AddComponent<engine::CanvasGroup>();
  // The splash, the game's emblem and name: unseen until start-up has settled the language, then
  // faded in.
  engine::GameObject* splash = engine::CreateUIObject("Splash", art->transform());
  splash->GetComponent<engine::RectTransform>()->Stretch();
  auto* splashGroup = splash->AddComponent<engine::CanvasGroup>();
  splashGroup->SetAlpha(0.0f);
  // An alpha of 0 hides the splash but does not by itself stop it from catching touches, so its
  // stretched area is taken out of raycasts as well.
  splashGroup->SetBlocksRaycasts(false);
  splash->AddComponent<SplashLocalizationComponent>()->_splashCanvasGroup = splashGroup;
  if (auto emblem = SceneSprite(TITLE_LOGO)) {
    engine::GameObject* logoArt = UITemplates::Element(*splash, "LogoImage", {560.0f, 560.0f}, {0.0f, 720.0f});
    auto* logoImage = logoArt->AddComponent<engine::Image>();
    logoImage->SetSprite(std::move(emblem));
    logoImage->SetRaycastTarget(false);
  }
  engine::Text* logo = UITemplates::Label(*splash, "Logo", {1000.0f, 200.0f}, {0.0f, 400.0f}, 120.0f);
  logo->SetText("VORDAN");

  engine::GameObject* barObject = UITemplates::Element(*root, "LoadingProgressBar", {800.0f, 30.0f}, {0.0f, -600.0f});
  auto* bar = barObject->AddComponent<engine::Image>();
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  bar->SetRaycastTarget(false);
  barObject->AddComponent<engine::CanvasGroup>();
  engine::Text* status = UITemplates::Label(*root, "LoadingStatusText", {1000.0f, 80.0f}, {0.0f, -680.0f}, 36.0f);
  engine::Text* prompt =
      UITemplates::Label(*root, GameScenes::TAP_TO_CONTINUE, {1000.0f, 120.0f}, {0.0f, -500.0f}, 56.0f);
  prompt->SetText("Tap to continue");
  prompt->gameObject()->AddComponent<engine::CanvasGroup>();
  // The prompt and the error guide start hidden but already exist, so TitleFlow can be given
  // references to them.
  prompt->gameObject()->SetActive(false);
  engine::Text* guide = UITemplates::Label(*root, "ServerErrorGuideText", {1000.0f, 80.0f}, {0.0f, -780.0f}, 32.0f);
  guide->gameObject()->SetActive(false);

  // Added last, once everything it points to exists. The root is already active, so the references
  // arrive after the component is created; work that needs them must not sit in its creation hook.
  auto* flow = root->AddComponent<TitleFlow>();
  flow->_titleImage.Reset(image);
  flow->_tapToContinueText.Reset(prompt);
  flow->_loadingStatusText.Reset(status);
  flow->_loadingProgressBar.Reset(bar);
  flow->_serverErrorGuideText.Reset(guide);
}

void BuildLobbyScene(engine::Scene&) {
  GameScenes::CreateMainCamera();
  engine::GameObject* root = SceneCanvas(GameScenes::LOBBY_PLACEHOLDER);
  // The lobby's screens draw over this picture; it carries no words of its own, so nothing shows
  // through the stage panel.
  SceneBackground(*root, "Background", LOBBY_BACKGROUND, {0.1f, 0.22f, 0.14f, 1.0f});
}

// The battle field under the scene's root object (returned).
engine::GameObject* BuildBattleField() {
  engine::GameObject* root = engine::GameObject::Create(GameScenes::GAME_SCENE_ROOT);
  // The battle's camera looks at the field from its centre; the resolution manager fits its size
  // to the screen, the shake manager moves it. It carries the gray screen of the rock boss's attack.
  GameScenes::CreateMainCamera()->AddComponent<BossGrayscaleEffect>();
  // The arena's walls: bullets and lasers stop or bounce there, enemies keep off them.
  engine::GameObject* wallsObject = engine::GameObject::Create("Walls", root->transform());
  // Inactive while the component is added and the top wall moved, so that the walls are enabled
  // with the final offset already in their definitions.
  wallsObject->SetActive(false);
  GameScenes::PlaceTopWallUnderHud(*wallsObject->AddComponent<physics::WallBoundaryPhysicsBody>());
  wallsObject->SetActive(true);
  engine::GameObject* background = engine::GameObject::Create("Background", root->transform());
  auto layer = [&](const char* name) {
    return engine::Ref<engine::SpriteRenderer>(
        engine::GameObject::Create(name, background->transform())->AddComponent<engine::SpriteRenderer>());
  };
  // The renderers exist before the setter wakes, so it finds them.
  engine::Ref<engine::SpriteRenderer> back = layer("Back");
  engine::Ref<engine::SpriteRenderer> image = layer("BackgroundImage");
  engine::Ref<engine::SpriteRenderer> shake = layer("BackgroundImageForCameraShake");
  engine::Ref<engine::SpriteRenderer> floor = layer("Floor");
  engine::Ref<engine::SpriteRenderer> mineral = layer("Mineral");
  // Off before the setter is added, so that it wakes at the SetActive(true) below with its
  // background sets and all five image references filled.
  background->SetActive(false);
  // The field's picture lies behind every unit, enemy and effect: its own layer, drawn first.
  for (engine::Ref<engine::SpriteRenderer>* part : {&back, &image, &shake, &floor, &mineral})
    if (engine::SpriteRenderer* r = part->Get()) r->SetSortingLayerName(GameScenes::BACKGROUND_SORTING_LAYER);
  // Inside the shared layer the lower order is drawn first: the shake renderer at -1001 lies
  // directly under the normal picture at -1000.
  if (engine::SpriteRenderer* r = image.Get()) r->SetSortingOrder(-1000);
  if (engine::SpriteRenderer* r = shake.Get()) r->SetSortingOrder(-1001);
  auto* setter = background->AddComponent<InGameBackgroundSetter>();
  if (auto field = SceneSprite(GameScenes::BATTLE_BACKGROUND)) {
    // Every mode gets a set with the same picture: nine entries, from Standard (0) to GuildRaid
    // (8). A mode added to the enum gets one without a change here. If the picture is missing, the
    // list stays empty.
    for (GameModeType mode : engine::EnumValues<GameModeType>()) {
      BackgroundSet set;
      set.mode = mode;
      set.background = field;
      setter->_backgroundSets.push_back(std::move(set));
    }
  }
  setter->_backImage = back;
  setter->_backgroundImage = image;
  setter->_backgroundImageForCameraShake = shake;
  setter->_floorImage = floor;
  setter->_mineralImage = mineral;
  background->SetActive(true);
  return root;
}

void BuildGameScene(engine::Scene&) { BuildBattleField(); }

// The guild raid fights on the same field. Before the battle the raid boss's entrance plays where
// the boss will stand (the field's centre), placed by the spawner from the raid bosses' registry.
void BuildGuildBossScene(engine::Scene&) {
  engine::GameObject* root = BuildBattleField();
  // Must stay under a root of the scene: the guild raid configurator finds the spawner by
  // searching the active scene's roots and their children.
  engine::GameObject* entrance = engine::GameObject::Create(GameScenes::GUILD_RAID_ENTRANCE_ROOT, root->transform());
  entrance->AddComponent<GuildRaidBossEntranceSpawner>()->_registry = GuildRaidTemplates::BossRegistry();
}

// A screen's template: a stretched root with its children (built first, so that the screen's
// creation hook finds them) and the screen.
template <class T>
void RegisterScreen(void (*buildChildren)(engine::GameObject&) = nullptr) {
  const std::string path = "UI/" + UIManager::TypeName(typeid(T));
  if (engine::Templates::Exists(path)) return;
  engine::Templates::Register(path, [buildChildren](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    if (buildChildren != nullptr) buildChildren(root);
    root.AddComponent<T>();
  });
}

}  // namespace

// The orthographic size is half the visible height, so 2 * size world units span BASE_HEIGHT; the
// HUD's depth is scaled by that ratio and taken off the top edge at +size. With a size of 10, a
// height of 2000 and a depth of 300, say, the edge is 10 - 300 * 20 / 2000 = 7. This takes the
// camera's centre as height 0.
float GameScenes::HudEdgeOnField() {
  const float size = CameraResolutionManager::BASE_ORTHOGRAPHIC_SIZE;
  return size - HudTemplates::HeadDepth() * 2.0f * size / CameraResolutionManager::BASE_HEIGHT;
}

// Finds the wall by name, so renaming "Box_Top" in the definitions would leave the wall unmoved
// without an error. A wall's centre is position plus offset, its lower face half its height below:
// with the edge at 7, a height of 2 and a position of 11, the offset becomes 7 + 1 - 11 = -3, the
// centre 8 and the lower face 7. The offset is set, not added to, so a repeated call changes
// nothing.
void GameScenes::PlaceTopWallUnderHud(physics::WallBoundaryPhysicsBody& walls) {
  const float hudEdge = HudEdgeOnField();
  for (physics::WallDefinition& wall : walls.walls())
    if (wall.name == "Box_Top") wall.offset.y = hudEdge + wall.size.y / 2.0f - wall.position.y;
}

// Runs with each CreateMainCamera call, so a scene builder must create just one camera or the
// scene gets a second event object.
void GameScenes::CreateTouchGuard() {
  engine::GameObject* events = engine::GameObject::Create("EventSystem");
  events->AddComponent<SafeUIInputModule>();
  events->AddComponent<TouchErrorHandler>();
}

engine::GameObject* GameScenes::CreateMainCamera() {
  CreateTouchGuard();
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  // HudEdgeOnField computes with the same constant, so a different size here would part the top
  // wall from the HUD's edge.
  camera->AddComponent<engine::Camera>()->SetOrthographicSize(CameraResolutionManager::BASE_ORTHOGRAPHIC_SIZE);
  return camera;
}

void GameScenes::RegisterAll(engine::SceneLoader& scenes) {
  // Layers are compared before sorting orders. If the field's picture shared a layer with the
  // enemies, one with order -4000 would vanish behind the picture at -1000. BuildBattleField
  // refers to the background layer by name, so the layers are declared before the scenes are
  // registered.
  engine::SortingLayer::SetLayers(
      {BACKGROUND_SORTING_LAYER, "Default", EFFECT_SORTING_LAYER, RangeIndicator::SORTING_LAYER});
  scenes.RegisterScene(SceneManager::TITLE_SCENE, BuildTitleScene);
  scenes.RegisterScene(SceneManager::LOBBY_SCENE, BuildLobbyScene);
  scenes.RegisterScene(SceneManager::GAME_SCENE, BuildGameScene);
  scenes.RegisterScene(SceneManager::GUILD_BOSS_SCENE, BuildGuildBossScene);
  // The raid entrances are registered here for the spawner that BuildGuildBossScene places; like
  // the screen templates after them, they have to be in place before a scene asks for them.
  BossTemplates::RegisterGuildRaidEntrances();
  HudTemplates::RegisterAll();
  GameResultTemplate::Register();
  TutorialScreenTemplates::RegisterAll();
  LobbyTemplates::RegisterAll();
  UpgradeScreenTemplates::RegisterAll();
  CardInfoTemplates::RegisterAll();
  VordanScreenTemplates::RegisterAll();
  ShopScreenTemplates::RegisterAll();
  EquipmentScreenTemplates::RegisterAll();
  LoadoutTemplates::RegisterAll();
  MinionScreenTemplates::RegisterAll();
  RelicScreenTemplates::RegisterAll();
  GachaScreenTemplates::RegisterAll();
  SocialScreenTemplates::RegisterAll();
  GuildScreenTemplates::RegisterAll();
  ProgressScreenTemplates::RegisterAll();
  ArkScreenTemplates::RegisterAll();
  RaceTowerScreenTemplates::RegisterAll();
  PunchKingScreenTemplates::RegisterAll();
  HordeScreenTemplates::RegisterAll();
  PatrolScreenTemplates::RegisterAll();
  LuckyDungeonScreenTemplates::RegisterAll();
}

}  // namespace game
