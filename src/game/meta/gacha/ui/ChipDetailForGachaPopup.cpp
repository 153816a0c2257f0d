/*
 * Shows one drawn chip on a card and plays the card's open and close animations. Opened takes the
 * chip from its first parameter, ShowChip fills the widgets, and the panel then scales up from
 * zero. A background tap starts CloseAsync, which shrinks the panel first and asks the UIManager
 * to hide the popup only after that wait. Both animations run on unscaled time, and
 * KillPanelTweens runs before each new one so that two tweens never drive the panel's scale
 * together.
 */
#include "game/meta/gacha/ui/ChipDetailForGachaPopup.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/gacha/GachaManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {
// Stands in for the EquipmentManager's names when GetChipName finds no manager; a value outside
// the listed slots gives its enumeration name.
std::string FixedSlotName(EquipmentType type) {
  switch (type) {
    case EquipmentType::Shield: return "실드";
    case EquipmentType::Helmet: return "투구";
    case EquipmentType::Armor: return "갑옷";
    case EquipmentType::Weapon: return "무기";
    case EquipmentType::EnergyCore: return "에너지 코어";
    case EquipmentType::Boots: return "전투화";
  }
  return engine::EnumToString(type);
}

std::string CardRarityName(EChipRarityType rarity) {
  try {
    return GachaManager::GetRarityConfigDisplayName(rarity);
  } catch (const std::exception&) {
    return engine::EnumToString(rarity);  // the enumeration's name stands in
  }
}
}  // namespace

engine::Color ChipDetailForGachaPopup::GetCardColor(EChipRarityType rarity) {
  switch (rarity) {
    case EChipRarityType::Common: return {0.8f, 0.8f, 0.8f, 1.0f};
    case EChipRarityType::Uncommon: return {0.2f, 0.8f, 0.2f, 1.0f};
    case EChipRarityType::Rare: return {0.2f, 0.2f, 0.8f, 1.0f};
    case EChipRarityType::Epic: return {0.8f, 0.2f, 0.8f, 1.0f};
    case EChipRarityType::Legendary: return {1.0f, 1.0f, 0.2f, 1.0f};
    case EChipRarityType::Mythic: return {0.9f, 0.7f, 0.2f, 1.0f};
    case EChipRarityType::Transcend: return {0.9f, 0.1f, 0.1f, 1.0f};
  }
  return engine::Color::White();
}

std::string ChipDetailForGachaPopup::GetChipName(const Chip& chip) {
  // An exception from either name lookup ends in the placeholder name, so the card still opens.
  // Without a manager, a Weapon chip's name is its rarity name followed by "-무기칩".
  try {
    std::string slot;
    if (auto* equipment = FindManagerQuietly<EquipmentManager>()) slot = equipment->GetEquipmentTypeDisplayName(chip.slotType);
    else slot = FixedSlotName(chip.slotType);
    return CardRarityName(chip.rarity) + "-" + slot + "칩";
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[ChipDetailForGachaPopup] 칩 이름 설정 실패: ") + e.what());
    return "알 수 없는 칩";
  }
}

void ChipDetailForGachaPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, &ChipDetailForGachaPopup::OnBackgroundClicked);
}

void ChipDetailForGachaPopup::OnDestroy() {
  KillPanelTweens();
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.RemoveAll(this);
}

void ChipDetailForGachaPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The pointer form of any_cast gives null for another stored type instead of throwing. With no
  // parameter, another type or a null chip, the widgets keep what they showed before.
  if (!param.empty())
    if (const auto* chip = std::any_cast<std::shared_ptr<Chip>>(&param[0]); chip != nullptr && *chip) ShowChip(*chip);
  if (engine::RectTransform* panel = _popupPanel.Get()) {
    KillPanelTweens();
    // A finished opening leaves the panel at full size, so a reopened card has to be set back to
    // zero before it can grow.
    panel->SetLocalScale({0.0f, 0.0f});
    engine::Tweens::Scale(panel, 1.0f, _openAnimationDuration)->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
  }
}

void ChipDetailForGachaPopup::Closed(const UIParams& param) {
  KillPanelTweens();
  UIBase::Closed(param);
}

void ChipDetailForGachaPopup::KillPanelTweens() {
  if (engine::RectTransform* panel = _popupPanel.Get()) engine::Tweens::Kill(panel);
}

void ChipDetailForGachaPopup::ShowChip(const std::shared_ptr<Chip>& chip) {
  _displayedChip = chip;
  if (engine::Image* icon = _chipIcon.Get()) {
    try {
      // A Weapon chip of Epic rarity loads "UI/ChipIcons/Weapon_Epic".
      const std::string path = "UI/ChipIcons/" + engine::Format("{0}_{1}", engine::EnumToString(chip->slotType), engine::EnumToString(chip->rarity));
      if (auto sprite = ResourceUtility::LoadSprite(path)) {
        icon->SetSprite(sprite);
        icon->SetColor(engine::Color::White());
      } else {
        // Without a sprite the image keeps its earlier one under a grey tint; the white in the
        // other branch clears that tint at the next hit.
        icon->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
      }
    } catch (const std::exception& e) {
      RLog::LogError(std::string("[ChipDetailForGachaPopup] 칩 아이콘 설정 실패: ") + e.what());
    }
  }
  if (engine::Image* background = _chipIconBackground.Get()) background->SetColor(GetCardColor(chip->rarity));
  if (engine::Text* name = _chipNameText.Get()) name->SetText(GetChipName(*chip));
  if (engine::Text* effect = _chipEffectText.Get()) {
    const std::string text = chip->GetFormattedEffectText();
    effect->SetText(text.empty() ? std::string("효과 정보 없음") : text);
  }
}

void ChipDetailForGachaPopup::OnBackgroundClicked() { CloseAsync().Forget(); }

engine::Task<> ChipDetailForGachaPopup::CloseAsync() {
  if (engine::RectTransform* panel = _popupPanel.Get()) {
    KillPanelTweens();
    engine::TweenPtr shrink = engine::Tweens::Scale(panel, 0.0f, _closeAnimationDuration);
    shrink->SetEase(engine::Ease::InBack).SetUpdate(engine::TweenTime::Unscaled);
    co_await engine::Tweens::WaitForCompletion(shrink);
  }
  // The popup can be destroyed while the shrink is awaited, so this is checked before the manager
  // is asked to hide it.
  if (IsDestroyed()) co_return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
