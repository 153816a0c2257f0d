/*
 * Fills the podium, the full list and the player's own guild row from one server ranking, and
 * opens a guild's hall on a tap. Bind rebuilds the list from scratch, and _spawnedSlots remembers
 * the rows it created so that ClearSlots can destroy them. Podium taps and list rows all end in
 * OpenGuildHall, which fetches the guild before showing the screen.
 */
#include "game/social/guild/ui/raid/GuildRaidGuildRankingPanel.h"

#include <string>

#include "engine/object/Object.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/server/ServerManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/raid/GuildRaidGuildRankingSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"

namespace game {

void GuildRaidGuildRankingPanel::Awake() {
  // The lambdas read the guild number when tapped, not when bound, so BindPodium only has to
  // change the fields and the buttons need no new binding.
  GuildUtils::BindButton(_firstButton.Get(), [this] { OpenGuildHall(_firstGuildIdx); });
  GuildUtils::BindButton(_secondButton.Get(), [this] { OpenGuildHall(_secondGuildIdx); });
  GuildUtils::BindButton(_thirdButton.Get(), [this] { OpenGuildHall(_thirdGuildIdx); });
}

void GuildRaidGuildRankingPanel::OnDestroy() {
  GuildUtils::UnbindButton(_firstButton.Get());
  GuildUtils::UnbindButton(_secondButton.Get());
  GuildUtils::UnbindButton(_thirdButton.Get());
  ClearSlots();
}

int32_t GuildRaidGuildRankingPanel::PodiumGuildIdx(size_t place) const {
  return place == 0 ? _firstGuildIdx : place == 1 ? _secondGuildIdx : place == 2 ? _thirdGuildIdx : 0;
}

void GuildRaidGuildRankingPanel::ClearSlots() {
  for (const auto& slot : _spawnedSlots)
    if (GuildRaidGuildRankingSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedSlots.clear();
}

void GuildRaidGuildRankingPanel::BindPodium(size_t place, const GuildRaidGuildRankDoc* entry) {
  // The arrays map a place to its widgets, so place must be 0 to 2; Bind's loop keeps to that
  // range.
  int32_t* idx[] = {&_firstGuildIdx, &_secondGuildIdx, &_thirdGuildIdx};
  GuildIcon* flags[] = {_firstFlagIcon.Get(), _secondFlagIcon.Get(), _thirdFlagIcon.Get()};
  engine::Text* names[] = {_firstNameText.Get(), _secondNameText.Get(), _thirdNameText.Get()};
  engine::Text* damages[] = {_firstDamageText.Get(), _secondDamageText.Get(), _thirdDamageText.Get()};
  engine::Button* buttons[] = {_firstButton.Get(), _secondButton.Get(), _thirdButton.Get()};
  *idx[place] = entry != nullptr ? entry->guild_idx : 0;
  if (GuildIcon* flag = flags[place]) {
    flag->gameObject()->SetActive(entry != nullptr);
    if (entry != nullptr) flag->Bind(entry->guild_icon_index);
  }
  GuildUtils::SetPlainText(names[place], entry != nullptr ? entry->guild_name : std::string());
  GuildUtils::SetText(damages[place], entry != nullptr ? GuildUtils::FormatCombatPower(entry->total_damage) : std::string());
  // An empty place has its number set to 0, its flag hidden, its texts blanked and its button
  // disabled, so nothing of an earlier ranking remains on it.
  GuildUtils::SetInteractable(buttons[place], entry != nullptr && entry->guild_idx > 0);
}

void GuildRaidGuildRankingPanel::Bind(const std::optional<GuildRaidServerRankingDoc>& server) {
  // Old rows go first, since every call appends new ones and would otherwise repeat the list.
  ClearSlots();
  if (engine::Text* status = _listStatusText.Get()) status->gameObject()->SetActive(false);
  if (!server) return;
  const std::vector<std::optional<GuildRaidGuildRankDoc>>* guilds = server->guilds ? &*server->guilds : nullptr;
  for (size_t place = 0; place < 3; ++place)
    BindPodium(place, guilds != nullptr && guilds->size() > place && (*guilds)[place] ? &*(*guilds)[place] : nullptr);
  auto open = [this](int32_t guildIdx) { OpenGuildHall(guildIdx); };
  if (guilds != nullptr && _listContent && _slotTemplate) {
    for (size_t i = 0; i < guilds->size(); ++i) {
      // A null entry gets no row but keeps its position: with entry 2 of 3 missing, the rows are
      // named with the suffixes 1 and 3.
      if (!(*guilds)[i]) continue;
      engine::GameObject* row = engine::Object::Instantiate(*_slotTemplate, _listContent->transform());
      auto* slot = row != nullptr ? row->GetComponent<GuildRaidGuildRankingSlot>() : nullptr;
      if (slot == nullptr) {
        // A template without the slot component can't be bound, so its fresh copy is destroyed
        // rather than left in the list as an untracked row.
        if (row != nullptr) engine::Object::Destroy(row);
        continue;
      }
      row->SetName("GuildRaidGuildRankingSlot_" + std::to_string(i + 1));
      slot->Bind((*guilds)[i]->ToModel(), open);
      _spawnedSlots.emplace_back(slot);
    }
  }
  GuildManager* manager = FindManagerQuietly<GuildManager>();
  const std::shared_ptr<Guild> myGuild = manager != nullptr ? manager->CachedMyGuild() : nullptr;
  std::optional<GuildRaidGuildRank> mine;
  if (myGuild) {
    if (guilds != nullptr) {
      for (const std::optional<GuildRaidGuildRankDoc>& entry : *guilds) {
        // The listed entry wins because it carries the guild's own ranking record; the search
        // stops at the first match.
        if (!entry || entry->guild_idx != myGuild->GuildIdx) continue;
        mine = entry->ToModel();
        break;
      }
    }
    if (!mine) {
      // An unlisted guild is put together from two sources: place and damage from the server
      // reply, number, name and icon from the cached guild.
      mine = GuildRaidGuildRank{server->my_guild_rank, myGuild->GuildIdx, myGuild->Name, myGuild->IconIndex,
                                server->my_guild_total_damage};
    }
  }
  // Having no guild and having a guild with 0 damage end the same way: the row hides and the
  // status text shows.
  const bool shown = mine && mine->TotalDamage > 0;
  if (GuildRaidGuildRankingSlot* slot = _myGuildSlot.Get()) {
    slot->gameObject()->SetActive(shown);
    if (shown) slot->Bind(mine, open);
  }
  if (engine::Text* status = _myGuildStatusText.Get()) status->gameObject()->SetActive(!shown);
}

void GuildRaidGuildRankingPanel::OpenGuildHall(int32_t guildIdx) {
  // Empty podium places hold 0, so they stop here without a request.
  if (guildIdx < 1) return;
  engine::Ref<GuildRaidGuildRankingPanel> self(this);
  GuildUtils::RunGuardedAsync(this, [self, guildIdx]() -> engine::Task<> {
    if (GuildRaidGuildRankingPanel* panel = self.Get()) return panel->OpenGuildHallAsync(guildIdx);
    return engine::CompletedTask();
  });
}

engine::Task<> GuildRaidGuildRankingPanel::OpenGuildHallAsync(int32_t guildIdx) {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return;
  // The panel may be destroyed while the request runs, so a weak reference is taken before the
  // await and tested after it, ahead of any use of the reply.
  engine::Ref<GuildRaidGuildRankingPanel> self(this);
  engine::Task<std::optional<ServerResponse<GuildGetByUidResponse>>> request = server->GetGuildByUidAsync(guildIdx);
  std::optional<ServerResponse<GuildGetByUidResponse>> reply = co_await request;
  if (!self || !GuildUtils::Succeeded(reply) || !reply->data->guild) co_return;
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    ScreenTypeRegistry::Show(*ui, ScreenNames::GUILD_HALL_UI, UIParams{reply->data->guild->ToModel()});
}

}  // namespace game
