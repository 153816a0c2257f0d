/*
 * Builds the list of reward chances for one event each time the popup is shown. An opening, or a
 * repeat show while open, turns its first argument into a source; InitializeProbabilityList then
 * empties the list and hands over to that source's builder. Each builder keeps the rows with a
 * positive weight, sorts them by rising weight, turns them into named lines and passes these to
 * AddSection, which creates the visible rows. Managers are looked up at each build and may be
 * null, in which case the builder adds nothing.
 */
#include "game/events/hub/EventRewardProbabilityPopup.h"

#include <algorithm>
#include <any>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidRouletteService.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"
#include "game/events/garanbee/GaranbeeManager.h"
#include "game/events/garanbee/ui/GaranbeeInfoPopup.h"
#include "game/events/kit/LuckyRouletteService.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/events/zergling/EventZerglingManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/SimpleStatItem.h"
#include "game/ui/widgets/SimpleTitleItem.h"
#include "game/ui/widgets/ListRows.h"

namespace game {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so each type can
// be tried in turn. The match is on the exact type: an enum value passed as a plain integer fits
// neither test and ends at Zergling.
EventRewardProbabilitySource EventRewardProbabilityPopup::ResolveSource(const UIParams& param) {
  if (param.empty() || !param.front().has_value()) return EventRewardProbabilitySource::Zergling;
  const std::any& first = param.front();
  if (const auto* source = std::any_cast<EventRewardProbabilitySource>(&first)) return *source;
  if (const auto* kind = std::any_cast<EEventType>(&first); kind != nullptr && *kind == EEventType::CurtainCall)
    return EventRewardProbabilitySource::CurtainCallRoulette;
  return EventRewardProbabilitySource::Zergling;
}

// Both operands are cast to float before the division, since an integer division would give 0 for
// any weight below the total. Weight 1 of 8 gives "12.50%"; weight 1 of 30000 is about 0.0033 and
// gives "<0.01%", so a rare reward never reads as "0.00%".
std::string EventRewardProbabilityPopup::FormatProbability(int64_t weight, int64_t total) {
  if (total <= 0) return "0%";
  const float percent = static_cast<float>(weight) / static_cast<float>(total) * 100.0f;
  if (percent < 0.01f) return "<0.01%";
  return engine::Format("{0:F2}%", percent);
}

void EventRewardProbabilityPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  SetupButtons();
}

// Both buttons close the popup, and either may be missing. Removing this popup's own handlers
// first keeps one handler per button if the setup runs again, and leaves other owners' handlers in
// place.
void EventRewardProbabilityPopup::SetupButtons() {
  for (const auto* button : {&_backgroundButton, &_closeButton}) {
    if (!*button) continue;
    (*button)->onClick.RemoveAll(this);
    (*button)->onClick.Add(this, [this] { ClosePanel(); });
  }
}

void EventRewardProbabilityPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  InitializeProbabilityList(ResolveSource(param));
}

// Only the list is rebuilt; the base class's opening step is not run a second time for a popup
// that is already up.
void EventRewardProbabilityPopup::OnShowWhileOpen(const UIParams& param) {
  InitializeProbabilityList(ResolveSource(param));
}

// The rows go before the base class closes, so a closed popup holds no rows from its last source.
void EventRewardProbabilityPopup::Closed(const UIParams& param) {
  ClearProbabilityItems();
  UIBase::Closed(param);
}

// The click handlers capture this popup, so they must be taken off before it is gone; a button
// that outlived it would otherwise call into a dead object.
void EventRewardProbabilityPopup::OnDestroy() {
  for (const auto* button : {&_backgroundButton, &_closeButton})
    if (*button) (*button)->onClick.RemoveAll(this);
  ClearProbabilityItems();
}

void EventRewardProbabilityPopup::ClosePanel() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<EventRewardProbabilityPopup>();
}

// ClearListRows gets both the recorded rows and the parent transform. Title rows sit under that
// parent but are not in _probabilityItems.
void EventRewardProbabilityPopup::ClearProbabilityItems() {
  ClearListRows(_probabilityItems, _probabilityContentParent.Get());
}

