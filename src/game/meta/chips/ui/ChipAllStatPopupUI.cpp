/*
 * Turns the chips currently socketed into a sorted list of effect texts and shows them as popup
 * rows. OnCreate does the work once: BuildRowTexts groups and formats the chips, the result is
 * kept for RowTexts, and one row object is made per text. EffectPriority supplies the sort key for
 * both groups of rows. Nothing refreshes the rows afterwards, so the popup is marked for
 * destruction on hide.
 */
#include "game/meta/chips/ui/ChipAllStatPopupUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipEffectDescSlot.h"
#include "game/ui/core/UIManager.h"

namespace game {

// The position in this list is the sort rank, so moving an entry reorders the displayed rows.
const std::vector<EChipEffectType>& ChipAllStatPopupUI::HighPriorityEffectOrder() {
  using E = EChipEffectType;
  static const std::vector<EChipEffectType> order{
      E::AttackPowerFlat,          E::AttackPowerPercent,       E::AttackPowerPerPlayerLevel,   E::CriticalRatePercent,
      E::CriticalDamagePercent,    E::CriticalMaxHealthDamage,  E::ProcCriticalDamage,          E::FullHealthCriticalDamage,
      E::AllDamagePercent,         E::AllDamagePercentWithCardBonus, E::AllDamageRandomRange,   E::HumanRaceDamagePercent,
      E::AlienRaceDamagePercent,   E::AncientRaceDamagePercent, E::MachineRaceDamagePercent,    E::NatureRaceDamagePercent};
  return order;
}

int32_t ChipAllStatPopupUI::EffectPriority(EChipEffectType type) {
  const auto& order = HighPriorityEffectOrder();
  auto found = std::find(order.begin(), order.end(), type);
  if (found != order.end()) return static_cast<int32_t>(found - order.begin());
  // The offset of 1000 places unlisted effects behind the listed ones, ordered by enum value:
  // CriticalDamagePercent, fifth in the list, ranks 4, while an unlisted effect with value 7 ranks
  // 1007.
  return static_cast<int32_t>(type) + 1000;
}

std::vector<std::string> ChipAllStatPopupUI::BuildRowTexts(const ChipManager& chips, const ChipEffectManager* effects) {
  std::vector<ChipEffectAggregate> summed;
  std::vector<const Chip*> singles;
  const auto equipped = chips.EquippedChips();
  for (const auto& [type, slots] : equipped)
    for (const auto& [index, chip] : slots) {
      if (!chip) continue;
      // A chip is merged only if both its main and its sub value may be added up; with no effect
      // manager, every chip is merged. Two merged chips of one effect with values 5 and 7 give one
      // row of 12.
      const bool sum = effects == nullptr || (effects->ShouldSumValue(chip->effectType) && effects->ShouldSumSubValue(chip->effectType));
      if (!sum) {
        singles.push_back(chip.get());
        continue;
      }
      const auto effectType = chip->effectType;  // a lambda may not capture a structured binding in every compiler
      auto entry = std::find_if(summed.begin(), summed.end(),
                                [effectType](const ChipEffectAggregate& e) { return e.effectType == effectType; });
      if (entry == summed.end()) {
        // The first chip met for an effect supplies the description used for the whole sum.
        summed.push_back({chip->effectType, chip->description, 0.0f, 0.0f});
        // push_back may move the storage, so the iterator has to be taken again.
        entry = summed.end() - 1;
      }
      entry->totalEffectValue += chip->effectValue;
      entry->totalSubEffectValue += chip->subEffectValue;
    }
  std::stable_sort(summed.begin(), summed.end(), [](const ChipEffectAggregate& a, const ChipEffectAggregate& b) {
    return EffectPriority(a.effectType) < EffectPriority(b.effectType);
  });
  // Several single chips can share an effect; the stable sort keeps those in the order their slots
  // were visited.
  std::stable_sort(singles.begin(), singles.end(),
                   [](const Chip* a, const Chip* b) { return EffectPriority(a->effectType) < EffectPriority(b->effectType); });
  std::vector<std::string> rows;
  for (const auto& entry : summed)
    rows.push_back(TextUtility::GetFormattedEffectText(entry.descriptionKey, entry.effectType, entry.totalEffectValue,
                                                       entry.totalSubEffectValue));
  for (const Chip* chip : singles)
    rows.push_back(TextUtility::GetFormattedEffectText(chip->description, chip->effectType, chip->effectValue, chip->subEffectValue));
  return rows;
}

void ChipAllStatPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, &ChipAllStatPopupUI::Close);
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, &ChipAllStatPopupUI::Close);
  auto* chips = FindManagerQuietly<ChipManager>();
  if (chips == nullptr) return;
  // Stored before the parent and prefab are checked, so RowTexts is filled even when no rows can
  // be shown.
  _rowTexts = BuildRowTexts(*chips, FindManagerQuietly<ChipEffectManager>());
  engine::Transform* parent = _statContentParent.Get();
  if (parent == nullptr || !_statItemPrefab) return;
  for (const std::string& text : _rowTexts)
    if (auto* row = engine::Object::Instantiate<ChipEffectDescSlot>(*_statItemPrefab, parent)) row->InitOnlyDesc(text);
}

void ChipAllStatPopupUI::OnDestroy() {
  for (engine::Button* b : {_backgroundButton.Get(), _closeButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void ChipAllStatPopupUI::Close() {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
