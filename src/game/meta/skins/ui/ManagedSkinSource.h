#pragma once
// The part of a skin source that both skin managers answer alike (their calls have the same names
// and meanings): `Derived` adds what differs between the families, `View`, which turns one of the
// manager's rows into the screens' row, and its pictures `ICON`, `IDLE` and `SKILL_ICON` (each a
// function from the skin's text id to its sprite).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/ui/ISkinSource.h"

namespace game {

template <class Derived, class Manager, class RowData>
class ManagedSkinSource : public ISkinSource {
 public:
  using Row = std::shared_ptr<const RowData>;

  // The manager, looked up while it is missing; null without one.
  Manager* Find() {
    if (_manager == nullptr) _manager = FindManagerQuietly<Manager>();
    return _manager;
  }
  Manager* manager() const { return _manager; }
  // This source once its manager is found, else null.
  ISkinSource* IfFound() { return Find() != nullptr ? this : nullptr; }

  // The family's row behind a screens' row (null for a row of no family).
  static Row RowOf(const SkinSourceRow& row) { return std::static_pointer_cast<const RowData>(row.data); }
  static std::vector<SkinSourceRow> Views(const std::vector<Row>& rows) {
    std::vector<SkinSourceRow> out;
    out.reserve(rows.size());
    for (const Row& row : rows) out.push_back(Derived::View(row));
    return out;
  }

  std::vector<SkinSourceRow> UnlockedRows() const override {
    std::vector<SkinSourceRow> out;
    for (const auto& owned : _manager->GetUnlockedSkins())
      if (Row row = _manager->GetSkinData(owned.skinId)) out.push_back(Derived::View(row));
    return out;
  }
  SkinSourceRow CurrentRow(int32_t rowId) const override { return Derived::View(_manager->GetSkinData(rowId)); }
  SkinSourceRow NextRowOf(int32_t rowId) const override { return Derived::View(_manager->GetNextSkinData(rowId)); }
  SkinSourceRow NextRank(const std::string& textId) const override { return Derived::View(_manager->GetNextSkinData(textId)); }

  bool IsSkinUnlocked(const std::string& textId) const override { return _manager->IsSkinUnlocked(textId); }
  int32_t UnlockedRank(const std::string& textId) const override { return _manager->GetUnlockedSkinRank(textId); }
  bool AnyUnlocked() const override { return !_manager->GetUnlockedSkins().empty(); }
  bool CanUnlockSkin(const std::string& textId) override { return _manager->CanUnlockSkin(textId); }
  bool CanRankUpSkin(const std::string& textId) override { return _manager->CanRankUpSkin(textId); }
  bool TryGetUnlockCost(const std::string& textId, ECurrencyType& type, int32_t& amount) const override {
    return _manager->TryGetUnlockCost(textId, type, amount);
  }
  bool TryGetRankUpCosts(const std::string& textId, ECurrencyType& type1, int32_t& amount1, ECurrencyType& type2,
                         int32_t& amount2) const override {
    return _manager->TryGetRankUpCosts(textId, type1, amount1, type2, amount2);
  }

  std::shared_ptr<const engine::Sprite> IconSprite(const std::string& textId) const override { return Derived::ICON(textId); }
  std::shared_ptr<const engine::Sprite> IdleSprite(const std::string& textId) const override { return Derived::IDLE(textId); }
  std::shared_ptr<const engine::Sprite> SkillIconSprite(const std::string& textId) const override {
    return Derived::SKILL_ICON(textId);
  }

  // A family whose slots hold one skill has no place in the slot: it reads 0.
  std::vector<SkinSkillPlacement> EquippedSkills() const override {
    std::vector<SkinSkillPlacement> out;
    for (const auto& entry : _manager->GetEquippedSkills()) {
      SkinSkillPlacement placed{entry.skinId, entry.slotIndex, 0};
      if constexpr (requires { entry.subIndex; }) placed.subIndex = entry.subIndex;
      out.push_back(placed);
    }
    return out;
  }

  engine::Task<bool> UnlockSkinAsync(int32_t rowId) override { return _manager->UnlockSkinAsync(rowId); }
  engine::Task<bool> EquipSkinAsync(int32_t rowId) override { return _manager->EquipSkinAsync(rowId); }
  engine::Task<bool> RankUpSkinAsync(std::string textId, ECurrencyType useCostType) override {
    return _manager->RankUpSkinAsync(std::move(textId), useCostType);
  }
  engine::Task<bool> EquipSkillAsync(int32_t rowId, int32_t slotIndex) override {
    return _manager->EquipSkillAsync(rowId, slotIndex);
  }

 protected:
  // The handlers every family raises alike; `unequipped` is the family's own.
  void SubscribeCommon(const SkinSourceHandlers& handlers, std::vector<engine::EventSubscription>& into) {
    if (handlers.unlocked) into.push_back(_manager->OnSkinUnlocked.Subscribe(handlers.unlocked));
    if (handlers.rankUp) into.push_back(_manager->OnSkinRankUp.Subscribe(handlers.rankUp));
    if (handlers.equipped) into.push_back(_manager->OnSkinEquipped.Subscribe(handlers.equipped));
    if (handlers.skillEquipped) into.push_back(_manager->OnSkillEquipped.Subscribe(handlers.skillEquipped));
    if (handlers.skillUnequipped) into.push_back(_manager->OnSkillUnequipped.Subscribe(handlers.skillUnequipped));
  }

  Manager* _manager = nullptr;
};

}  // namespace game