void EventRewardProbabilityPopup::InitializeProbabilityList(EventRewardProbabilitySource source) {
  if (FindManagerQuietly<CurrencyManager>() == nullptr) return;
  // Clearing comes before the choice of builder, so a builder that returns early, for instance
  // without its manager, leaves an empty list and not the previous event's rows.
  ClearProbabilityItems();
  switch (source) {
    case EventRewardProbabilitySource::CurtainCallRoulette: BuildCurtainCallSections(); break;
    case EventRewardProbabilitySource::LuckyRollRoulette:
    case EventRewardProbabilitySource::LuckyMinionRoulette:
    case EventRewardProbabilitySource::LuckyCapsuleRoulette: BuildLuckySection(source); break;
    case EventRewardProbabilitySource::GaranbeeRoulette: BuildGaranbeeSection(); break;
    case EventRewardProbabilitySource::BurgerPyramidRoulette: BuildBurgerPyramidSections(); break;
    // The golden-zergling board, also for a value outside the list.
    default: BuildZerglingSections(); break;
  }
}

// Unlike the other builders this one gives AddSection a total of its own, so a row dropped for an
// empty label still counts in the chances. With weights 10, 30 and 60 where the 60 has no label,
// the other two show 10.00% and 30.00%, not 25.00% and 75.00%.
void EventRewardProbabilityPopup::BuildGaranbeeSection() {
  GaranbeeManager* manager = FindManagerQuietly<GaranbeeManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (manager == nullptr || wallet == nullptr) return;
  const GaranbeeRouletteService* service = manager->RouletteService();
  const int32_t level = manager->StartLevel();
  std::vector<GaranbeeRouletteService::Row> rows;
  for (const auto& row : service->GetSlotDataForLevel(level))
    if (row != nullptr && row->weight > 0) rows.push_back(row);
  if (rows.empty()) return;
  // The sort is stable, so rows of equal weight keep the order of the table.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->weight < b->weight; });
  // The board's base chances: out of every positive weight of the group, claimed or not.
  const int64_t total = service->GetTotalWeightForLevel(level, false, nullptr);
  // This has to stop here: AddSection takes a total of 0 or less as a request to add up the lines
  // itself.
  if (total < 1) return;
  std::vector<ProbabilityLine> lines;
  for (const auto& row : rows)
    if (std::string name = GaranbeeInfoPopup::BuildSlotLabel(*row, *wallet); !name.empty())
      lines.push_back({std::move(name), row->weight});
  AddSection(LocalizationManager::GetLocalizedText("garanbee_probability_title"), lines, total);
}

// Every floor is a section with its own total, so the chances add up to about 100% per floor and
// not over the whole pyramid. Floors count from 1 and MaxFloor is included; a floor that yields no
// lines shows nothing.
void EventRewardProbabilityPopup::BuildBurgerPyramidSections() {
  BurgerPyramidManager* manager = FindManagerQuietly<BurgerPyramidManager>();
  BurgerPyramidRouletteService* service = manager != nullptr ? manager->RouletteService() : nullptr;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (service == nullptr || wallet == nullptr) return;
  for (int32_t floor = 1; floor <= BurgerPyramidManager::MaxFloor; ++floor) {
    std::vector<BurgerPyramidRouletteService::Row> rows;
    for (const auto& row : service->GetFloorItems(floor))
      if (row != nullptr && row->weight > 0) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->weight < b->weight; });
    std::vector<ProbabilityLine> lines;
    for (const auto& row : rows) {
      // A skin box is named by its box, with the raw box name when the text comes back empty, and
      // needs no currency row. Any other reward is listed only if the wallet knows its currency;
      // when it doesn't, its weight is left out of the floor's total too.
      if (row->isSkinBox) {
        const std::string text = LocalizationManager::GetLocalizedText(row->skinBoxName);
        lines.push_back({text.empty() ? row->skinBoxName : text, row->weight});
      } else if (wallet->GetCurrencyData(row->rewardType) != nullptr) {
        lines.push_back({AmountLabel(static_cast<int32_t>(row->rewardType), row->rewardAmount), row->weight});
      }
    }
    AddSection(LocalizationManager::GetLocalizedTextFormat("BurgerPyramid_floor", floor), lines);
  }
}

