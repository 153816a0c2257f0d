#pragma once
// The Vordan skins as the skin screens see them: every Vordan skin, one worn at most (none in the
// Ark mode, where the skill slots also read empty), three slots of one skill each.

#include "game/core/resources/ResourceUtility.h"
#include "game/meta/skins/ui/ManagedSkinSource.h"
#include "game/meta/vordan/VordanSkinManager.h"

namespace game {

class VordanSkinSource final : public ManagedSkinSource<VordanSkinSource, VordanSkinManager, VordanSkinDataSO> {
 public:
  static SkinSourceRow View(const VordanSkinRow& row);
  static constexpr auto ICON = &ResourceUtility::GetVordanSkinIcon;
  static constexpr auto IDLE = &ResourceUtility::GetVordanSkinIdle;
  static constexpr auto SKILL_ICON = &ResourceUtility::GetVordanSkinSkillIcon;

  std::vector<SkinSourceRow> PickedRows() const override;
  bool Serves(const SkinSourceRow& row) const override { return static_cast<bool>(row); }
  int32_t WornRowId() const override;
  std::optional<std::string> WornTextId() const override;
  bool HasSkillText(const SkinSourceRow& row) const override;
  std::string EffectText(const SkinSourceRow& row) const override;
  // A slot holds one skill: the place in it is not asked.
  engine::Task<bool> UnequipSkillAsync(int32_t slotIndex, int32_t subIndex) override;
  void Subscribe(const SkinSourceHandlers& handlers, std::vector<engine::EventSubscription>& into) override;
};

}  // namespace game
