#pragma once
// The game's scenes, registered with the engine's scene loader by name: "TitleScene" (title art,
// loading bar, status line, the "TapToContinue" prompt, driven by TitleFlow), "LobbyScene" (a
// placeholder rooted at "LobbyPlaceholder"), "GameScene" (the battle scene's root with its
// background) and "GuildBossScene" (the same field, with the raid boss's entrance spawner under
// "GuildRaidBossEntrance"); and the templates of the battle screens the scene flow opens until their own
// layouts exist ("UI/GameUI", "UI/GameResultUI" with its "ContinueButton", "UI/TutorialBlockerUI";
// a template already registered at a path is left alone).

namespace engine {
class GameObject;
class SceneLoader;
}

namespace game {

namespace physics {
class WallBoundaryPhysicsBody;
}

struct GameScenes {
  static constexpr const char* TITLE_CANVAS = "TitleCanvas";
  static constexpr const char* TAP_TO_CONTINUE = "TapToContinue";
  static constexpr const char* LOBBY_PLACEHOLDER = "LobbyPlaceholder";
  static constexpr const char* GAME_SCENE_ROOT = "GameSceneRoot";
  static constexpr const char* GUILD_RAID_ENTRANCE_ROOT = "GuildRaidBossEntrance";
  // The battle field's sorting layers, first drawn first: the field's picture lies under every
  // unit and enemy whatever their sorting order (enemies take orders from -4000 up), effects and
  // the range marks over them.
  static constexpr const char* BACKGROUND_SORTING_LAYER = "Background";
  static constexpr const char* EFFECT_SORTING_LAYER = "Effect";
  // The battle field's picture (the result screens lay it, darkened, behind their panel).
  static constexpr const char* BATTLE_BACKGROUND = "Sprites/Backgrounds/Battle";

  // Declares the sorting layers too.
  static void RegisterAll(engine::SceneLoader& scenes);
  // A scene's main camera (tagged "MainCamera"): every scene has one, as the camera managers
  // expect of each scene they meet; only the battle's draws a world.
  static engine::GameObject* CreateMainCamera();
  // The scene's event object with the touch input guard (made with the main camera).
  static void CreateTouchGuard();
  // The battle's walls as the field stores them: the top wall's inner face moved down to the lower
  // edge of the HUD's head and level bar, so the field a player sees ends there and an enemy pushed
  // back stops in sight instead of gathering under the head. Enemies still enter above it and walk
  // out from under the HUD. Call before the walls are enabled.
  static void PlaceTopWallUnderHud(physics::WallBoundaryPhysicsBody& walls);
  // That edge's height on the field, in world units, for the reference screen (a taller screen
  // shows more field above it, a wider one the same).
  static float HudEdgeOnField();
};

}  // namespace game
