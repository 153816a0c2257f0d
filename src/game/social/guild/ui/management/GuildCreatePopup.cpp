/*
 * Runs the form for founding a guild: icon, name, introduction, notice and join type. Opened
 * resets each of these, binds the buttons and shows the gem cost and the first name check; typing
 * repeats the check. The create button starts DoCreateAsync, which reads the form, tests it
 * locally, sends the request and hides the popup on success. The chosen icon index is the one
 * input kept in a member; the others are read from their controls when needed.
 */
#include "game/social/guild/ui/management/GuildCreatePopup.h"

#include <functional>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/meta/currency/ICurrencyService.h"
#include "game/social/SocialUi.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildTextRules.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/management/GuildIconChoicePopup.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {
// A missing field reads as empty text, so an absent introduction or notice is sent empty, and an
// absent name is checked as an empty one.
std::string TextOf(const engine::Ref<engine::InputField>& input) {
  const engine::InputField* field = input.Get();
  return field != nullptr ? field->text() : std::string();
}
}  // namespace

void GuildCreatePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GuildCreatePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Resolved before RefreshIconSlot, which draws this index; a choice from an earlier opening is
  // thereby dropped.
  _selectedIconIndex = ResolveDefaultIconIndex();
  RefreshIconSlot();
  InitInputs();
  InitToggles();
  BindButtons();
  RefreshCost();
  // Runs last, when the name is already emptied, so the hint shown at opening belongs to the empty
  // field and not to earlier text.
  RefreshValidation();
}

// Every opening starts on free joining; the popup reads the toggle only when creating.
void GuildCreatePopup::InitToggles() {
  if (engine::Toggle* toggle = _joinTypeToggle.Get()) {
    toggle->SetIsOnWithoutNotify(true);
    toggle->onValueChanged.Clear();
  }
}

void GuildCreatePopup::BindButtons() {
  GuildUtils::BindButton(_createButton.Get(), [this] { OnCreateClicked(); });
  GuildUtils::BindButton(_closeButton.Get(), [this] { OnCloseClicked(); });
  GuildUtils::BindButton(_backGroundCloseButton.Get(), [this] { OnCloseClicked(); });
}

void GuildCreatePopup::RefreshCost() {
  // The same CreateGemCost is tested in DoCreateAsync, so the shown price and the checked price
  // agree.
  GuildUtils::SetText(_costText.Get(), std::to_string(ClanConstDataParser::CreateGemCost()));
}

void GuildCreatePopup::Closed(const UIParams& param) {
  for (const auto& input : {_nameInput, _introInput, _noticeInput})
    if (engine::InputField* field = input.Get()) field->onValueChanged.Clear();
  GuildUtils::UnbindButton(_createButton.Get());
  GuildUtils::UnbindButton(_closeButton.Get());
  GuildUtils::UnbindButton(_backGroundCloseButton.Get());
  if (engine::Toggle* toggle = _joinTypeToggle.Get()) toggle->onValueChanged.Clear();
  UIBase::Closed(param);
}

// Takes the index stored in the first catalogue entry, which need not be its position in the list.
// With no manager, no catalogue, an empty list or an empty first entry it falls back to 0.
int32_t GuildCreatePopup::ResolveDefaultIconIndex() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  GuildFlagCatalogModule* flags = guild != nullptr ? guild->FlagCatalog() : nullptr;
  if (flags == nullptr || flags->All().empty() || !flags->All().front()) return 0;
  return flags->All().front()->index;
}

// The slot's handler ignores the index it is given: a click opens the choice popup, and the new
// index comes back through OnIconChosen, which binds the slot again.
void GuildCreatePopup::RefreshIconSlot() {
  if (GuildIcon* icon = _guildIcon.Get()) icon->Bind(_selectedIconIndex, false, [this](int32_t) { OnIconSlotClicked(); });
}

void GuildCreatePopup::OnIconSlotClicked() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The choice popup can still call back after this popup is gone; the Ref then yields null and
  // the choice is ignored.
  engine::Ref<GuildCreatePopup> self(this);
  // Spelled out as std::function so that UIParams receives that type and not the lambda's own
  // closure type.
  std::function<void(int32_t)> chosen = [self](int32_t index) {
    if (GuildCreatePopup* popup = self.Get()) popup->OnIconChosen(index);
  };
  ui->Show<GuildIconChoicePopup>(UIParams{chosen, _selectedIconIndex, EGuildIconChoiceMode::Create});
}

