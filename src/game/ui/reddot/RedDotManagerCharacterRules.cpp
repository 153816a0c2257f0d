// RedDotManager: the badges of the character screens — the hero upgrade, the unit upgrades with
// their relics, hero, weapon and unit skins, the skin-skill panels' first unlocks, the Vordan's
// level, skills and skins, and the minion gacha and management. Only the first-unlock rules catch
// errors (silently); an error of any other feature manager ends its rule with the nodes set so
// far.

#include <array>
#include <optional>
#include <string>

#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/minions/MinionManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

// The units of the unit-upgrade screen (the Marine's upgrade is the hero upgrade).
constexpr std::array<EUnitType, 11> UNIT_UPGRADE_UNITS = {
    EUnitType::Archon, EUnitType::Carrier, EUnitType::Dragoon, EUnitType::DrFrost, EUnitType::Marauder, EUnitType::Templer,
    EUnitType::Turret, EUnitType::Vessel,  EUnitType::Ninja,   EUnitType::Thor,    EUnitType::AirMan};
// The units with skins, in the skin screen's order.
constexpr std::array<EUnitType, 11> UNIT_SKIN_UNITS = {
    EUnitType::Turret, EUnitType::DrFrost, EUnitType::Archon, EUnitType::Marauder, EUnitType::Templer, EUnitType::Dragoon,
    EUnitType::Vessel, EUnitType::Carrier, EUnitType::Ninja,  EUnitType::Thor,     EUnitType::AirMan};

constexpr const char* kHeroUpgradeNode = "Lobby.Character.Hero";
// Parent id of the per-unit nodes and of the relic node; the unit ids below repeat this text in
// their format strings.
constexpr const char* kUnitUpgradeNode = "Lobby.Upgrade.Unit";
constexpr const char* kUnitRelicNode = "Lobby.Upgrade.Unit.Relic";
// Preference key read by CheckHeroSkinSkillEquipAvailability. The unit and Vordan counterparts
// take their keys from constants of their skin managers instead.
constexpr const char* kHeroSkinFirstUnlockKey = "RedDot.FirstUnlock.HeroSkin";
constexpr const char* kMinionManagementNode = "Lobby.Headquarter.Minion.MinionManagement";

// 1: unlocked and not seen yet; a missing key reads 0, a seen one 2.
bool IsFirstUnlockPending(const std::string& key) { return engine::Prefs::Default().GetInt(key, 0) == 1; }

// Unlocked skins by their rank-up, locked ones by their unlock.
template <class Manager>
bool CanAdvanceSkin(Manager& skins, const std::string& id) {
  // Just one of the two questions is asked, so an unlocked skin that can't rank up stays off
  // whatever its unlock price.
  return skins.IsSkinUnlocked(id) ? skins.CanRankUpSkin(id) : skins.CanUnlockSkin(id);
}

}  // namespace

// Lights the hero badge when at least one option of the current rank still has room and the wallet
// covers the rank's costs.
void RedDotManager::CheckHeroUpgradeAvailability() {
  HeroUpgradeManager* hero = FindManagerQuietly<HeroUpgradeManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  // A missing manager leaves the badge in its last state instead of clearing it.
  if (hero == nullptr || wallet == nullptr || unlocks == nullptr) return;
  // Locked content is turned into an empty row, so "locked" and "no data for this rank" share the
  // one branch that switches the badge off.
  const HeroUpgradeManager::RankRow rank = unlocks->IsContentUnlocked(EContentType::UI_HeroUpgrade) ? hero->CurrentRankData() : nullptr;
  if (!rank) {
    SetRedDotActive(kHeroUpgradeNode, false);
    return;
  }
  const int32_t rankID = hero->CurrentRankID();
  bool any = false;
  // The loop ends at the first option that qualifies, since one is enough.
  for (int32_t option = 0; option < HeroUpgradeDataSO::MAX_OPTIONS && !any; ++option) {
    // Both costs belong to the rank and not to the option, so a shortage of either currency rules
    // out all options. An exact balance is enough: with a cost of 100 gold, 100 passes and 99 does
    // not.
    any = hero->GetOptionUpgradeCount(rankID, option) < rank->GetMaxUpgradeCount(option) &&
          wallet->GetCurrency(ECurrencyType::Gold) >= rank->goldCost &&
          wallet->GetCurrency(ECurrencyType::MarineKit) >= rank->marineKitCost;
  }
  SetRedDotActive(kHeroUpgradeNode, any);
}

