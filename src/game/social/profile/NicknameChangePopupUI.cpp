/*
 * Runs one rename from the text field to the server and back. Opened takes the managers, resets
 * the form and plays the pop-in; each edit then goes through UpdateConfirmButton, which decides
 * whether the confirm button can be pressed. ChangeNicknameAsync repeats the checks, sends the
 * request, applies the reply and hides the popup, and Closed then runs the guild callback that
 * fits the outcome. _isProcessing ties these together: it blocks a second request and the cancel
 * button while one runs. Code after an await checks IsDestroyed before it touches the popup's own
 * widgets.
 */
#include "game/social/profile/NicknameChangePopupUI.h"

#include "game/social/guild/core/GuildManager.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <exception>
#include <optional>

#include "engine/net/NicknameRule.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/SocialUi.h"
#include "game/social/profile/ProfilePopupUI.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {
namespace {

using social_ui::IsBlank;
using social_ui::TableText;
using social_ui::Trimmed;

constexpr const char* NICKNAME_LOG_TAG = "[NicknameChangePopupUI] ";

// A balance as an int32: a whole number in range, a fraction rounded to the nearest (a half to
// the even neighbour) or a number written as text; anything else cannot be read.
int32_t NicknameToInt32(const engine::json::Json& value, const char* name) {
  // The negated test also refuses NaN, for which both comparisons are false. A fraction is rounded
  // before it gets here, so 2147483647.4 becomes 2147483647 and passes, while 2147483647.6 becomes
  // 2147483648 and throws.
  auto inRange = [&](double v) {
    if (!(v >= static_cast<double>(INT32_MIN) && v <= static_cast<double>(INT32_MAX)))
      throw std::runtime_error(std::string(name) + " is outside the int32 range");
    return static_cast<int32_t>(v);
  };
  if (value.is_number_integer()) {
    // Unsigned values are read as uint64_t, so one too large for int64_t is compared as it stands
    // and cannot turn negative on the way.
    if (value.is_number_unsigned()) {
      const uint64_t v = value.get<uint64_t>();
      if (v > static_cast<uint64_t>(INT32_MAX)) throw std::runtime_error(std::string(name) + " is outside the int32 range");
      return static_cast<int32_t>(v);
    }
    const int64_t v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error(std::string(name) + " is outside the int32 range");
    return static_cast<int32_t>(v);
  }
  if (value.is_number_float()) return inRange(std::nearbyint(value.get<double>()));
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) {
    const std::string text = Trimmed(value.get<std::string>());
    int64_t v = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars does not accept a leading plus, so it is stepped over here: "+250" is read as
    // 250.
    if (!text.empty() && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, v);
    // The end must be the end of the text, so "12.5" and "300 gems" are refused instead of being
    // cut to 12 and 300.
    if (text.empty() || ec != std::errc() || end != last || v < INT32_MIN || v > INT32_MAX)
      throw std::runtime_error(std::string(name) + " is not an int32: " + text);
    return static_cast<int32_t>(v);
  }
  throw std::runtime_error(std::string(name) + " is not a number");
}

}  // namespace

// The price shown and checked here must equal the one in the nickname rule header; changing only
// one of them stops the build.
static_assert(NicknameChangePopupUI::NICKNAME_CHANGE_COST == engine::net::NICKNAME_CHANGE_COST);

// A reply without the currency object is accepted and changes nothing, so the caller does not
// treat it as a failure and reloads nothing. A balance that is absent is likewise left as it was.
void NicknameChangePopupUI::ApplyUpdatedCurrency(PlayerDataManager& player, const engine::json::Json& data) {
  if (!data.is_object()) throw std::runtime_error("the reply's data is not an object");
  auto it = data.find("updatedUserCurrencyData");
  if (it == data.end()) return;
  const engine::json::Json& currency = *it;
  if (!currency.is_object()) throw std::runtime_error("updatedUserCurrencyData is not an object");
  // Both are read before either is set, so a balance that cannot be read changes neither.
  std::optional<int32_t> gem, gold;
  if (auto g = currency.find("gem"); g != currency.end()) gem = NicknameToInt32(*g, "gem");
  if (auto g = currency.find("gold"); g != currency.end()) gold = NicknameToInt32(*g, "gold");
  if (gem) player.SetGem(*gem);
  if (gold) player.SetGold(*gold);
}

