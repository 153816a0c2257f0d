#pragma once
// The shared reward-probability popup (Popup layer): for one event's roulette or draw, every
// reward with its chance out of the weights of the event's table, in titled sections. Which event
// is chosen by the first argument (ResolveSource); showing the popup again while it is open with
// another argument rebuilds the list. A row is used when its weight is above 0; a section without
// a used row is left out (title included); a section title row appears only when its template
// exists. Without the currency manager an opening keeps whatever rows were there.
//
// Listed here: the golden-zergling board, the curtain-call roulettes, the lucky roll, minion and
// capsule (one section each, titled by its own key with its fallback), the burger pyramid's floors
// and the garanbee's start level.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/LuckySpin.h"
#include "game/ui/core/UIBase.h"

namespace game {

class SimpleStatItem;
struct GoldenZerglingSO;

class EventRewardProbabilityPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Transform> _probabilityContentParent;
  std::string _probabilityItemPrefab;  // a SimpleStatItem row template's path
  std::string _titleItemPrefab;        // a SimpleTitleItem row template's path; may be empty

  // One line of a section: its name and weight.
  struct ProbabilityLine {
    std::string name;
    int32_t weight = 0;
  };

  // Nothing or an empty first argument: Zergling; a source; the event kind CurtainCall: the
  // curtain-call roulettes; anything else: Zergling.
  static EventRewardProbabilitySource ResolveSource(const UIParams& param);
  // "0%" for a total of 0 or less; else weight / total × 100 in single precision, "<0.01%" below
  // 0.01, otherwise "{0:F2}%".
  static std::string FormatProbability(int64_t weight, int64_t total);

  void InitializeProbabilityList(EventRewardProbabilitySource source);
  void ClearProbabilityItems();
  void ClosePanel();
  const std::vector<engine::Ref<SimpleStatItem>>& Items() const { return _probabilityItems; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void SetupButtons();
  void BuildCurtainCallSections();
  // The golden-zergling board: its normal rows, then its rare rows, each rarest first.
  void BuildZerglingSections();
  // One section of a lucky event's slot table, rarest first.
  void BuildLuckySection(EventRewardProbabilitySource source);
  // One section per pyramid floor (1 to 5), titled "BurgerPyramid_floor" with the floor's number.
  void BuildBurgerPyramidSections();
  // The garanbee board of the season's start level, rarest first, out of the group's full total.
  void BuildGaranbeeSection();
  // A title row (when its template exists) and one row per line, the chances out of `fullTotal`
  // (the lines' own total when 0); nothing for no lines.
  void AddSection(const std::string& title, const std::vector<ProbabilityLine>& lines, int64_t fullTotal = 0);
  // "{0} x{1}" with the currency's localised name (empty without its currency row) and the amount.
  static std::string AmountLabel(int32_t currencyType, int32_t amount);
  // The key's localised text, or `fallback` when it has none (empty or the key itself).
  static std::string LocalizedOr(const std::string& key, const std::string& fallback);
  // A lucky slot's name by its reward: the amount label, empty (the row left out) for no reward
  // type or a type without a currency row.
  static std::string RewardLabel(const LuckySlot& row);
  // A skin-box slot's name: its box name, with " x<amount>" from two boxes up.
  static std::string SkinBoxLabel(const LuckySlot& row);

  std::vector<engine::Ref<SimpleStatItem>> _probabilityItems;
  // The golden-zergling board's reward rows, taken from its manager at each zergling build.
  std::vector<std::shared_ptr<const GoldenZerglingSO>> _normalRewardList;
  std::vector<std::shared_ptr<const GoldenZerglingSO>> _rareRewardList;
};

}  // namespace game
