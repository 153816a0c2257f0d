/*
 * Turns one gacha configuration row into a list of rarity odds on screen. The gacha type passed at
 * opening is stored by Opened, which calls Refresh; Refresh clears the old rows, fills the title
 * and guide texts, and sends the config row through CalculateProbabilities to
 * DisplayProbabilities, which creates one object per result and lets its GachaProbabilityItemUI
 * fill itself. _probabilityItems keeps hold of the created rows, so that both Refresh and Closed
 * can destroy them. Managers are looked up quietly at each use, and the step that needs a missing
 * one is skipped.
 */
#include "game/meta/gacha/ui/GachaProbabilityPopup.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/meta/chips/ui/ChipGachaDetailPopup.h"
#include "game/meta/gacha/GachaManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

// ---------------------------------------------------------------- one row

engine::Color GachaProbabilityItemUI::GetRarityColor(EChipRarityType rarity) {
  switch (rarity) {
    case EChipRarityType::Common: return {1.0f, 1.0f, 1.0f, 1.0f};
    case EChipRarityType::Uncommon: return {0.0f, 1.0f, 0.0f, 1.0f};
    case EChipRarityType::Rare: return {0.0f, 1.0f, 1.0f, 1.0f};
    case EChipRarityType::Epic: return {1.0f, 0.0f, 1.0f, 1.0f};
    case EChipRarityType::Legendary: return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    case EChipRarityType::Mythic: return {1.0f, 0.6f, 0.6f, 1.0f};
    // Transcend lands here along with unknown values. Its look comes from GetRarityGradient
    // instead, and Setup does not apply this white to it.
    default: return engine::Color::White();
  }
}

std::array<engine::Color, 4> GachaProbabilityItemUI::GetRarityGradient(EChipRarityType rarity) {
  if (rarity == EChipRarityType::Transcend)
    return {engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f},
            engine::Color{0.0f, 1.0f, 1.0f, 1.0f}, engine::Color{1.0f, 0.0f, 1.0f, 1.0f}};
  // Four equal corners give a flat colour, so Setup can write a gradient for every rarity and
  // thereby also replace a Transcend gradient left by an earlier Setup of the same row.
  const engine::Color c = GetRarityColor(rarity);
  return {c, c, c, c};
}

void GachaProbabilityItemUI::Setup(const std::string& name, float probability, EChipRarityType rarity) {
  engine::Text* nameText = _nameText.Get();
  engine::Text* chance = _probabilityText.Get();
  if (nameText != nullptr) nameText->SetText(name);
  // The value is already a percentage and is not scaled here: 12.5 shows as "12.50%".
  if (chance != nullptr) chance->SetText(engine::Format("{0:F2}%", probability));
  // Transcend keeps the texts' own colour under its four-corner gradient.
  if (rarity != EChipRarityType::Transcend) {
    const engine::Color colour = GetRarityColor(rarity);
    if (nameText != nullptr) nameText->SetColor(colour);
    if (chance != nullptr) chance->SetColor(colour);
  }
  _colorGradient = GetRarityGradient(rarity);
  const engine::Text::VertexGradient gradient{_colorGradient[0], _colorGradient[1], _colorGradient[2],
                                              _colorGradient[3]};
  if (nameText != nullptr) nameText->SetVertexGradient(gradient);
  if (chance != nullptr) chance->SetVertexGradient(gradient);
  if (engine::Button* detail = _detailButton.Get()) {
    // Setup may run more than once on a row. Without this removal the handlers would pile up and
    // one click would open the detail popup several times, also for earlier rarities.
    detail->onClick.RemoveAll(this);
    // The rarity is fixed when the row is set up, while the name is read from the label at the
    // click. The popup's parameters are positional: rarity first, then a std::string, which is
    // empty when there is no label.
    detail->onClick.Add(this, [this, rarity] {
      UIManager* ui = FindManagerQuietly<UIManager>();
      if (ui == nullptr) return;
      const engine::Text* label = _nameText.Get();
      ui->Show<ChipGachaDetailPopup>({rarity, label != nullptr ? label->text() : std::string()});
    });
  }
}

void GachaProbabilityItemUI::OnDestroy() {
  // The handler captures this row, so it has to go before the row does.
  if (engine::Button* detail = _detailButton.Get()) detail->onClick.RemoveAll(this);
}

// ---------------------------------------------------------------- the popup

void GachaProbabilityPopup::ShowProbabilityPopup(EGachaType type) {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GachaProbabilityPopup>({type});
}

void GachaProbabilityPopup::HideProbabilityPopup() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GachaProbabilityPopup>();
}

void GachaProbabilityPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, &GachaProbabilityPopup::OnCloseButtonClicked);
  if (engine::Button* b = _backgroundCloseButton.Get()) b->onClick.Add(this, &GachaProbabilityPopup::OnCloseButtonClicked);
}