// The three lucky events share one slot table format, so they differ here only in manager, title
// and whether skin boxes are named. The last branch takes whatever is not the minion or the
// capsule, which from InitializeProbabilityList means the roll.
void EventRewardProbabilityPopup::BuildLuckySection(EventRewardProbabilitySource source) {
  LuckyEventManager* manager = nullptr;
  std::string title;
  // The minion board names every slot by its reward; the roll and the capsule name skin boxes.
  bool namesSkinBoxes = true;
  if (source == EventRewardProbabilitySource::LuckyMinionRoulette) {
    manager = FindManagerQuietly<LuckyMinionManager>();
    title = LocalizedOr("luckyminion_probability_title", LocalizationManager::GetLocalizedText("goldenzergling_info"));
    namesSkinBoxes = false;
  } else if (source == EventRewardProbabilitySource::LuckyCapsuleRoulette) {
    manager = FindManagerQuietly<LuckyCapsuleManager>();
    title = LocalizedOr("lc_probability_title", LocalizationManager::GetLocalizedText("goldenzergling_info"));
  } else {
    manager = FindManagerQuietly<LuckyRollManager>();
    title = LocalizedOr("goldenzergling_info", "LuckyRoll 룰렛 확률");
  }
  LuckyRouletteService* service = manager != nullptr ? manager->RouletteService() : nullptr;
  if (service == nullptr) return;
  std::vector<LuckySlot> rows;
  for (const LuckySlot& row : service->GetAllSlotData())
    if (row.weight > 0) rows.push_back(row);
  // Equal weights fall back to the slot index, which keeps the order steady however the service
  // lists its slots.
  std::stable_sort(rows.begin(), rows.end(), [](const LuckySlot& a, const LuckySlot& b) {
    return a.weight != b.weight ? a.weight < b.weight : a.slotIndex < b.slotIndex;
  });
  std::vector<ProbabilityLine> lines;
  for (const LuckySlot& row : rows) {
    const std::string name = namesSkinBoxes && row.isSkinBox ? SkinBoxLabel(row) : RewardLabel(row);
    // An empty label drops the slot and its weight from the total, because AddSection sums the
    // lines it is given. Weights 20, 30 and 50 with the 50 dropped show 40.00% and 60.00%.
    if (!name.empty()) lines.push_back({name, row.weight});
  }
  AddSection(title, lines);
}

std::string EventRewardProbabilityPopup::LocalizedOr(const std::string& key, const std::string& fallback) {
  const std::string text = LocalizationManager::GetLocalizedText(key);
  return text.empty() || text == key ? fallback : text;
}

// The currency row is checked before AmountLabel is called, since AmountLabel never returns an
// empty text: for an unknown currency and amount 5 it gives " x5", which the caller could not tell
// from a real name.
std::string EventRewardProbabilityPopup::RewardLabel(const LuckySlot& row) {
  const auto type = static_cast<int32_t>(row.rewardType);
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (type == -1 || wallet == nullptr || !wallet->GetCurrencyData(row.rewardType)) return {};
  return AmountLabel(type, row.rewardAmount);
}

std::string EventRewardProbabilityPopup::SkinBoxLabel(const LuckySlot& row) {
  // The box name is both the key and the fallback, so a box without a translation shows its raw
  // name. An amount of 1 shows the name alone, an amount of 3 adds " x3".
  const std::string name = LocalizedOr(row.skinBoxName, row.skinBoxName);
  return row.rewardAmount >= 2 ? engine::Format("{0} x{1}", name, row.rewardAmount) : name;
}

void EventRewardProbabilityPopup::BuildZerglingSections() {
  EventZerglingManager* manager = FindManagerQuietly<EventZerglingManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (manager == nullptr || wallet == nullptr) return;
  // The members hold shared pointers, so the reward rows stay alive here until the next zergling
  // build replaces them.
  _normalRewardList = manager->GetNormalRewardList();
  _rareRewardList = manager->GetRareRewardList();
  // Rarest first; a reward the wallet has no row for is left out.
  const auto linesOf = [wallet](const std::vector<EventZerglingManager::Row>& list) {
    std::vector<EventZerglingManager::Row> rows;
    for (const auto& row : list)
      if (row != nullptr && row->weight > 0 && wallet->GetCurrencyData(row->currencyType) != nullptr) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->weight < b->weight; });
    std::vector<ProbabilityLine> lines;
    for (const auto& row : rows) lines.push_back({AmountLabel(static_cast<int32_t>(row->currencyType), row->amount), row->weight});
    return lines;
  };
  // Normal and rare rewards are separate sections with separate totals: a chance in the rare list
  // is a share of the rare weights only.
  AddSection(LocalizationManager::GetLocalizedText("goldenzergling_price_lower"), linesOf(_normalRewardList));
  AddSection(LocalizationManager::GetLocalizedText("goldenzergling_price_upper"), linesOf(_rareRewardList));
}

std::string EventRewardProbabilityPopup::AmountLabel(int32_t currencyType, int32_t amount) {
  std::string name;
  if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>())
    if (auto row = wallet->GetCurrencyData(static_cast<ECurrencyType>(currencyType)))
      name = LocalizationManager::GetLocalizedText(row->currencyName);
  return engine::Format("{0} x{1}", name, amount);
}

