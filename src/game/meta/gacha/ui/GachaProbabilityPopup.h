#pragma once
// The rarity odds of a chip gacha: one row per rarity of the gacha's configuration row with a
// weight, its share of the row's total weight as "{0:F2}%" in the rarity's colour. A row's detail
// button opens the list of that rarity's chip effects (ChipGachaDetailPopup). Opened with
// [EGachaType] (ShowProbabilityPopup); rows are rebuilt at each opening and destroyed at closing.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/gacha/EGachaType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

struct GachaConfigData;

// One rarity row: name, chance and the detail button.
class GachaProbabilityItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _probabilityText;
  engine::Ref<engine::Button> _detailButton;

  // Four-corner colours of both texts (top left, top right, bottom left, bottom right).
  std::array<engine::Color, 4> _colorGradient{engine::Color::White(), engine::Color::White(), engine::Color::White(),
                                              engine::Color::White()};

  void Setup(const std::string& name, float probability, EChipRarityType rarity);
  static engine::Color GetRarityColor(EChipRarityType rarity);
  static std::array<engine::Color, 4> GetRarityGradient(EChipRarityType rarity);

 protected:
  void OnDestroy() override;
};

class GachaProbabilityPopup : public UIBase {
 public:
  struct ProbabilityData {
    EChipRarityType rarityType = EChipRarityType::Common;
    std::string displayName;
    float probability = 0.0f;  // a percentage
  };

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _guideText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::RectTransform> _probabilityContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _probabilityItemPrefab;

  static void ShowProbabilityPopup(EGachaType type);
  static void HideProbabilityPopup();

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnCloseButtonClicked();

  static std::vector<ProbabilityData> CalculateProbabilities(const GachaConfigData& row);
  static std::string GetRarityDisplayName(EChipRarityType rarity);
  const std::vector<engine::Ref<engine::GameObject>>& ProbabilityItems() const { return _probabilityItems; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void DisplayProbabilities(const std::vector<ProbabilityData>& rows);
  void SetupProbabilityItem(engine::GameObject* item, const ProbabilityData* data);
  void ClearItems();

  EGachaType _currentGachaType = EGachaType::Rare;
  std::vector<engine::Ref<engine::GameObject>> _probabilityItems;
};

}  // namespace game