void GuildCreatePopup::OnIconChosen(int32_t index) {
  _selectedIconIndex = index;
  RefreshIconSlot();
}

void GuildCreatePopup::InitInputs() {
  if (engine::InputField* name = _nameInput.Get()) {
    // Old listeners go first, so emptying the text does not trigger them and reopening does not
    // stack a second one. The new listener is added after the reset for the same reason.
    name->onValueChanged.Clear();
    name->SetCharacterLimit(ClanConstDataParser::GuildNameMaxLen());
    name->SetText({});
    name->onValueChanged.Add([this](const std::string&) { RefreshValidation(); });
  }
  // These two get no character limit here; their length is measured in UTF-8 bytes when the guild
  // is created.
  for (const auto& input : {_introInput, _noticeInput}) {
    engine::InputField* field = input.Get();
    if (field == nullptr) continue;
    field->onValueChanged.Clear();
    field->SetText({});
    field->onValueChanged.Add([this](const std::string&) { RefreshValidation(); });
  }
}

bool GuildCreatePopup::IsNameValid(const std::string& name, std::string& reasonKey) {
  return GuildUtils::IsNameValid(name, reasonKey);
}

// On a valid name the hint is emptied. Otherwise the reason is a text key that Loc turns into the
// shown message.
void GuildCreatePopup::RefreshValidation() {
  std::string reason;
  const bool valid = IsNameValid(TextOf(_nameInput), reason);
  GuildUtils::SetText(_nameValidationText.Get(), valid ? std::string() : GuildUtils::Loc(reason));
}

// Without a toggle the guild is created with free joining, the same as the toggle's starting
// state.
EGuildJoinType GuildCreatePopup::GetSelectedJoinType() const {
  const engine::Toggle* toggle = _joinTypeToggle.Get();
  return toggle == nullptr || toggle->isOn() ? EGuildJoinType::FREE : EGuildJoinType::APPROVAL;
}

void GuildCreatePopup::OnCreateClicked() { DoCreateAsync().Forget(); }

void GuildCreatePopup::OnCloseClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildCreatePopup>();
}

// The local checks run in order and the first failure ends the attempt, so nothing is sent for an
// invalid form. The popup stays open with its text after any failure, ready for another try.
engine::Task<> GuildCreatePopup::DoCreateAsync() {
  // The name alone is trimmed, and the trimmed form is both checked and sent; introduction and
  // notice go out as typed.
  const std::string name = social_ui::Trimmed(TextOf(_nameInput));
  const std::string intro = TextOf(_introInput);
  const std::string notice = TextOf(_noticeInput);
  std::string reason;
  if (!IsNameValid(name, reason)) {
    GuildUtils::Toast(reason);
    co_return;
  }
  // Bytes, not characters: ten Hangul syllables take 30 bytes in UTF-8, ten ASCII letters take 10.
  if (!TextByteValidator::IsWithinBytes(intro, ClanConstDataParser::IntroMaxByte(), &TextEncoding::UTF8())) {
    GuildUtils::Toast("GUILD_INVALID_INTRO");
    co_return;
  }
  if (!TextByteValidator::IsWithinBytes(notice, ClanConstDataParser::NoticeMaxByte(), &TextEncoding::UTF8())) {
    GuildUtils::Toast("GUILD_INVALID_NOTICE");
    co_return;
  }
  // If no currency service is registered this check is skipped and the request still goes out.
  if (auto* currency = pellum::MainInstaller::TryResolve<ICurrencyService>())
    if (!currency->CanAfford(ECurrencyType::Gem, ClanConstDataParser::CreateGemCost(), true)) co_return;
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  auto reply = co_await guild->CreateGuildAsync(name, intro, notice, _selectedIconIndex, GetSelectedJoinType());
  // Covers both an absent reply and one that carries an error. From here on no member of the popup
  // is read, so the rest does not depend on its state after the wait.
  if (!reply || reply->hasError) {
    GuildUtils::ErrorToast(reply);
    co_return;
  }
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildCreatePopup>();
}

}  // namespace game
