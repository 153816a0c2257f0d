/*
 * Turns one ranking response into three podium places, a scrolling list of rows and the player's
 * own row, then fits the panel to the rows. Opening binds the buttons first and then applies
 * either the ranking or the empty state; both paths go through the same binding and clearing
 * steps. Ranks come from positions in the response, so a gap never shifts the guilds after it.
 * Every tap ends in the same method, which opens the hall for a guild id.
 */
#include "game/social/guild/ui/management/GuildRankingPopup.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include "engine/object/Object.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/server/ServerManager.h"
#include "game/social/guild/ui/hall/GuildHallUI.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/management/GuildRankingSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/LayoutHelpers.h"

namespace game {

void GuildRankingPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GuildRankingPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  auto close = [] {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildRankingPopup>();
  };
  GuildUtils::BindButton(_closeButton.Get(), close);
  GuildUtils::BindButton(_backgroundCloseButton.Get(), close);
  // The closure keeps the place, not the guild id. The id is read at tap time, so buttons can be
  // bound before the ranking is applied and stay right when it is applied again.
  for (size_t place = 0; place < _podium.size(); ++place)
    GuildUtils::BindButton(_podium[place].button.Get(), [this, place] { OpenOtherGuild(_podiumGuildIdx[place]); });
  // The pointer form of any_cast returns null for another type instead of throwing, so an
  // unexpected parameter leads to the empty state.
  const auto* ranking = !param.empty() ? std::any_cast<GuildGroupRankingResponse>(&param[0]) : nullptr;
  if (ranking != nullptr) {
    ApplyRanking(*ranking);
  } else {
    ApplyEmpty();
  }
}

void GuildRankingPopup::Closed(const UIParams& param) {
  GuildUtils::UnbindButton(_closeButton.Get());
  GuildUtils::UnbindButton(_backgroundCloseButton.Get());
  for (const Podium& podium : _podium) GuildUtils::UnbindButton(podium.button.Get());
  // Rows go on closing; the next opening builds them again.
  ClearRestSlots();
  UIBase::Closed(param);
}

void GuildRankingPopup::ApplyRanking(const GuildGroupRankingResponse& ranking) {
  // A named empty list, so that items can refer to either list without copying; it must live as
  // long as items is used.
  const std::vector<std::optional<GuildRankingItemDoc>> none;
  const std::vector<std::optional<GuildRankingItemDoc>>& items = ranking.ranking ? *ranking.ranking : none;
  // Places beyond the list or without a guild are bound empty. With two guilds, indexes 0 and 1
  // get ranks 1 and 2 and the third place is blanked, which also wipes an earlier ranking.
  for (size_t place = 0; place < 3; ++place)
    BindTop(place, items.size() > place && items[place]
                       ? std::optional<GuildListEntry>(items[place]->ToListEntry(static_cast<int32_t>(place) + 1))
                       : std::nullopt);
  ClearRestSlots();
  if (_restListContent && _slotTemplate) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i]) continue;  // a missing guild leaves its rank unshown; the next keeps its own
      engine::GameObject* row = engine::Object::Instantiate(*_slotTemplate, _restListContent->transform());
      row->SetName("GuildRankingSlot_" + std::to_string(i + 1));
      auto* slot = row->GetComponent<GuildRankingSlot>();
      if (slot == nullptr) {
        engine::Object::Destroy(row);
        continue;
      }
      // The rank follows the index, not the number of rows spawned: index 3 is shown as rank 4
      // even if index 2 was missing.
      slot->Bind(items[i]->ToListEntry(static_cast<int32_t>(i) + 1), [this](int32_t idx) { OpenOtherGuild(idx); });
      _spawnedRestSlots.emplace_back(slot);
    }
  }
  BindMyGuild(&ranking);
  // Has to follow the spawning, because the height is measured from the rows.
  FitPanelToRows();
}

void GuildRankingPopup::ApplyEmpty() {
  for (size_t place = 0; place < 3; ++place) BindTop(place, std::nullopt);
  ClearRestSlots();
  BindMyGuild(nullptr);
  FitPanelToRows();
}

