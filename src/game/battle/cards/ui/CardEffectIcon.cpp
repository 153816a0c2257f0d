/*
 * Finds a card's badge by searching the name of its first effect for the words of an ordered table
 * and appending the matching kind to the sprite folder.
 */
#include "game/battle/cards/ui/CardEffectIcon.h"

#include <utility>

#include "engine/util/Enum.h"
#include "game/data/units/CardDataSO.h"

namespace game {
namespace {

// The words that say what an effect does, most telling first: "DrFrostBlizzardEndExplosion" is a
// blast, "ArchonAddSlowDebuff" frost, "CarrierIncreaseInterceptorCount" more shots.
constexpr std::pair<std::string_view, std::string_view> WORDS[] = {
    {"Evolve", "evolve"},         {"Knockback", "knockback"}, {"Pull", "knockback"},
    {"Explosion", "explosion"},   {"Explode", "explosion"},   {"Rupture", "explosion"},
    {"Slow", "frost"},            {"Blizzard", "frost"},      {"Freeze", "frost"},
    {"Disrupt", "frost"},         {"Lightning", "lightning"}, {"Paralysis", "lightning"},
    {"Shock", "lightning"},       {"Storm", "lightning"},     {"Burn", "fire"},
    {"Ignite", "fire"},           {"Whirlpool", "area"},      {"JetStream", "area"},
    {"Field", "area"},            {"Pulse", "area"},          {"Radiation", "area"},
    {"Penetrat", "pierce"},       {"Reflection", "pierce"},   {"Refraction", "pierce"},
    {"Bounce", "pierce"},         {"Laser", "laser"},         {"Projectile", "multishot"},
    {"Missile", "multishot"},     {"Shuriken", "multishot"},  {"Interceptor", "multishot"},
    {"SmallVessel", "multishot"}, {"Split", "multishot"},     {"BinaryStars", "multishot"},
    {"Spawn", "multishot"},       {"MainAttack", "multishot"}, {"ExtraAttack", "multishot"},
    {"AttackSpeed", "speed"},     {"Steampack", "speed"},     {"Cooltime", "cooldown"},
    {"Cooldown", "cooldown"},     {"Interval", "cooldown"},   {"ChargingTime", "cooldown"},
    {"Duration", "duration"},     {"Lifetime", "duration"},   {"Range", "range"},
    {"Distance", "range"},        {"Width", "range"},         {"Size", "range"},
    {"Radius", "range"},
};

}  // namespace

std::string_view CardEffectIcon::KindOf(ECardEffectType effect) {
  const std::string name = engine::EnumToString(effect);
  // The order of the table decides, not the place of the word in the name: a name with both
  // "Duration" and "AttackSpeed" gives "speed", because that row comes first. The search is
  // case-sensitive and accepts parts of words, so "Penetrat" covers both Penetrate and
  // Penetration. A new word belongs above the broader ones it may appear with. The returned view
  // points at a literal and outlives the local name.
  for (const auto& [word, kind] : WORDS)
    if (name.find(word) != std::string::npos) return kind;
  return "damage";
}

std::string CardEffectIcon::PathOf(const CardData& card) {
  // The emptiness test has to precede front(), which is undefined on an empty list. Further
  // effects of the card are ignored; a first effect of kind "fire" gives
  // "Sprites/UI/Cards/effect_fire".
  if (card.cardType == ECardType::Spawn || card.effectTypes.empty()) return {};
  return std::string(FOLDER) + std::string(KindOf(card.effectTypes.front()));
}

}  // namespace game
