#pragma once
// The guild's personnel office: the guildmates whose minions can be hired for the next battle
// (not yet rented first, then by minion power, power and id), today's rentals left, and the
// chosen lender, highlighted. The logic is the presenter's; this view draws what it is told.
// Every close announces GuildPersonnelOfficeClosedMessage (the lobby's rental flag redraws);
// leaving the guild closes it. The move-to-lobby button closes both guild screens and selects the
// lobby tab, keeping the choice for the next stage.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildPersonnelOfficePresenter;
class GuildRentalCandidateSlot;
struct GuildLeftMessage;

class GuildPersonnelOfficeUI : public UIBase {
 public:
  static constexpr const char* RentalCountFormatKey = "guild_rental_count_format";
  // The list's room: at least the empty line's, at most the panel's tallest; the panel fits it.
  static constexpr float MIN_LIST_HEIGHT = 300.0f;
  static constexpr float MAX_LIST_HEIGHT = 1600.0f;

  engine::Ref<engine::GameObject> _slotContent;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;
  engine::Ref<engine::GameObject> _emptyLabel;
  engine::Ref<engine::GameObject> _loadingIndicator;
  engine::Ref<engine::Text> _rentalCountText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _moveToLobbyButton;
  engine::Ref<engine::GameObject> _moveToLobbyDimOverlay;

  void SetLoadingVisible(bool visible);
  // A list that could not be loaded says so in its own room (the empty line's place, with its
  // picture), the panel fitted round it as round an empty list.
  void RenderLoadFailed(const std::string& message);
  void RenderCandidates(const std::optional<std::vector<GuildRentalCandidateDoc>>& candidates,
                        const std::string& selectedGamerId);
  void RenderRentalCount(int32_t count, int32_t limit);
  void RenderSelection(const std::string& selectedGamerId);
  void OnCandidateClicked(const GuildRentalCandidateDoc& candidate);
  void OnRefreshClicked();
  void OnMoveToLobbyClicked();

  GuildPersonnelOfficePresenter* Presenter() const { return _presenter.get(); }
  const std::vector<engine::Ref<GuildRentalCandidateSlot>>& SpawnedSlots() const { return _spawnedSlots; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void ClearSlots();
  // Sizes the list to the shown candidates (or the empty line) and the panel around it.
  void FitPanelToCandidates();
  void SetEmptyLine(const std::string& text);
  static constexpr const char* EMPTY_LINE_KEY = "guild_rental_empty";
  void UpdateMoveToLobbyDim(const std::string& selectedGamerId);
  void Close();
  void OnGuildLeft(const GuildLeftMessage& message);

  std::vector<engine::Ref<GuildRentalCandidateSlot>> _spawnedSlots;
  std::shared_ptr<GuildPersonnelOfficePresenter> _presenter;
};

}  // namespace game