// The guild keeps the member's combat power and minion loadout under the new name.
void NicknameChangePopupUI::SyncGuildInfoAfterNicknameChange() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr || !guild->HasGuild()) return;
  // Neither call is awaited, so the rename goes on without waiting for the guild to be brought up
  // to date.
  guild->SyncMyCombatPowerAsync().Forget();
  guild->SyncMyMinionInfoToServerAsync().Forget();
}

bool NicknameChangePopupUI::IsValidNickname(const std::string& text) {
  return !IsBlank(text) && engine::net::IsValidNickname(text);
}

void NicknameChangePopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Gives PendingChange a finished task to return before the first confirm.
  _pendingChange = engine::CompletedTask();
  if (engine::InputField* field = _nicknameInputField.Get()) {
    field->SetCharacterLimit(MAX_NICKNAME_LENGTH);
    field->onValueChanged.Add(this, [this](const std::string&) { UpdateConfirmButton(); });
  }
  if (engine::Text* t = _placeholderText.Get()) t->SetText(TableText("nickname_placeholder"));
  if (engine::Text* t = _guideText.Get()) t->SetText(TableText("nickname_guide"));
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, [this] { OnCancelClicked(); });
  if (engine::Button* b = _confirmButton.Get()) b->onClick.Add(this, [this] { OnConfirmClicked(); });
  if (engine::Button* b = _cancelButton.Get()) b->onClick.Add(this, [this] { OnCancelClicked(); });
  // The card starts at scale zero and the backdrop fully transparent, ready for the pop-in that
  // Opened plays.
  if (engine::GameObject* card = _popupContainer.Get()) card->transform()->SetLocalScale({0.0f, 0.0f});
  if (engine::CanvasGroup* backdrop = _backgroundCanvasGroup.Get()) backdrop->SetAlpha(0.0f);
}

// Everything is cleared first, so a callback from an earlier showing cannot run in this one. The
// pointer form of any_cast gives null on another type, so a wrong parameter is ignored without
// throwing. The match is exact: a callback must be stored as std::function<void()>, and a bare
// lambda in the parameter would not be found.
void NicknameChangePopupUI::ParseGuildModeParams(const UIParams& param) {
  _guildMode = false;
  _didConfirm = false;
  _onConfirmed = nullptr;
  _onCancelled = nullptr;
  if (!param.empty()) {
    if (const bool* guild = std::any_cast<bool>(&param[0])) _guildMode = *guild;
  }
  if (_guildMode) {
    using Callback = std::function<void()>;
    if (param.size() > 1)
      if (const auto* cb = std::any_cast<Callback>(&param[1])) _onConfirmed = *cb;
    if (param.size() > 2)
      if (const auto* cb = std::any_cast<Callback>(&param[2])) _onCancelled = *cb;
  }
  social_ui::SetShown(_guildModeContainer.Get(), _guildMode);
}

// The order matters: ResetUI reads the player manager to set _isFreeChange, and UpdateCostDisplay
// reads that flag.
void NicknameChangePopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  ParseGuildModeParams(param);
  _serverManager = FindManagerQuietly<ServerManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  _playerDataManager = FindManagerQuietly<PlayerDataManager>();
  ResetUI();
  UpdateCostDisplay();
  social_ui::PlayPopIn(_showSequence, *this, _popupContainer.Get(), _backgroundCanvasGroup.Get(), _animationDuration,
                       [this] {
                         if (engine::InputField* field = _nicknameInputField.Get()) {
                           field->Select();
                           field->ActivateInputField();
                         }
                       });
}

