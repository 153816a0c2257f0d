#pragma once
// One equipment slot of another player's ranking profile: rebuilds a read-only item and the chips
// socketed in its type from the snapshot's payload records (the player's own inventory is never
// touched) and shows tier, attack, icon, rarity frame and one marker per chip slot. A tap on a
// filled slot opens the ranking equipment detail popup with the item, its chips and its level.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventSystem.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/equipment/Equipment.h"
#include "game/social/rankings/RankingSnapshotPayloads.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ChipSlotIndicator;

class RankingEquipmentSlot : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Image> _equipmentIcon;
  engine::Ref<engine::Image> _rarityBackground;
  engine::Ref<engine::Text> _tierText;
  engine::Ref<engine::Text> _enhancementLevelText;
  std::vector<engine::Ref<ChipSlotIndicator>> _chipSlotIndicators;
  std::shared_ptr<const engine::Sprite> _emptySlotSprite;
  engine::Color _emptySlotColor{0.5f, 0.5f, 0.5f, 1.0f};

  void Initialize(EquipmentType type);
  void SetEquipmentData(const RankingEquippedEquipmentPayload* equipment, int32_t enhancementLevel,
                        const std::vector<RankingEquippedChipPayload>* chips);
  const std::shared_ptr<Equipment>& GetEquipment() const { return _equipment; }
  const std::map<int32_t, std::shared_ptr<Chip>>& EquippedChips() const { return _equippedChips; }
  int32_t EnhancementLevel() const { return _enhancementLevel; }
  void OnPointerClick(engine::PointerEventData& eventData) override;

  static std::shared_ptr<Equipment> BuildEquipment(const RankingEquipmentPayload& payload);
  static std::shared_ptr<Chip> BuildChip(const RankingEquippedChipPayload& entry, const RankingChipPayload& payload);

 private:
  void ShowEmpty();
  void DrawEquipment();
  void DrawChipMarkers();

  EquipmentType _equipmentType = EquipmentType::Shield;
  std::shared_ptr<Equipment> _equipment;
  int32_t _enhancementLevel = 0;
  std::map<int32_t, std::shared_ptr<Chip>> _equippedChips;
};

}  // namespace game
