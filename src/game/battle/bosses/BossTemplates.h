#pragma once
// The templates of the bosses and their banner, registered by path once per runtime (a path
// already registered, by a test for instance, is kept): "UI/BossNotificationUI" and, for each
// shipped boss, "Prefabs/Enemies/{id}" with its controller class (FirstBoss 11301, SecondBoss
// 12301, ThirdBoss 14301 and 14302, Boss13201Controller 13201 with its projectile, FireBoss16301 16301, FourthBoss 15301 with its counter shot, VirusBoss19301Controller 19301,
// WaterBoss17301Controller 17301 with its animation bridge, RockBoss18301Controller 18301 with its orbs and
// bridge, DemonBoss20301Controller 20301, StellaBoss50101Controller 50101 with its fist, axe, hands, their
// effects and the hands' animation, the punch-king training bosses 11401-15401 with their enrage glow), its placeholder sprite ("Sprites/Enemy/{id}"), its animator
// with the states its controller plays, its walk frames (SpriteFrameLoops::DressBoss), a sorting
// group and the debuff controller; and the raid boss's entrance "Prefabs/GuildRaidEntrance/50101"
// and the water boss's sinking wreck in its death effect. The enemy
// manager registers these before the templates it builds from the table, so a boss row never
// gets the plain enemy template.

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

struct BossTemplates {
  static constexpr int32_t FIRST_BOSS_ID = 11301;
  static constexpr int32_t SECOND_BOSS_ID = 12301;
  static constexpr int32_t THIRD_BOSS_ID = 14301;
  static constexpr int32_t VIRUS_BOSS_ID = 19301;
  static constexpr int32_t THIRD_BOSS_LATE_ID = 14302;
  static constexpr int32_t BOSS_13201_ID = 13201;
  static constexpr int32_t FIRE_BOSS_ID = 16301;
  static constexpr int32_t FOURTH_BOSS_ID = 15301;
  static constexpr int32_t WATER_BOSS_ID = 17301;
  static constexpr int32_t ROCK_BOSS_ID = 18301;
  static constexpr int32_t DEMON_BOSS_ID = 20301;
  static constexpr int32_t GUILD_RAID_BOSS_ID = 50101;
  // The punch-king training bosses, one per dungeon stage (PunchKingBossController).
  static constexpr int32_t TRAINING_BOSS_IDS[] = {11401, 12401, 13401, 14401, 15401};
  static constexpr const char* FOURTH_BOSS_COUNTER_TEMPLATE = "Prefabs/Enemies/FourthBossCounterProjectile";
  // Stella's hand animation: one state that charges and then fires, raising the laser's fire
  // event at its fire frame (the last of its four frames).
  static constexpr const char* STELLA_HAND_LASER_STATE = "Stella_Hand_Laser";
  static constexpr float STELLA_HAND_LASER_LENGTH = 2.0f;
  static constexpr float STELLA_HAND_FIRE_TIME = 1.5f;
  // The enemies' projectile, which the virus boss fires too.
  static constexpr const char* ENEMY_PROJECTILE_TEMPLATE = "Prefabs/Enemies/EnemyProjectile";

  // The water boss's death effect (played by its defeat, after which the boss itself is gone):
  // the wreck sinks through its three frames on real time, and its mark raises the death sound
  // and shake through an animation bridge of its own.
  static constexpr const char* WATER_BOSS_DEATH_STATE = "Water_Boss_Die";
  static constexpr float WATER_BOSS_DEATH_LENGTH = 1.0f;
  static constexpr float WATER_BOSS_DEAD_SHAKE_TIME = 0.3f;
  static constexpr const char* WATER_BOSS_DEATH_FRAMES[] = {"Sprites/Effects/17301Dead1", "Sprites/Effects/17301Dead2",
                                                           "Sprites/Effects/17301Dead3"};

  // The guild raid bosses' entrances ("Prefabs/GuildRaidEntrance/{id}"), which the guild-boss
  // scene's spawner places where the boss will stand before the raid starts: Stella comes down
  // in a pillar of light, one clip of four frames played once, drawn on the field's layer under
  // the boss that takes her place.
  static constexpr const char* STELLA_ENTRANCE_STATE = "Stella_Boss_Entrance";
  static constexpr float STELLA_ENTRANCE_LENGTH = 2.4f;

  static void RegisterAll();
  static std::string BossPath(int32_t bossID);
  static std::string GuildRaidEntrancePath(int32_t bossID);
  // Registered once with the scenes (the entrance plays before any battle manager starts).
  static void RegisterGuildRaidEntrances();
  // Adds the sinking wreck to the death effect's particles.
  static void DressWaterBossDeath(engine::GameObject& root);
};

}  // namespace game