void NicknameChangePopupUI::Closed(const UIParams& param) {
  // The pop-in's callback holds this popup, so the sequence is ended here and again in OnDestroy.
  social_ui::KillPopIn(_showSequence);
  if (engine::InputField* field = _nicknameInputField.Get()) field->DeactivateInputField();
  if (_guildMode) {
    // The chosen callback is copied out and the guild state cleared before it runs, so a callback
    // that opens this popup again does not have its new parameters wiped on return.
    std::function<void()> picked = _didConfirm ? _onConfirmed : _onCancelled;
    _onConfirmed = nullptr;
    _onCancelled = nullptr;
    _guildMode = false;
    _didConfirm = false;
    social_ui::SetShown(_guildModeContainer.Get(), false);
    if (picked) picked();
  }
  UIBase::Closed(param);
}

void NicknameChangePopupUI::OnDestroy() {
  social_ui::KillPopIn(_showSequence);
  UIBase::OnDestroy();
}

std::string NicknameChangePopupUI::CurrentNickname() const {
  const PlayerDataManager* player = _playerDataManager;
  return player != nullptr ? player->UserNickname() : std::string();
}

void NicknameChangePopupUI::ResetUI() {
  // Setting the text without notifying skips the onValueChanged handler, which is why
  // UpdateConfirmButton is called at the end.
  if (engine::InputField* field = _nicknameInputField.Get()) field->SetTextWithoutNotify(CurrentNickname());
  _isProcessing = false;
  const PlayerDataManager* player = _playerDataManager;
  // Without a player manager the change counts as paid, and CanAfford then refuses it.
  _isFreeChange = player != nullptr && player->NicknameChangeCount() == 0;
  UpdateConfirmButton();
}

bool NicknameChangePopupUI::CanAfford() const {
  if (_isFreeChange) return true;
  PlayerDataManager* player = _playerDataManager;
  return player != nullptr && player->Gem() >= NICKNAME_CHANGE_COST;
}