// Sets a node per unit and one for relics, and collects their results in one flag for the top
// node.
void RedDotManager::CheckUnitUpgradeAvailability() {
  UnitUpgradeManager* upgrades = FindManagerQuietly<UnitUpgradeManager>();
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (upgrades == nullptr || unlocks == nullptr) return;
  if (!unlocks->IsContentUnlocked(EContentType::UI_UnitUpgrade)) {
    SetRedDotActive(kUnitUpgradeNode, false);
    return;
  }
  // The skin manager is optional here: without it the units are judged by their upgrades alone.
  UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
  bool any = false;
  for (EUnitType unit : UNIT_UPGRADE_UNITS) {
    const std::string node = engine::Format("Lobby.Upgrade.Unit.{0}", unit);
    // Called ahead of the lock test because both branches set this node.
    CreateNodeHierarchy(node);
    // A locked unit is switched off and adds nothing to the top node's flag.
    if (!unlocks->IsUnitUnlocked(unit)) {
      SetRedDotActive(node, false);
      continue;
    }
    const bool upgrade = upgrades->CanUpgradeUnit(unit);
    bool skin = false;
    if (skins != nullptr) {
      // Just a yes or no is needed here, so the search stops at the first skin that can advance.
      // The single skin nodes are set by CheckUnitSkinAvailability.
      for (const UnitSkinRow& row : skins->GetPickedSkinsFromGroups(unit)) {
        if (row && CanAdvanceSkin(*skins, row->unitSkinId)) {
          skin = true;
          break;
        }
      }
    }
    SetRedDotActive(node, upgrade || skin);
    any = any || upgrade || skin;
  }
  if (RelicManager* relics = FindManagerQuietly<RelicManager>()) {
    CreateNodeHierarchy(kUnitRelicNode);
    bool relic = false;
    for (const RelicData& data : relics->GetAllRelicData()) {
      const bool owned = relics->IsOwned(data.id);
      // An unowned relic counts when its unlock is affordable, an owned one when it can rank up or
      // be enhanced. The ownership tests keep an owned relic from counting through its unlock
      // price.
      if ((!owned && relics->CanAffordUnlock(data.id)) || (owned && (relics->CanRankUp(data.id) || relics->CanEnhance(data.id)))) {
        relic = true;
        break;
      }
    }
    SetRedDotActive(kUnitRelicNode, relic);
    any = any || relic;
  }
  // Set last, once units and relics have both been added to the flag.
  SetRedDotActive(kUnitUpgradeNode, any);
}

void RedDotManager::CheckSkinAvailability() {
  SkinManager* skins = FindManagerQuietly<SkinManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (skins == nullptr || wallet == nullptr) return;
  // Sets one node per picked skin of a type and returns whether any was on. It doesn't stop at the
  // first hit, because each skin's node needs its own state.
  auto walk = [&](ESkinType type, const char* itemFormat) {
    bool any = false;
    for (const SkinRow& row : skins->GetPickedSkinsFromGroups(type)) {
      if (!row) continue;
      const std::string node = engine::Format(itemFormat, row->SkinID());
      CreateNodeHierarchy(node);
      // An unlocked skin is judged by its rank-up, a locked one by comparing the wallet with the
      // row's own currency and cost.
      const bool on = skins->IsSkinUnlocked(row->SkinID()) ? skins->CanRankUpSkin(row->SkinID())
                                                           : wallet->GetCurrency(row->UnlockCurrencyType()) >= row->UnlockCost();
      SetRedDotActive(node, on);
      any = any || on;
    }
    return any;
  };
  // Both walks run before their results are combined. Calling them inside the || below would skip
  // the weapon walk, and leave its nodes stale, whenever a hero skin is on.
  const bool hero = walk(ESkinType::Hero, "Lobby.Character.HeroUpgrade.HeroSkin.Skin_{0}");
  const bool weapon = walk(ESkinType::Weapon, "Lobby.Character.HeroUpgrade.WeaponSkin.Skin_{0}");
  SetRedDotActive("Lobby.Character.HeroUpgrade.HeroSkin", hero);
  SetRedDotActive("Lobby.Character.HeroUpgrade.WeaponSkin", weapon);
  SetRedDotActive("Lobby.Character.HeroUpgrade", hero || weapon);
}

