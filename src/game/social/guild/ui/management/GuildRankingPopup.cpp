#include "game/social/guild/ui/management/GuildRankingPopup.h"

#include <any>
#include <string>

#include "engine/object/Object.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/server/ServerManager.h"
#include "game/social/guild/ui/hall/GuildHallUI.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/management/GuildRankingSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"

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
  for (size_t place = 0; place < _podium.size(); ++place)
    GuildUtils::BindButton(_podium[place].button.Get(), [this, place] { OpenOtherGuild(_podiumGuildIdx[place]); });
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
  ClearRestSlots();
  UIBase::Closed(param);
}

void GuildRankingPopup::ApplyRanking(const GuildGroupRankingResponse& ranking) {
  const std::vector<GuildRankingItemDoc> none;
  const std::vector<GuildRankingItemDoc>& items = ranking.ranking ? *ranking.ranking : none;
  for (size_t place = 0; place < 3; ++place)
    BindTop(place, items.size() > place ? std::optional<GuildListEntry>(items[place].ToListEntry(static_cast<int32_t>(place) + 1))
                                        : std::nullopt);
  ClearRestSlots();
  if (_restListContent && _slotTemplate) {
    for (size_t i = 0; i < items.size(); ++i) {
      engine::GameObject* row = engine::Object::Instantiate(*_slotTemplate, _restListContent->transform());
      row->SetName("GuildRankingSlot_" + std::to_string(i + 1));
      auto* slot = row->GetComponent<GuildRankingSlot>();
      if (slot == nullptr) {
        engine::Object::Destroy(row);
        continue;
      }
      slot->Bind(items[i].ToListEntry(static_cast<int32_t>(i) + 1), [this](int32_t idx) { OpenOtherGuild(idx); });
      _spawnedRestSlots.emplace_back(slot);
    }
  }
  BindMyGuild(&ranking);
}

void GuildRankingPopup::ApplyEmpty() {
  for (size_t place = 0; place < 3; ++place) BindTop(place, std::nullopt);
  ClearRestSlots();
  BindMyGuild(nullptr);
}

void GuildRankingPopup::BindTop(size_t place, const std::optional<GuildListEntry>& entry) {
  Podium& podium = _podium[place];
  _podiumGuildIdx[place] = entry ? entry->GuildIdx : 0;
  if (GuildIcon* flag = podium.flag.Get()) {
    flag->gameObject()->SetActive(entry.has_value());
    if (entry) flag->Bind(entry->IconIndex);
  }
  GuildUtils::SetPlainText(podium.name.Get(), entry ? entry->Name : std::string());
  GuildUtils::SetText(podium.combatPower.Get(), entry ? GuildUtils::FormatCombatPower(entry->CombatPowerTotal) : std::string());
  GuildUtils::SetInteractable(podium.button.Get(), entry && entry->GuildIdx > 0);
}

void GuildRankingPopup::BindMyGuild(const GuildGroupRankingResponse* ranking) {
  GuildRankingSlot* mine = _myGuildSlot.Get();
  if (mine == nullptr) return;
  if (ranking != nullptr && ranking->my_guild_idx && ranking->ranking) {
    const auto& items = *ranking->ranking;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].guild_idx != *ranking->my_guild_idx) continue;
      const int32_t myRank = ranking->my_rank.value_or(0);
      mine->Bind(items[i].ToListEntry(myRank >= 1 ? myRank : static_cast<int32_t>(i) + 1),
                 [this](int32_t idx) { OpenOtherGuild(idx); });
      return;
    }
  }
  mine->Bind(std::nullopt, {});
}

void GuildRankingPopup::ClearRestSlots() {
  for (const auto& slot : _spawnedRestSlots)
    if (GuildRankingSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedRestSlots.clear();
}

void GuildRankingPopup::OpenOtherGuild(int32_t guildIdx) {
  if (guildIdx <= 0) return;
  OpenOtherGuildAsync(guildIdx).Forget();
}

engine::Task<> GuildRankingPopup::OpenOtherGuildAsync(int32_t guildIdx) {
  co_await GuildUtils::OpenOtherGuildHallAsync(guildIdx);
}

}  // namespace game
