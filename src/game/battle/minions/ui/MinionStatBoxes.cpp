/*
 * Fills the boxes and the popup that present stats and costs as rows of text. A stat box is
 * rebuilt from scratch on each fill: the old rows are destroyed, the header is set, one row is
 * instantiated per entry and the layout is forced, in that order. The cost box instead switches
 * between its cost rows and its max text by toggling objects that already exist. The popup hides
 * and reuses pooled rows, and takes its list and title from the parameters it is opened with.
 */
#include "game/battle/minions/ui/MinionStatBoxes.h"

#include "game/battle/minions/ui/MinionUpgradeWidgets.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/meta/chips/ui/ChipEffectDescSlot.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/ui/core/ReusedItems.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/items/CostUIComponent.h"

namespace game {

namespace {

// An empty name adds no leading space: ("ATK", "+5") gives "ATK +5", while ("", "+5") stays "+5".
std::string Prefixed(const std::string& name, const std::string& text) { return name.empty() ? text : name + " " + text; }

}  // namespace

// ---------------------------------------------------------------- MinionStatBox

std::string MinionStatBox::Header() const {
  engine::Text* text = headerText.Get();
  return text != nullptr ? text->text() : "";
}

// boxes and _rows describe the same rows and are emptied together, so an index means the same row
// in both. A ref whose row is already gone is skipped.
void MinionStatBox::ClearUpgradeTexts() {
  for (const auto& ref : boxes)
    if (MinionUpgradeText* row = ref.Get()) engine::Object::Destroy(row->gameObject());
  boxes.clear();
  _rows.clear();
}

void MinionStatBox::Clear(const std::string& header) {
  ClearUpgradeTexts();
  if (engine::Text* text = headerText.Get()) text->SetText(TextUtility::ColorText(header, HEADER_COLOR));
}

// Appends one row from a template, under the box's own transform when no container is set. A
// missing template or a failed instantiation returns before either list grows, which keeps boxes
// and _rows the same length.
void MinionStatBox::AddRow(const std::shared_ptr<const engine::GameObjectTemplate>& prefab, const std::string& current,
                           const std::string& next) {
  if (!prefab) return;
  engine::Transform* parent = textContainer.Get();
  if (parent == nullptr) parent = transform();
  auto* row = engine::Object::Instantiate<MinionUpgradeText>(*prefab, parent);
  if (row == nullptr) return;
  // The box colours the next text itself, so the row shows both as given.
  row->Initialize(current, next, false);
  boxes.emplace_back(row);
  _rows.emplace_back(current, next);
}

// Works from the inside out, rows first, then their container, then the box, because an outer size
// can depend on the sizes inside it.
void MinionStatBox::RebuildLayout() {
  for (const auto& ref : boxes)
    if (MinionUpgradeText* row = ref.Get())
      if (auto* rect = row->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  if (engine::RectTransform* container = textContainer.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
  if (auto* own = gameObject()->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
}

void MinionStatBox::Initialize(const std::string& header, const StatMap& stats, bool colorizeNext, bool isMax) {
  Clear(header);
  // Rows come out in the map's key order, not in the order the caller added them.
  for (const auto& [name, values] : stats) {
    // The max text stands without the stat name: ("ATK", {"+5", "MAX"}) gives "ATK +5" and "MAX"
    // with isMax, but "ATK +5" and "ATK MAX" without it.
    const std::string next = isMax ? values.second : Prefixed(name, values.second);
    AddRow(minionUpgradeTextPrefab, Prefixed(name, values.first), colorizeNext ? TextUtility::ColorText(next, NEXT_COLOR) : next);
  }
  RebuildLayout();
}

// Uses the stat name as the current text and the second value as the coloured next text; the first
// value of the pair is not shown.
void MinionStatBox::InitializeUnlockState(const std::string& header, const StatMap& stats) {
  Clear(header);
  for (const auto& [name, values] : stats)
    AddRow(minionUnlockPreviewTextPrefab, name, TextUtility::ColorText(values.second, NEXT_COLOR));
  RebuildLayout();
}

void MinionStatBox::InitializeUnlockPreviews(const std::string& header, const std::vector<std::string>& descs) {
  Clear(header);
  // The description travels as the next text beside an empty current text, so Rows() holds it in
  // the second member.
  for (const std::string& desc : descs) AddRow(minionUnlockPreviewTextPrefab, "", desc);
  RebuildLayout();
}

// ---------------------------------------------------------------- MinionCostBox

void MinionCostBox::Initialize(CurrencyPtr cost1, int32_t amount1, int32_t owned1, CurrencyPtr cost2, int32_t amount2,
                               int32_t owned2) {
  _isMax = false;
  if (engine::GameObject* go = maxTextBox.Get()) go->SetActive(false);
  if (CostUIComponent* row = cost1Component.Get()) {
    row->gameObject()->SetActive(true);
    row->InitializeCost(cost1.get(), amount1, owned1, true);
  }
  // The second row is hidden when there is no second currency, so a single cost takes up one row.
  if (CostUIComponent* row = cost2Component.Get()) {
    row->gameObject()->SetActive(cost2 != nullptr);
    if (cost2) row->InitializeCost(cost2.get(), amount2, owned2, true);
  }
}

void MinionCostBox::InitializeMax() {
  _isMax = true;
  for (const auto* ref : {&cost1Component, &cost2Component})
    if (CostUIComponent* row = ref->Get()) row->gameObject()->SetActive(false);
  if (engine::GameObject* go = maxTextBox.Get()) go->SetActive(true);
}

// ---------------------------------------------------------------- AllStatPopup

void AllStatPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  SetupButtons();
}

void AllStatPopup::SetupButtons() {
  for (const engine::Ref<engine::Button>* ref : {&_backgroundButton, &_closeButton}) {
    if (engine::Button* button = ref->Get()) {
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, &AllStatPopup::ClosePopup);
    }
  }
}

void AllStatPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Without a row list the popup stays as it was.
  const auto* lines = param.empty() ? nullptr : std::any_cast<Lines>(&param[0]);
  if (lines == nullptr) return;
  std::string title = DEFAULT_TITLE;
  // The pointer form of any_cast yields null on another type, so the title has to arrive as a
  // std::string; a literal stored as const char* leaves the default title.
  if (param.size() > 1)
    if (const auto* text = std::any_cast<std::string>(&param[1])) title = *text;
  Initialize(*lines, title);
}

// Hides the pooled rows before taking them again, so a shorter list leaves no old lines visible.
// An empty title keeps the text already there.
void AllStatPopup::Initialize(const Lines& stats, const std::string& title) {
  ClearStats();
  if (engine::Text* text = _titleText.Get(); text != nullptr && !title.empty()) text->SetText(title);
  for (const auto& [description, value] : stats)
    if (ChipEffectDescSlot* row = GetOrCreateStatItem()) row->Init(description, value);
}

ChipEffectDescSlot* AllStatPopup::GetOrCreateStatItem() {
  return GetOrCreateReused(_statItemPool, _statItemPrefab, _contentRoot.Get());
}

void AllStatPopup::ClearStats() { HideReused(_statItemPool); }

// Reads the texts back from the row objects, not from the list passed in, and gives an empty
// string for a missing text.
AllStatPopup::Lines AllStatPopup::Shown() const {
  Lines lines;
  for (const auto& ref : _statItemPool) {
    const ChipEffectDescSlot* row = ref.Get();
    if (row == nullptr || !row->gameObject()->activeSelf()) continue;
    const engine::Text* description = row->descText.Get();
    const engine::Text* value = row->gachaProbabilityText.Get();
    lines.emplace_back(description != nullptr ? description->text() : std::string(),
                       value != nullptr ? value->text() : std::string());
  }
  return lines;
}

void AllStatPopup::Closed(const UIParams& param) {
  ClearStats();
  UIBase::Closed(param);
}

void AllStatPopup::ClosePopup() {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void AllStatPopup::OnDestroy() {
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.RemoveAll(this);
  if (engine::Button* button = _closeButton.Get()) button->onClick.RemoveAll(this);
  UIBase::OnDestroy();
}

}  // namespace game