// Sets a node per skin and a group node per unit, which is on when one of its skins is.
void RedDotManager::CheckUnitSkinAvailability() {
  UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (skins == nullptr || unlocks == nullptr) return;
  for (EUnitType unit : UNIT_SKIN_UNITS) {
    const std::string group = engine::Format("Lobby.Upgrade.Unit.{0}.Skin", unit);
    if (!unlocks->IsUnitUnlocked(unit)) {
      SetRedDotActive(group, false);
      continue;
    }
    bool any = false;
    for (const UnitSkinRow& row : skins->GetPickedSkinsFromGroups(unit)) {
      if (!row) continue;
      const std::string node = engine::Format("{0}.{1}", group, row->unitSkinId);
      CreateNodeHierarchy(node);
      const bool on = CanAdvanceSkin(*skins, row->unitSkinId);
      SetRedDotActive(node, on);
      any = any || on;
    }
    // With no usable rows the loop creates nothing below the group, so the group gets its own call
    // before it is set.
    CreateNodeHierarchy(group);
    SetRedDotActive(group, any);
  }
}

void RedDotManager::CheckHeroSkinSkillEquipAvailability() {
  try {
    constexpr const char* node = "Lobby.Character.HeroUpgrade.HeroSkin.SkillEquip";
    CreateNodeHierarchy(node);
    SetRedDotActive(node, IsFirstUnlockPending(kHeroSkinFirstUnlockKey));
  } catch (...) {
  }
}

// With a unit given, just that unit's badge is refreshed; with none, the walk covers the whole
// enum and not the shorter skin list above.
void RedDotManager::CheckUnitSkinSkillEquipAvailability(std::optional<EUnitType> unitType) {
  try {
    auto check = [this](EUnitType unit) {
      const std::string node = engine::Format("Lobby.Upgrade.Unit.{0}.Skin.SkillEquip", unit);
      CreateNodeHierarchy(node);
      // The key is formatted per unit, so seeing one unit's panel leaves the others pending.
      SetRedDotActive(node, IsFirstUnlockPending(engine::Format(UnitSkinManager::FIRST_UNLOCK_KEY_FORMAT, unit)));
    };
    if (unitType) {
      check(*unitType);
      return;
    }
    for (EUnitType unit : engine::EnumValues<EUnitType>()) check(unit);
  } catch (...) {
  }
}

void RedDotManager::CheckVordanSkinSkillEquipAvailability() {
  try {
    constexpr const char* node = "Lobby.Headquarter.VordanSkin.SkillEquip";
    CreateNodeHierarchy(node);
    SetRedDotActive(node, IsFirstUnlockPending(VordanSkinManager::FIRST_UNLOCK_KEY));
  } catch (...) {
  }
}

void RedDotManager::CheckVordanUpgradeAvailability() {
  VordanUpgradeManager* vordan = FindManagerQuietly<VordanUpgradeManager>();
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (vordan == nullptr || unlocks == nullptr || wallet == nullptr) return;
  bool on = false;
  // At the top level no next row is looked up and the badge goes off; a missing next row has the
  // same result.
  if (unlocks->IsContentUnlocked(EContentType::Feature_VordanUpgrade) && vordan->CurrentLevel() < vordan->MaxUpgradeLevel()) {
    if (const VordanUpgradeManager::Row next = vordan->GetNextUpgradeData())
      on = wallet->CanAfford(next->costType, next->costValue, false);
  }
  SetRedDotActive("Lobby.Headquarter.VordanUpgrade.Science.Level", on);
}

// Creates no nodes itself: the skill nodes come from EnsureEssentialNodes.
void RedDotManager::CheckVordanSkillUpgradeAvailability() {
  VordanSkillManager* skills = FindManagerQuietly<VordanSkillManager>();
  if (skills == nullptr) return;
  bool any = false;
  for (EVordanSkillType skill : skills->GetSkillsOrderedByUnlockLevel()) {
    const bool on = skills->CanUpgradeSkill(skill);
    SetRedDotActive(engine::Format("Lobby.Headquarter.VordanUpgrade.Science.Skill.{0}", skill), on);
    any = any || on;
  }
  SetRedDotActive("Lobby.Headquarter.VordanUpgrade.Science.Skill", any);
}

