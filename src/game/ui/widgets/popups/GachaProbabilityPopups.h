#pragma once
// The odds of a gacha draw. GachaProbabilityListPopup lists the top-level outcomes of a data
// source (opened with the source as its one parameter) and, when the source allows it, hands a
// tapped row to the source; GachaProbabilityDetailPopup lists the rows handed to it (parameters:
// title, rows). Rows show "{0:F2}%", yellow when boosted. Closing (close or background button)
// plays the click sound and hides the popup; its rows are destroyed then.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class UIManager;

struct GachaProbabilitySlotData {
  std::string label;
  float probability = 0.0f;  // a percentage: 12.5 means 12.5 %
  bool isBoosted = false;
};

class IGachaProbabilityDataSource {
 public:
  virtual ~IGachaProbabilityDataSource() = default;
  virtual bool ShouldShowDetail() const = 0;
  // The rows; none when the source has none.
  virtual const std::vector<GachaProbabilitySlotData>* GetProbabilityItems() const = 0;
  virtual std::string GetListTitle() const = 0;
  virtual void OnClickItem(int32_t index) = 0;
};

class GachaProbabilitySlot : public engine::Component {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _labelText;
  engine::Ref<engine::Text> _probabilityText;

  void Setup(const GachaProbabilitySlotData& data, std::function<void(int32_t)> onClick, int32_t index);
  void Setup(const std::string& label, float probability, std::function<void(int32_t)> onClick, int32_t index,
             bool isBoosted = false);
  // The chance text of a row: "{0:F2}%", in yellow when boosted.
  static std::string ProbabilityText(float probability, bool isBoosted);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClicked();
  std::function<void(int32_t)> _onClick;
  int32_t _index = 0;
};

// What both popups share: the frame with its two close buttons and title, the rows' container
// (the list's "SlotContent", the detail's "SimpleContent") and the rows made for the current
// opening, destroyed at closing.
class GachaProbabilityPopupBase : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::RectTransform> _content;
  std::shared_ptr<const engine::GameObjectTemplate> _slotPrefab;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  const std::vector<engine::Ref<GachaProbabilitySlot>>& Slots() const { return _slots; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // A new row in the container, or none without the template.
  GachaProbabilitySlot* AddSlot();
  virtual void HideSelf(UIManager& ui) = 0;

 private:
  void OnCloseClicked();
  void BindButtons(bool bind);
  void ClearSlots();

  engine::Ref<UIManager> _uiManager;
  std::vector<engine::Ref<GachaProbabilitySlot>> _slots;
};

class GachaProbabilityListPopup : public GachaProbabilityPopupBase {
 public:
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 protected:
  void HideSelf(UIManager& ui) override;

 private:
  void OnSlotClicked(int32_t index);
  std::shared_ptr<IGachaProbabilityDataSource> _dataSource;
};

class GachaProbabilityDetailPopup : public GachaProbabilityPopupBase {
 public:
  void Opened(const UIParams& param) override;

 protected:
  void HideSelf(UIManager& ui) override;
};

// The relic gacha's odds: one row per grade, and on a tap the detail popup with the rows of that
// grade. Both collections are built and shared by the relic gacha.
class RelicGachaProbabilityDataSource : public IGachaProbabilityDataSource {
 public:
  static constexpr const char* LOC_GACHA_TITLE = "relic_gacha_title";

  RelicGachaProbabilityDataSource(std::shared_ptr<const std::vector<GachaProbabilitySlotData>> gradeSlots,
                                  std::shared_ptr<const std::map<int32_t, std::vector<GachaProbabilitySlotData>>> detailMap)
      : _gradeSlots(std::move(gradeSlots)), _detailMap(std::move(detailMap)) {}

  bool ShouldShowDetail() const override { return true; }
  const std::vector<GachaProbabilitySlotData>* GetProbabilityItems() const override { return _gradeSlots.get(); }
  std::string GetListTitle() const override;
  void OnClickItem(int32_t index) override;

 private:
  std::shared_ptr<const std::vector<GachaProbabilitySlotData>> _gradeSlots;
  std::shared_ptr<const std::map<int32_t, std::vector<GachaProbabilitySlotData>>> _detailMap;
};

}  // namespace game
