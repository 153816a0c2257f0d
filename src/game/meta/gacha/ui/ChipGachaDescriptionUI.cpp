/*
 * Fills one section of effect lines and lets a button fold it. Init sets the title, icon and
 * button, creates one line per weighted row in the content box and then hides the box. A later tap
 * flips the box's active state first and raises OnDropDownClicked second, so a listener sees the
 * new state.
 */
#include "game/meta/gacha/ui/ChipGachaDescriptionUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/chips/ui/ChipEffectDescSlot.h"

namespace game {

namespace {
// Null for a value without a key; Init then leaves the title text as it is.
const char* SectionTitleKey(EquipmentType type) {
  switch (type) {
    case EquipmentType::Shield: return "equipment_type_shield";
    case EquipmentType::Helmet: return "equipment_type_helmet";
    case EquipmentType::Armor: return "equipment_type_armor";
    case EquipmentType::Weapon: return "equipment_type_weapon";
    case EquipmentType::EnergyCore: return "equipment_type_core";
    case EquipmentType::Boots: return "equipment_type_boots";
  }
  return nullptr;
}
}  // namespace

std::string ChipGachaDescriptionUI::ShareText(int32_t weight, int32_t totalWeight) {
  // A weight of 25 in 200 gives 0.125 and so "12.50%". A total below 1 gives "0.00%" and avoids a
  // division by zero.
  const float share = totalWeight < 1 ? 0.0f : static_cast<float>(weight) / static_cast<float>(totalWeight);
  return engine::Format("{0:F2}", share * 100.0f) + "%";
}

void ChipGachaDescriptionUI::Init(const std::vector<ChipEffectData>& rows, EquipmentType type, int32_t totalWeight, int32_t id) {
  _id = id;
  if (const char* key = SectionTitleKey(type))
    if (engine::Text* title = equipTypeText.Get()) title->SetText(LocalizationManager::GetLocalizedText(key));
  if (engine::Button* button = dropDownButton.Get()) {
    // Dropping this section's earlier listeners keeps a second Init from toggling twice on one
    // tap, which would leave the box as it was.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      OnDropDownButtonClick();
      OnDropDownClicked.Invoke();
    });
  }
  if (engine::Image* image = equipmentImage.Get()) image->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetEquipmentIconPath(type)));
  engine::RectTransform* box = contentBoxTransform.Get();
  if (box != nullptr && chipEffectDescSlotPrefab) {
    for (const ChipEffectData& row : rows) {
      if (row.weight <= 0) continue;
      auto* line = engine::Object::Instantiate<ChipEffectDescSlot>(*chipEffectDescSlotPrefab, box);
      if (line == nullptr) continue;
      // The total comes from the caller and is not summed here, so the shares shown need not add
      // up to 100% within one section.
      line->Init(TextUtility::GetFormattedEffectText(row.description, row.effectType, row.effectValue, row.subEffectValue),
                 ShareText(row.weight, totalWeight));
      _lines.emplace_back(line);
    }
  }
  if (box != nullptr) box->gameObject()->SetActive(false);
}

void ChipGachaDescriptionUI::OnDropDownButtonClick() {
  if (engine::RectTransform* box = contentBoxTransform.Get()) box->gameObject()->SetActive(!box->gameObject()->activeSelf());
}

void ChipGachaDescriptionUI::OnDestroy() {
  if (engine::Button* button = dropDownButton.Get()) button->onClick.Clear();
}

}  // namespace game