void RedDotManager::CheckVordanSkinAvailability() {
  constexpr const char* group = "Lobby.Headquarter.VordanUpgrade.Skin";
  VordanSkinManager* skins = FindManagerQuietly<VordanSkinManager>();
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  // Unlike most checks here, a missing manager switches the group off just as locked content does.
  if (skins == nullptr || unlocks == nullptr || !unlocks->IsContentUnlocked(EContentType::Feature_VordanUpgrade)) {
    SetRedDotActive(group, false);
    return;
  }
  bool any = false;
  for (const VordanSkinRow& row : skins->GetPickedSkinsFromGroups()) {
    if (!row) continue;
    const std::string node = std::string(group) + "." + row->skinId;
    CreateNodeHierarchy(node);
    const bool on = CanAdvanceSkin(*skins, row->skinId);
    SetRedDotActive(node, on);
    any = any || on;
  }
  SetRedDotActive(group, any);
}

void RedDotManager::CheckMinionGachaAvailability() {
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  int32_t tickets = 0;
  // The wallet test is part of this flag, so the pointer is used below only when it is set;
  // otherwise tickets stay 0 and both badges go off.
  const bool open = unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Feature_Minion) && wallet != nullptr;
  if (open) tickets = wallet->GetCurrency(ECurrencyType::MinionGachaCurrency);
  SetRedDotActive("Lobby.Headquarter.Minion.MinionGacha.oneGacha", open && tickets >= 1);
  // With 4 tickets the single draw is on and this one off; from 10 both are on.
  SetRedDotActive("Lobby.Headquarter.Minion.MinionGacha.tenGacha", open && tickets >= 10);
}

// Walks the saved minions and sets two nodes for each, the unlock node and the promotion button.
void RedDotManager::CheckMinionUpgradeAvailability() {
  MinionManager* minions = FindManagerQuietly<MinionManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (minions == nullptr || wallet == nullptr) return;
  const std::shared_ptr<MinionSystemSaveData> save = minions->GetSaveData();
  if (!save) return;
  for (const MinionSaveData& minion : save->minions) {
    const int32_t id = minion.minionId;
    const std::string node = engine::Format("{0}.{1}", kMinionManagementNode, id);
    const std::string unlock = node + ".Unlock";
    const std::string promoteTab = node + ".PromoteTab";
    const std::string promoteButton = promoteTab + ".PromoteButton";
    // Same ids, labels and parent-first order as in EnsureEssentialNodes, which may have run
    // without a minion manager.
    AddNode(node, engine::Format("미니언 {0}", id), kMinionManagementNode);
    AddNode(unlock, engine::Format("미니언 {0} 해금", id), node);
    AddNode(promoteTab, engine::Format("미니언 {0} 승급 탭", id), node);
    AddNode(promoteButton, engine::Format("미니언 {0} 승급 버튼", id), promoteTab);
    // Each branch writes both nodes, so a minion that has just been unlocked loses its unlock
    // badge on the next pass.
    if (minion.isUnlocked) {
      SetRedDotActive(unlock, false);
      SetRedDotActive(promoteButton, minions->CanPromote(id, false));
      continue;
    }
    SetRedDotActive(promoteButton, false);
    bool canUnlock = false;
    if (const MinionManager::DataPtr row = minions->GetMinionData(id)) {
      // The price is the fragment count for the lowest rank of the minion's rarity.
      const int32_t need =
          minions->GetRequiredFragmentsByStartRarity(id, row->minionRarity, minions->GetMinRankForRarity(row->minionRarity));
      // A need of 0 or less would be met by an empty wallet, so it counts as not unlockable. With
      // a need of 20, a balance of 20 lights the badge and 19 does not.
      canUnlock = need > 0 && wallet->GetCurrency(row->rankupCurrencyType) >= need;
    }
    SetRedDotActive(unlock, canUnlock);
  }
}

}  // namespace game
