#pragma once
// The stat and cost boxes of the upgrade screens (built for the minion upgrade screen, reused by
// the relic screens), and the all-stat popup.
//  - MinionStatBox: a header (coloured "5BF940") and rows; an upgrade row shows the current text
//    and the next text (prefixed by the stat name unless it is empty), an unlock row the stat name
//    and the next text, a preview row one text. Each Initialize clears the box first.
//  - MinionCostBox: up to two cost rows (icon, owned against needed, the owned part red when
//    short; a row given no currency keeps what it showed), or the max text.
//  - AllStatPopup: opened with [list of (label, value) pairs, title]; one line per pair.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ChipEffectDescSlot;
class CostUIComponent;
class MinionUpgradeText;

class MinionStatBox : public engine::Component {
 public:
  using StatMap = std::map<std::string, std::pair<std::string, std::string>>;
  static constexpr const char* HEADER_COLOR = "5BF940";
  static constexpr const char* NEXT_COLOR = "FDE64A";

  engine::Ref<engine::Text> headerText;
  // The rows' parent; the box itself when it is missing.
  engine::Ref<engine::RectTransform> textContainer;
  // The row templates (MinionUpgradeText) of change rows and of unlock and preview rows.
  std::shared_ptr<const engine::GameObjectTemplate> minionUpgradeTextPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> minionUnlockPreviewTextPrefab;
  // The rows created, in order.
  std::vector<engine::Ref<MinionUpgradeText>> boxes;

  void Initialize(const std::string& header, const StatMap& stats, bool colorizeNext, bool isMax);
  void InitializeUnlockState(const std::string& header, const StatMap& stats);
  void InitializeUnlockPreviews(const std::string& header, const std::vector<std::string>& descs);
  // Destroys the rows (also when the box is disabled).
  void ClearUpgradeTexts();
  // The rows as shown: (current or preview text, next text).
  const std::vector<std::pair<std::string, std::string>>& Rows() const { return _rows; }
  std::string Header() const;

 protected:
  void OnDisable() override { ClearUpgradeTexts(); }

 private:
  void Clear(const std::string& header);
  void AddRow(const std::shared_ptr<const engine::GameObjectTemplate>& prefab, const std::string& current,
              const std::string& next);
  void RebuildLayout();
  std::vector<std::pair<std::string, std::string>> _rows;
};

class MinionCostBox : public engine::Component {
 public:
  engine::Ref<CostUIComponent> cost1Component, cost2Component;
  engine::Ref<engine::GameObject> maxTextBox;

  using CurrencyPtr = std::shared_ptr<const CurrencyDataSO>;
  void Initialize(CurrencyPtr cost1, int32_t amount1, int32_t owned1, CurrencyPtr cost2, int32_t amount2, int32_t owned2);
  void InitializeMax();
  bool IsMax() const { return _isMax; }

 private:
  bool _isMax = false;
};

class AllStatPopup : public UIBase {
 public:
  using Lines = std::vector<std::pair<std::string, std::string>>;
  static constexpr const char* DEFAULT_TITLE = "스탯 정보";

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  // A ChipEffectDescSlot row: description text and value text.
  std::shared_ptr<const engine::GameObjectTemplate> _statItemPrefab;
  engine::Ref<engine::RectTransform> _contentRoot;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void Initialize(const Lines& stats, const std::string& title);
  // The rows as shown (the active pooled rows, in order).
  Lines Shown() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetupButtons();
  void ClosePopup();
  void ClearStats();
  ChipEffectDescSlot* GetOrCreateStatItem();
  std::vector<engine::Ref<ChipEffectDescSlot>> _statItemPool;
};

}  // namespace game