// Expects the row container inside a viewport inside the panel, and leaves the layout alone if any
// link is missing.
void GuildRankingPopup::FitPanelToRows() {
  engine::GameObject* content = _restListContent.Get();
  auto* column = content != nullptr ? content->GetComponent<engine::RectTransform>() : nullptr;
  auto* viewport = column != nullptr ? dynamic_cast<engine::RectTransform*>(column->parent()) : nullptr;
  auto* panel = viewport != nullptr ? dynamic_cast<engine::RectTransform*>(viewport->parent()) : nullptr;
  if (panel == nullptr) return;
  // Recorded once, before the first fit changes the viewport. Reading it again later would take a
  // shrunken height as the upper limit, and the list could not grow back.
  if (_fullListHeight <= 0.0f) _fullListHeight = viewport->sizeDelta().y;
  std::vector<const engine::RectTransform*> rows;
  for (const auto& slot : _spawnedRestSlots)
    if (const GuildRankingSlot* row = slot.Get()) rows.push_back(row->gameObject()->GetComponent<engine::RectTransform>());
  const auto* layout = content->GetComponent<engine::VerticalLayoutGroup>();
  // With a full height of 700, rows needing 440 get 440, rows needing 1490 get 700 and scroll, and
  // a height of 0 becomes 140. The inner minimum below keeps the lower bound from exceeding the
  // upper one, which std::clamp requires: a full height of 100 gives 100 for both.
  const float rowsHeight = StackedRowsHeight(rows, layout != nullptr ? layout->spacing : 0.0f);
  // A few guilds take their rows' room (at least one row's); a long ranking scrolls in the full list.
  FitPanelAroundArea(*panel, *viewport, std::clamp(rowsHeight, std::min(MIN_LIST_HEIGHT, _fullListHeight), _fullListHeight));
}

void GuildRankingPopup::BindTop(size_t place, const std::optional<GuildListEntry>& entry) {
  Podium& podium = _podium[place];
  // Zero marks an empty place; OpenOtherGuild ignores it, and the button is disabled below as
  // well.
  _podiumGuildIdx[place] = entry ? entry->GuildIdx : 0;
  if (GuildIcon* flag = podium.flag.Get()) {
    flag->gameObject()->SetActive(entry.has_value());
    if (entry) flag->Bind(entry->IconIndex);
  }
  GuildUtils::SetPlainText(podium.name.Get(), entry ? entry->Name : std::string());
  GuildUtils::SetText(podium.combatPower.Get(), entry ? GuildUtils::FormatCombatPower(entry->CombatPowerTotal) : std::string());
  GuildUtils::SetInteractable(podium.button.Get(), entry && entry->GuildIdx > 0);
}

// Finds the player's guild by id among the ranked ones. The server's own rank wins when it is at
// least 1; otherwise the position counts, so index 4 without a rank shows 5.
void GuildRankingPopup::BindMyGuild(const GuildGroupRankingResponse* ranking) {
  GuildRankingSlot* mine = _myGuildSlot.Get();
  if (mine == nullptr) return;
  if (ranking != nullptr && ranking->my_guild_idx && ranking->ranking) {
    const auto& items = *ranking->ranking;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i] || items[i]->guild_idx != *ranking->my_guild_idx) continue;
      const int32_t myRank = ranking->my_rank.value_or(0);
      mine->Bind(items[i]->ToListEntry(myRank >= 1 ? myRank : static_cast<int32_t>(i) + 1),
                 [this](int32_t idx) { OpenOtherGuild(idx); });
      return;
    }
  }
  // Reached when there is no ranking, no own guild id or no match; the row is bound empty so it
  // keeps no earlier guild.
  mine->Bind(std::nullopt, {});
}

// References to rows already destroyed are skipped, and the list is emptied so that fitting does
// not measure old rows.
void GuildRankingPopup::ClearRestSlots() {
  for (const auto& slot : _spawnedRestSlots)
    if (GuildRankingSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedRestSlots.clear();
}

void GuildRankingPopup::OpenOtherGuild(int32_t guildIdx) {
  if (guildIdx <= 0) return;
  OpenOtherGuildAsync(guildIdx).Forget();
}

// Static and given the id by value, so the task does not depend on the popup and can go on after
// it closes.
engine::Task<> GuildRankingPopup::OpenOtherGuildAsync(int32_t guildIdx) {
  co_await GuildUtils::OpenOtherGuildHallAsync(guildIdx);
}

}  // namespace game
