// The skin managers as the heroes' skin sources (HeroNeighbour<ISkinSkillSource> and
// HeroNeighbour<IUnitSkinResourceSource>): the placed hero-skin skills by category with their
// levels, the scissor laser's factor of the tuning asset, and the worn unit skin's sub-object
// templates, animation controllers and hit effect.

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Animator.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Holds no state and looks the manager up on every call, so one shared instance keeps working when
// the SkinManager is replaced.
class SkinManagerSkillSource final : public ISkinSkillSource {
 public:
  // Takes the entries of GetEquippedSkills in the same order and drops their levels, so both
  // methods agree on which skills count.
  std::vector<float> GetEquippedSkillValues(EUnitType unitType, ESkinSkillCategoryType category) const override {
    std::vector<float> values;
    for (const SkinSkillEntry& entry : GetEquippedSkills(unitType, category)) values.push_back(entry.effectValue);
    return values;
  }
  std::vector<SkinSkillEntry> GetEquippedSkills(EUnitType unitType, ESkinSkillCategoryType category) const override {
    std::vector<SkinSkillEntry> entries;
    const SkinManager* skins = FindManagerQuietly<SkinManager>();
    if (skins == nullptr) return entries;
    // The effect value comes from the skill's data and the level from the placed skin. Without a
    // manager or a matching skill the list is empty.
    for (const auto& [placed, skill, kind] : skins->GetEquippedSkillsByCategoryForUnit(unitType, category))
      entries.push_back({skill->GetEffectValue(), placed.skillLevel});
    return entries;
  }
  std::optional<float> ScissorLaserDamageMultiplier() const override {
    // Registered before Load, which needs a loader for this asset type; the call is repeated on
    // each query.
    SkinSkillEffectConfigSO::RegisterAssetLoader();
    auto config = engine::AssetDatabase::Default().Load<SkinSkillEffectConfigSO>(SkinSkillEffectConfigSO::RESOURCE_PATH);
    // An empty result tells the caller that the asset is missing, which a default factor would
    // hide.
    if (!config) return std::nullopt;
    return config->ScissorLaserDamageMultiplier();
  }
};

// Also stateless. Each query starts from the skin equipped for the unit type and gives null or an
// empty optional when any link of the lookup is absent.
class UnitSkinManagerResourceSource final : public IUnitSkinResourceSource {
 public:
  std::shared_ptr<const engine::GameObjectTemplate> GetSubObjectTemplate(EUnitType unitType,
                                                                     const std::string& subObject) const override {
    const UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    // The name must match an ESubObjectType member: "Interceptor" parses to the member with value
    // 2, while an unknown name ends in nullptr.
    const auto type = engine::EnumTryParse<ESubObjectType>(subObject);
    if (skins == nullptr || resources == nullptr || !type) return nullptr;
    const UnitSkinResourceEntry* entry = skins->GetEquippedSkinResource(unitType);
    const SubObjectSkinResource* resource = entry ? entry->GetSubObjectResource(*type) : nullptr;
    // A skin may leave a sub-object's template out; the empty path then returns null without
    // asking for a load.
    if (resource == nullptr || resource->prefab().empty()) return nullptr;
    return resources->LoadResource<engine::GameObjectTemplate>(resource->prefab());
  }
  // Follows the same steps as GetSubObjectTemplate but checks the animator path on its own, so a
  // skin can supply an animator without a template, or the reverse.
  std::shared_ptr<const engine::AnimatorController> GetSubObjectAnimator(EUnitType unitType,
                                                                       const std::string& subObject) const override {
    const UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    const auto type = engine::EnumTryParse<ESubObjectType>(subObject);
    if (skins == nullptr || resources == nullptr || !type) return nullptr;
    const UnitSkinResourceEntry* entry = skins->GetEquippedSkinResource(unitType);
    const SubObjectSkinResource* resource = entry ? entry->GetSubObjectResource(*type) : nullptr;
    if (resource == nullptr || resource->animator().empty()) return nullptr;
    return resources->LoadResource<engine::AnimatorController>(resource->animator());
  }
  std::optional<EEffectType> GetHitEffect(EUnitType unitType) const override {
    const UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
    const UnitSkinResourceEntry* entry = skins ? skins->GetEquippedSkinResource(unitType) : nullptr;
    // None is turned into an empty optional, so a returned value is always a real effect.
    if (entry == nullptr || entry->HitEffect() == EEffectType::None) return std::nullopt;
    return entry->HitEffect();
  }
  std::optional<std::string> GetEquippedSkinId(EUnitType unitType) const override {
    const UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
    return skins != nullptr ? skins->GetEquippedSkinId(unitType) : std::nullopt;
  }
  // Goes from the equipped ID to the skin's data row, not to the resource entry the sub-object
  // methods use, and returns the path without loading it.
  std::optional<std::string> GetEquippedSkinAnimatorPath(EUnitType unitType) const override {
    const UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
    const std::optional<std::string> id = skins != nullptr ? skins->GetEquippedSkinId(unitType) : std::nullopt;
    // An empty ID counts as no skin, like a missing one.
    if (!id || id->empty()) return std::nullopt;
    const UnitSkinRow row = skins->GetSkinData(*id);
    if (!row || row->animatorPath.empty()) return std::nullopt;
    return row->animatorPath;
  }
  // Returns sprite names and loads nothing, so it needs no ResourceManager. Index 0 holds stage 1
  // and index 2 holds stage 3.
  std::optional<std::array<std::string, 3>> GetSubObjectStageSprites(EUnitType unitType, const std::string& subObject) const override {
    const UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
    const auto type = engine::EnumTryParse<ESubObjectType>(subObject);
    if (skins == nullptr || !type) return std::nullopt;
    const UnitSkinResourceEntry* entry = skins->GetEquippedSkinResource(unitType);
    const SubObjectSkinResource* resource = entry ? entry->GetSubObjectResource(*type) : nullptr;
    if (resource == nullptr || !resource->HasSprites()) return std::nullopt;
    return std::array<std::string, 3>{resource->stage1Sprite(), resource->stage2Sprite(), resource->stage3Sprite()};
  }
};

}  // namespace

// A source bound in the installer takes precedence; the skin manager is the fallback.
template <>
ISkinSkillSource* HeroNeighbour<ISkinSkillSource>() {
  if (auto* bound = pellum::MainInstaller::TryResolve<ISkinSkillSource>()) return bound;
  // Created at the first call that gets here and kept until the program ends, so the returned
  // pointer does not dangle.
  static SkinManagerSkillSource source;
  // Tested on every call, so a null result before the manager exists can become a source later and
  // should not be cached.
  return FindManagerQuietly<SkinManager>() != nullptr ? &source : nullptr;
}

// Same order as above: the bound source first, then the shared one, and null while there is no
// UnitSkinManager.
template <>
IUnitSkinResourceSource* HeroNeighbour<IUnitSkinResourceSource>() {
  if (auto* bound = pellum::MainInstaller::TryResolve<IUnitSkinResourceSource>()) return bound;
  static UnitSkinManagerResourceSource source;
  return FindManagerQuietly<UnitSkinManager>() != nullptr ? &source : nullptr;
}

}  // namespace game