void GachaProbabilityPopup::OnDestroy() {
  for (engine::Button* b : {_closeButton.Get(), _backgroundCloseButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void GachaProbabilityPopup::OnCloseButtonClicked() {
  AudioUtils::PlayButtonClick();
  HideProbabilityPopup();
}

void GachaProbabilityPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The pointer form of any_cast yields null on another type, so a missing or mismatched parameter
  // keeps the type of the previous opening (Rare at first).
  if (!param.empty())
    if (const auto* type = std::any_cast<EGachaType>(&param[0])) _currentGachaType = *type;
  Refresh();
}

void GachaProbabilityPopup::Closed(const UIParams& param) {
  ClearItems();
  UIBase::Closed(param);
}

// The refs give null for rows already destroyed elsewhere, so those are passed over. The list is
// emptied afterwards, which makes a second call harmless.
void GachaProbabilityPopup::ClearItems() {
  for (const auto& ref : _probabilityItems)
    if (engine::GameObject* go = ref.Get()) engine::Object::DestroyImmediate(go);
  _probabilityItems.clear();
}

// Without a GachaManager it returns before touching anything. Otherwise the old rows go first, so
// a gacha with no usable config row ends with an empty list under the right title.
void GachaProbabilityPopup::Refresh() {
  GachaManager* gacha = FindManagerQuietly<GachaManager>();
  if (gacha == nullptr) return;
  ClearItems();
  if (engine::Text* title = _titleText.Get())
    title->SetText(LocalizationManager::GetLocalizedText(_currentGachaType == EGachaType::Rare ? "gacha_name_1" : "gacha_name_2"));
  // The guaranteed rarity's name is itself a localization key: it is translated first, then
  // inserted into the translated guide sentence.
  if (engine::Text* guide = _guideText.Get())
    guide->SetText(LocalizationManager::GetLocalizedTextFormat(
        "gacha_pity_rate_guide", {LocalizationManager::GetLocalizedText(gacha->GetGuaranteedRarityName(_currentGachaType))}));
  const auto row = gacha->GachaConfigs().find(_currentGachaType);
  if (row != gacha->GachaConfigs().end() && row->second != nullptr) DisplayProbabilities(CalculateProbabilities(*row->second));
}

// The array order must match the numeric values of EChipRarityType, because the index is cast
// straight to a rarity. With weights 60, 30, 10 and four zeros the sum is 100, giving three rows
// of 60, 30 and 10 percent. An all-zero row gives an empty list instead of a division by zero.
std::vector<GachaProbabilityPopup::ProbabilityData> GachaProbabilityPopup::CalculateProbabilities(const GachaConfigData& row) {
  const int32_t weights[] = {row.commonWeight, row.uncommonWeight, row.rareWeight, row.epicWeight,
                             row.legendaryWeight, row.mythicWeight, row.specialWeight};
  // Summed in 64 bits, since seven int32 weights can exceed the 32-bit range.
  int64_t sum = 0;
  for (int32_t w : weights) sum += w;
  std::vector<ProbabilityData> rows;
  if (sum == 0) return rows;
  for (int32_t i = 0; i < 7; ++i) {
    if (weights[i] < 1) continue;
    const auto rarity = static_cast<EChipRarityType>(i);
    const float share = static_cast<float>(weights[i]) / static_cast<float>(sum);
    rows.push_back({rarity, GetRarityDisplayName(rarity), share * 100.0f});
  }
  return rows;
}

std::string GachaProbabilityPopup::GetRarityDisplayName(EChipRarityType rarity) {
  switch (rarity) {
    case EChipRarityType::Common: return LocalizationManager::GetLocalizedText("randomchip_common_name");
    case EChipRarityType::Uncommon: return LocalizationManager::GetLocalizedText("randomchip_uncommon_name");
    case EChipRarityType::Rare: return LocalizationManager::GetLocalizedText("randomchip_rare_name");
    case EChipRarityType::Epic: return LocalizationManager::GetLocalizedText("randomchip_epic_name");
    case EChipRarityType::Legendary: return LocalizationManager::GetLocalizedText("randomchip_legendary_name");
    case EChipRarityType::Mythic: return LocalizationManager::GetLocalizedText("randomchip_mythic_name");
    case EChipRarityType::Transcend: return LocalizationManager::GetLocalizedText("randomchip_transcend_name");
  }
  // Reached only by a value outside the cases above; the enum's own name then stands in for a
  // translation.
  return engine::EnumToString(rarity);
}

void GachaProbabilityPopup::DisplayProbabilities(const std::vector<ProbabilityData>& rows) {
  engine::RectTransform* container = _probabilityContainer.Get();
  if (container == nullptr || !_probabilityItemPrefab || rows.empty()) return;
  try {
    for (const ProbabilityData& data : rows) {
      engine::GameObject* item = engine::Object::Instantiate(*_probabilityItemPrefab, container);
      if (item == nullptr) {
        RLog::LogError("[GachaProbabilityPopup] 확률 아이템 생성에 실패했습니다.");
        continue;
      }
      // Recorded before it is filled, so a row whose setup fails is still destroyed by ClearItems.
      _probabilityItems.emplace_back(item);
      // Setup errors are caught inside this call, so one bad row does not stop the rest. An
      // exception from creating a row does end the loop, and the rows made so far stay listed.
      SetupProbabilityItem(item, &data);
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[GachaProbabilityPopup] 확률 표시 중 오류: ") + e.what());
  }
}

void GachaProbabilityPopup::SetupProbabilityItem(engine::GameObject* item, const ProbabilityData* data) {
  if (item == nullptr) {
    RLog::LogError("[GachaProbabilityPopup] 아이템 게임오브젝트가 null입니다.");
    return;
  }
  if (data == nullptr) {
    RLog::LogError("[GachaProbabilityPopup] 확률 데이터가 null입니다.");
    return;
  }
  try {
    // A prefab without the row component leaves its row unfilled and logs nothing.
    if (auto* row = item->GetComponent<GachaProbabilityItemUI>()) row->Setup(data->displayName, data->probability, data->rarityType);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[GachaProbabilityPopup] 확률 아이템 UI 설정 중 오류: ") + e.what());
  }
}

}  // namespace game