void NicknameChangePopupUI::UpdateCostDisplay() {
  social_ui::SetShown(_costContainer.Get(), !_isFreeChange);
  if (_isFreeChange) return;
  engine::Text* cost = _costText.Get();
  if (cost == nullptr) return;
  PlayerDataManager* player = _playerDataManager;
  const int32_t gems = player != nullptr ? player->Gem() : 0;
  cost->SetText(std::to_string(gems) + "/" + std::to_string(NICKNAME_CHANGE_COST));
  // A balance equal to the price is enough: 199 gives a red "199/200", 200 a green "200/200".
  cost->SetColor(gems < NICKNAME_CHANGE_COST ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
}

// Must be called after any change to the text, _isProcessing or _isFreeChange, since nothing else
// redraws the button. The starting text is the current nickname, so the button is off until the
// player types something different. The processing label takes precedence over the free one.
void NicknameChangePopupUI::UpdateConfirmButton() {
  const engine::InputField* field = _nicknameInputField.Get();
  const std::string text = field != nullptr ? field->text() : std::string();
  const bool acceptable = !IsBlank(text) && Trimmed(text) != CurrentNickname() && IsValidNickname(text);
  const bool usable = acceptable && CanAfford() && !_isProcessing;
  if (engine::Button* confirm = _confirmButton.Get()) confirm->SetInteractable(usable);
  if (engine::Text* label = _confirmButtonText.Get()) {
    label->SetText(TableText(_isProcessing   ? "processing"
                             : _isFreeChange ? "nickname_change_free"
                                             : "nickname_change_confirm"));
    label->SetColor(usable ? engine::Color::White() : _dimmedColor);
  }
}

void NicknameChangePopupUI::OnCancelClicked() {
  if (_isProcessing) return;
  AudioUtils::PlayButtonClick();
  Hide();
}

void NicknameChangePopupUI::Hide() {
  if (UIManager* ui = _uiManager) ui->Hide(this);
}

void NicknameChangePopupUI::OnConfirmClicked() {
  if (_isProcessing) return;
  AudioUtils::PlayButtonClick();
  _pendingChange = ChangeNicknameAsync();
}

// Each check before the request shows its own toast and returns with no state changed. The
// managers are kept in locals, so the code after an await goes on with the same ones even if
// another showing has set the fields again.
engine::Task<> NicknameChangePopupUI::ChangeNicknameAsync() {
  ServerManager* server = _serverManager;
  PlayerDataManager* player = _playerDataManager;
  const std::string typed = _nicknameInputField ? _nicknameInputField->text() : std::string();
  if (server == nullptr || player == nullptr || IsBlank(typed)) {
    social_ui::ToastText("nickname_enter_name");
    co_return;
  }
  const std::string nickname = Trimmed(typed);
  if (!IsValidNickname(nickname)) {
    social_ui::ToastText("server_error_2005");
    co_return;
  }
  if (nickname == player->UserNickname()) {
    social_ui::ToastText("nickname_same_as_current");
    co_return;
  }
  if (!CanAfford()) {
    social_ui::ToastText("nickname_not_enough_gems");
    co_return;
  }
  // From here to the end of the try there is no early return, and standard exceptions are caught,
  // so the loading popup raised below is taken down again.
  _isProcessing = true;
  UpdateConfirmButton();
  const std::string waiting = TableText("nickname_changing");
  ServerLoadingPopupUI::Show(waiting.empty() ? "닉네임 변경 중입니다..." : waiting);
  // Remembered before the await, because a new showing can change _isFreeChange while the request
  // runs.
  const bool wasFree = _isFreeChange;
  try {
    engine::Task<std::optional<ServerObjectResponse>> call = server->UpdateNicknameAsync(nickname);
    std::optional<ServerObjectResponse> reply = co_await call;
    if (!reply || reply->hasError) {
      // The server's code picks the text: 2005 gives "server_error_2005", the same key the local
      // name check uses.
      social_ui::ToastText("server_error_" + (reply ? std::to_string(reply->code) : std::string()));
    } else if (player != nullptr) {
      // The server has made the change: it is counted and announced even when the popup went away
      // meanwhile.
      social_ui::ToastText("nickname_change_success");
      player->IncrementNicknameChangeCount();
      // Must be set before Hide, because Closed reads it to choose between the two guild
      // callbacks.
      _didConfirm = true;
      SyncGuildInfoAfterNicknameChange();
      if (reply->data) {
        bool applied = true;
        // The name is already changed on the server, so a balance that cannot be read is caught
        // here and does not reach the outer handler, which would report the whole change as
        // failed.
        try {
          ApplyUpdatedCurrency(*player, *reply->data);
          // The popup announces the new nickname with a record of its own.
          ProfileChangedEventData changed = player->MakeProfileChangedEvent(false, false, true);
          changed.UpdateTimestamp();
          if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->PublishSafe(changed);
        } catch (const std::exception&) {
          applied = false;
        }
        // Only a paid change moves the gem balance, so only then are the balances fetched again
        // when the reply's own could not be applied.
        if (!applied && !wasFree) {
          engine::Task<bool> reload = player->LoadAndApplyServerCurrencyDataAsync();
          co_await reload;
        }
      }
      if (UIManager* ui = IsDestroyed() ? nullptr : _uiManager) {
        if (auto* profile = dynamic_cast<ProfilePopupUI*>(ui->IsOpened<ProfilePopupUI>())) profile->RefreshNickname();
      }
      if (!IsDestroyed()) {
        // _isProcessing stays set during this delay, so the cancel and confirm handlers ignore
        // clicks. The popup can be destroyed meanwhile, hence the second check.
        co_await engine::Delay(CLOSE_DELAY_MS);
        if (!IsDestroyed()) Hide();
      }
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(NICKNAME_LOG_TAG) + "닉네임 변경 실패: " + e.what());
    social_ui::ToastText("nickname_change_error");
  }
  // Comes before the destroyed check, so the loading popup goes away even when this popup no
  // longer exists.
  ServerLoadingPopupUI::Hide();
  if (IsDestroyed()) co_return;
  _isProcessing = false;
  UpdateConfirmButton();
}

}  // namespace game