// Callers pass lines already filtered and sorted; the order given is the order shown. The title is
// created before the rows so that it stands above them under the same parent.
void EventRewardProbabilityPopup::AddSection(const std::string& title, const std::vector<ProbabilityLine>& lines,
                                             int64_t fullTotal) {
  if (lines.empty() || !_probabilityContentParent) return;
  int64_t total = fullTotal;
  // The sum is kept in 64 bits, so many large 32-bit weights cannot overflow it. Lines weighing 5,
  // 15 and 80 total 100 and show 5.00%, 15.00% and 80.00%.
  if (total <= 0)
    for (const ProbabilityLine& line : lines) total += line.weight;
  if (!_titleItemPrefab.empty()) {
    if (const auto titleTemplate = engine::Templates::Find(_titleItemPrefab)) {
      engine::GameObject* row = engine::Object::Instantiate(*titleTemplate, _probabilityContentParent.Get());
      if (auto* item = row != nullptr ? row->GetComponent<SimpleTitleItem>() : nullptr) item->Initialize(title);
    }
  }
  if (total < 1) return;
  // Without a registered row template the section ends with at most its title.
  const auto rowTemplate = _probabilityItemPrefab.empty() ? nullptr : engine::Templates::Find(_probabilityItemPrefab);
  if (rowTemplate == nullptr) return;
  for (const ProbabilityLine& line : lines) {
    engine::GameObject* row = engine::Object::Instantiate(*rowTemplate, _probabilityContentParent.Get());
    auto* item = row != nullptr ? row->GetComponent<SimpleStatItem>() : nullptr;
    if (item == nullptr) continue;
    item->Initialize(line.name, FormatProbability(line.weight, total));
    // Only rows that carry a SimpleStatItem are recorded, so Items() can hold fewer entries than
    // there were lines.
    _probabilityItems.emplace_back(item);
  }
}

void EventRewardProbabilityPopup::BuildCurtainCallSections() {
  CurtainCallManager* manager = FindManagerQuietly<CurtainCallManager>();
  CurtainCallMiniGameService* service = manager != nullptr ? manager->MiniGameService() : nullptr;
  if (service == nullptr) return;
  const struct {
    ECurtainCallRouletteType type;
    const char* titleKey;
  } sections[] = {{ECurtainCallRouletteType::Base, "curtaincall_roulette_base"},
                  {ECurtainCallRouletteType::Bonus, "curtaincall_roulette_bonus"},
                  {ECurtainCallRouletteType::Roulette, "curtaincall_roulette_special"},
                  {ECurtainCallRouletteType::Random, "curtaincall_roulette_random"}};
  // The sections appear in the order of the table above, each with its own total. One whose
  // roulette has no positive weight is skipped by AddSection.
  for (const auto& section : sections) {
    std::vector<CurtainCallPercentageRow> rows;
    for (const CurtainCallPercentageRow& row : service->GetRouletteEntries(section.type))
      if (row != nullptr && row->weight > 0) rows.push_back(row);
    // Weight, then slot, then index: the later keys settle ties, so the order does not hang on how
    // the service returns its entries.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
      if (a->weight != b->weight) return a->weight < b->weight;
      if (a->slotIndex != b->slotIndex) return a->slotIndex < b->slotIndex;
      return a->index < b->index;
    });
    std::vector<ProbabilityLine> lines;
    for (const CurtainCallPercentageRow& row : rows) {
      std::string name;
      // The flags are tested in this order and the first one set wins, so a row marked both bonus
      // and point is named as a bonus slot. A reward type other than None is enough for the amount
      // label even when isCurrency is not set.
      if (row->isBonus)
        name = LocalizationManager::GetLocalizedText("curtaincall_roulette_bonus_slot");
      else if (row->isRoulette)
        name = LocalizationManager::GetLocalizedText("curtaincall_roulette_special_slot");
      else if (row->isRandom)
        name = LocalizationManager::GetLocalizedText("curtaincall_roulette_random_slot");
      else if (row->isPoint)
        name = LocalizationManager::GetLocalizedTextFormat("curtaincall_earn_point2", row->rewardAmount);
      else if (row->isCurrency || row->rewardType != ECurrencyType::None)
        name = AmountLabel(static_cast<int32_t>(row->rewardType), row->rewardAmount);
      lines.push_back({name, row->weight});
    }
    AddSection(LocalizationManager::GetLocalizedText(section.titleKey), lines);
  }
}

}  // namespace game
