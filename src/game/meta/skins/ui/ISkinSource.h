#pragma once
// What the skin screens (the skin tab's panel, its icons, the rank-up popup and the skin-skill
// equip panel) ask of one family of skins: the unit skins of one unit type, or the Vordan skins.
// Both families follow one model: a skin is rank rows under one text id, unlocked for one unit of
// its first currency, ranked up with either cost of the next row, and bringing one skill for the
// three skill slots. The screens see a row only as its numeric id, text id and rank and hand it
// back to the source for everything else.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

// One rank row of a skin; `data` is the family's own row (null: no row).
struct SkinSourceRow {
  int32_t id = 0;
  std::string textId;
  int32_t rank = 0;
  std::shared_ptr<const void> data;

  explicit operator bool() const { return data != nullptr; }
};

// One equipped skin skill: the row id, its slot (0 to 2) and its place in the slot (always 0 where
// a slot holds one skill).
struct SkinSkillPlacement {
  int32_t rowId = 0;
  int32_t slotIndex = 0;
  int32_t subIndex = 0;
};

// The changes a screen follows; an empty handler is not subscribed.
struct SkinSourceHandlers {
  std::function<void(int32_t)> unlocked;          // row id
  std::function<void(int32_t, int32_t)> rankUp;   // row id of the new rank, new rank
  std::function<void(int32_t)> equipped;          // row id
  std::function<void()> unequipped;               // this family's worn skin was taken off
  std::function<void(int32_t, int32_t)> skillEquipped;  // row id, slot
  std::function<void(int32_t)> skillUnequipped;         // slot
};

class ISkinSource {
 public:
  static constexpr int32_t SKILL_SLOT_COUNT = 3;

  virtual ~ISkinSource() = default;

  // --- rows ----------------------------------------------------------------------------------
  // One row per skin of the family (its unlocked rank's, else rank 1's), in the manager's order.
  virtual std::vector<SkinSourceRow> PickedRows() const = 0;
  // The current rows of every unlocked skin (of every unit type, for unit skins).
  virtual std::vector<SkinSourceRow> UnlockedRows() const = 0;
  // The row of the skin at its current rank, for any of its row ids.
  virtual SkinSourceRow CurrentRow(int32_t rowId) const = 0;
  // The row one rank above the given row.
  virtual SkinSourceRow NextRowOf(int32_t rowId) const = 0;
  // The row one rank above the skin's current rank.
  virtual SkinSourceRow NextRank(const std::string& textId) const = 0;
  // Whether the row is one of the family's skins shown here (unit skins: of the source's unit).
  virtual bool Serves(const SkinSourceRow& row) const = 0;

  // --- state ---------------------------------------------------------------------------------
  virtual bool IsSkinUnlocked(const std::string& textId) const = 0;
  virtual int32_t UnlockedRank(const std::string& textId) const = 0;
  virtual bool AnyUnlocked() const = 0;
  // The worn row's id (0: none) and its text id.
  virtual int32_t WornRowId() const = 0;
  virtual std::optional<std::string> WornTextId() const = 0;
  // Both want a full cost of a currency.
  virtual bool CanUnlockSkin(const std::string& textId) = 0;
  virtual bool CanRankUpSkin(const std::string& textId) = 0;
  virtual bool TryGetUnlockCost(const std::string& textId, ECurrencyType& type, int32_t& amount) const = 0;
  virtual bool TryGetRankUpCosts(const std::string& textId, ECurrencyType& type1, int32_t& amount1, ECurrencyType& type2,
                                 int32_t& amount2) const = 0;
  // Whether the row has a skill text, and that text with its value filled in.
  virtual bool HasSkillText(const SkinSourceRow& row) const = 0;
  virtual std::string EffectText(const SkinSourceRow& row) const = 0;

  // --- pictures ------------------------------------------------------------------------------
  virtual std::shared_ptr<const engine::Sprite> IconSprite(const std::string& textId) const = 0;
  virtual std::shared_ptr<const engine::Sprite> IdleSprite(const std::string& textId) const = 0;
  virtual std::shared_ptr<const engine::Sprite> SkillIconSprite(const std::string& textId) const = 0;

  // --- actions -------------------------------------------------------------------------------
  virtual engine::Task<bool> UnlockSkinAsync(int32_t rowId) = 0;
  // Wears the skin, or takes it off when it is worn.
  virtual engine::Task<bool> EquipSkinAsync(int32_t rowId) = 0;
  virtual engine::Task<bool> RankUpSkinAsync(std::string textId, ECurrencyType useCostType) = 0;

  // --- skills --------------------------------------------------------------------------------
  virtual std::vector<SkinSkillPlacement> EquippedSkills() const = 0;
  virtual engine::Task<bool> EquipSkillAsync(int32_t rowId, int32_t slotIndex) = 0;
  virtual engine::Task<bool> UnequipSkillAsync(int32_t slotIndex, int32_t subIndex) = 0;

  // Subscribes the given handlers; the subscriptions go into `into`.
  virtual void Subscribe(const SkinSourceHandlers& handlers, std::vector<engine::EventSubscription>& into) = 0;
};

}  // namespace game
