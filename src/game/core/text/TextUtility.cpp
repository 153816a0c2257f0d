/*
 * Turns game values into display text and colours nickname labels. Names come from fixed tables
 * that map enumeration values to localisation keys, and formats with a plus sign are split into a
 * name part and a value part that are filled in separately. Nickname colouring goes to the label's
 * membership widget when there is one, otherwise straight onto the label's gradient settings or
 * mesh vertices. The only state kept between calls is the rainbow gradient, loaded on request and
 * shared by all labels; until it arrives, a rainbow nickname gets a two-tone colouring instead.
 */
#include "game/core/text/TextUtility.h"

#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Graphic.h"
#include "engine/util/String.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/core/text/TextVertexColors.h"
#include "game/meta/chips/Chip.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"

namespace game {

namespace {

// One row of the lookup tables below. FindKey scans them from the top, so row order is free, and
// the first of two rows with the same value wins.
template <class E>
struct KeyOf {
  E value;
  const char* key;
};

// The key of `value` in `table`, or nullptr.
template <class E, std::size_t N>
const char* FindKey(const KeyOf<E> (&table)[N], E value) {
  for (const auto& row : table) {
    if (row.value == value) return row.key;
  }
  return nullptr;
}

// Localised text of the mapped key; unmapped values give their member name (or number).
template <class E, std::size_t N>
std::string LocalizedOrName(const KeyOf<E> (&table)[N], E value) {
  if (const char* key = FindKey(table, value)) return LocalizationManager::GetLocalizedText(key);
  return engine::EnumToString(value);
}

// Localised text of the mapped key, else of `otherKey`.
template <class E, std::size_t N>
std::string LocalizedOr(const KeyOf<E> (&table)[N], E value, const char* otherKey) {
  const char* key = FindKey(table, value);
  return LocalizationManager::GetLocalizedText(key ? key : otherKey);
}

// The Vordan has no unit-name key, so Ninja, Thor and AirMan use 9, 10 and 11.
constexpr KeyOf<EUnitType> UNIT_NAME_KEYS[] = {
    {EUnitType::Marine, "unit_name_0"},   {EUnitType::Turret, "unit_name_1"},   {EUnitType::Archon, "unit_name_2"},
    {EUnitType::DrFrost, "unit_name_3"},  {EUnitType::Marauder, "unit_name_4"}, {EUnitType::Templer, "unit_name_5"},
    {EUnitType::Dragoon, "unit_name_6"},  {EUnitType::Vessel, "unit_name_7"},   {EUnitType::Carrier, "unit_name_8"},
    {EUnitType::Ninja, "unit_name_9"},    {EUnitType::Thor, "unit_name_10"},    {EUnitType::AirMan, "unit_name_11"},
};

// Unlike the unit-name table, this one has a row for the Vordan, so its attack name is localised
// while GetUnitName gives its member name.
constexpr KeyOf<EUnitType> UNIT_ATTACK_KEYS[] = {
    {EUnitType::Marine, "attack_marine"},     {EUnitType::Turret, "attack_turret"},
    {EUnitType::Archon, "attack_archon"},     {EUnitType::DrFrost, "attack_drfrost"},
    {EUnitType::Marauder, "attack_marauder"}, {EUnitType::Templer, "attack_templer"},
    {EUnitType::Dragoon, "attack_dragoon"},   {EUnitType::Vessel, "attack_vessel"},
    {EUnitType::Carrier, "attack_carrier"},   {EUnitType::Vordan, "attack_vordan"},
    {EUnitType::Ninja, "attack_ninja"},       {EUnitType::Thor, "attack_thor"},
    {EUnitType::AirMan, "attack_airman"},
};

constexpr KeyOf<EUnitRaceType> RACE_ATTACK_KEYS[] = {
    {EUnitRaceType::Human, "attack_human"}, {EUnitRaceType::Machine, "attack_machine"},
    {EUnitRaceType::Nature, "attack_nature"}, {EUnitRaceType::Alien, "attack_alien"},
    {EUnitRaceType::Ancient, "attack_ancient"},
};

// The key numbers do not follow the order of the races (Human is 5, Machine is 1), so a key cannot
// be computed from the enumeration value. RACE_NAME_KEYS repeats the same pairing for
// EUnitRaceType; change both together or one race gets two names.
constexpr KeyOf<ERaceDamageType> RACE_DAMAGE_NAME_KEYS[] = {
    {ERaceDamageType::HumanDamage, "ui_type_5"}, {ERaceDamageType::MachineDamage, "ui_type_1"},
    {ERaceDamageType::NatureDamage, "ui_type_4"}, {ERaceDamageType::AlienDamage, "ui_type_2"},
    {ERaceDamageType::AncientDamage, "ui_type_3"},
};

constexpr KeyOf<EUnitRaceType> RACE_NAME_KEYS[] = {
    {EUnitRaceType::Human, "ui_type_5"}, {EUnitRaceType::Machine, "ui_type_1"}, {EUnitRaceType::Nature, "ui_type_4"},
    {EUnitRaceType::Alien, "ui_type_2"}, {EUnitRaceType::Ancient, "ui_type_3"},
};

// Starts at rank 2: rank 1 is BRONZE_KEY, which GetTierLocalizedTierName uses for each tier
// without a row here.
constexpr KeyOf<ETierType> TIER_NAME_KEYS[] = {
    {ETierType::Silver, "stage_luck_rank2"},  {ETierType::Gold, "stage_luck_rank3"},
    {ETierType::Emerald, "stage_luck_rank4"}, {ETierType::Diamond, "stage_luck_rank5"},
    {ETierType::Master, "stage_luck_rank6"},  {ETierType::GrandMaster, "stage_luck_rank7"},
    {ETierType::Challenger, "stage_luck_rank8"},
};

constexpr const char* UNKNOWN_KEY = "common_unknown";
constexpr const char* BRONZE_KEY = "stage_luck_rank1";

// Length of the white-space character at `pos`, or 0: what "\s" matches in the split pattern —
// ASCII tab to carriage return, blank, U+0085 and the Unicode space and separator characters.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t pos) {
  // `pos` must be below text.size(), as the index is unchecked. The split loop tests this before
  // it calls here or PlusAt.
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  static constexpr std::string_view WIDE_SPACES[] = {
      "\xC2\x85",      // next line
      "\xC2\xA0",      // no-break space
      "\xE1\x9A\x80",  // ogham space mark
      "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
      "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",  // en quad .. hair space
      "\xE2\x80\xA8", "\xE2\x80\xA9",  // line and paragraph separators
      "\xE2\x80\xAF",                  // narrow no-break space
      "\xE2\x81\x9F",                  // medium mathematical space
      "\xE3\x80\x80",                  // ideographic space
  };
  // The wide characters are compared as whole UTF-8 sequences, so one cut short by the end of the
  // text counts as no white space.
  const std::string_view rest = text.substr(pos);
  for (std::string_view space : WIDE_SPACES) {
    if (rest.starts_with(space)) return space.size();
  }
  return 0;
}

// Length of the plus sign at `pos` ("+" or the full-width U+FF0B), or 0.
std::size_t PlusAt(std::string_view text, std::size_t pos) {
  if (text[pos] == '+') return 1;
  // The full-width sign takes three bytes. substr clamps at the end of the text, so a shorter
  // remainder simply fails to match.
  if (text.substr(pos, 3) == "\xEF\xBC\x8B") return 3;
  return 0;
}

// Filled by position in FormatCountdown and FormatRemainingTime, so the field order must stay
// days, hours, minutes.
struct CountdownKeys {
  const char* days;
  const char* hours;
  const char* minutes;
};

// `loadRequested` is set while a load runs and stays set after success; only a failed load or the
// test reset clears it. `gradient` is null until a load succeeds.
struct RainbowState {
  std::shared_ptr<const ColorGradientAsset> gradient;
  bool loadRequested = false;
  engine::Task<> handle;
  engine::Event<> loaded;
};

RainbowState& Rainbow() {
  static RainbowState state;
  return state;
}

// The largest unit that reaches 1 picks the key, and each key gets different arguments. 1 day 2 h
// 3 min 4 s passes 1, 2, 3 to the days key and drops the seconds; 5 min 9 s passes 5, 9 to the
// minutes key, which also serves a zero span.
std::string FormatSpan(const engine::TimeSpan& span, const CountdownKeys& keys) {
  const int32_t days = static_cast<int32_t>(span.TotalDays());  // truncated toward zero
  const int32_t hours = span.Hours();
  const int32_t minutes = span.Minutes();
  const int32_t seconds = span.Seconds();
  if (days >= 1) return LocalizationManager::GetLocalizedTextFormat(keys.days, days, hours, minutes);
  if (hours >= 1) return LocalizationManager::GetLocalizedTextFormat(keys.hours, hours, minutes, seconds);
  return LocalizationManager::GetLocalizedTextFormat(keys.minutes, minutes, seconds);
}

}  // namespace

std::string TextUtility::FormatCurrency(int32_t amount) {
  // The larger limit has to be tested first, or millions would come out in K. 2,500,000 gives
  // "2.5M" and 1,500 gives "1.5K"; negative amounts fail both tests and are written out in full.
  if (amount >= 1000000) return engine::Format("{0:F1}M", static_cast<float>(amount) / 1000000.0f);
  if (amount >= 1000) return engine::Format("{0:F1}K", static_cast<float>(amount) / 1000.0f);
  return std::to_string(amount);
}

// Same unit rules as FormatRemainingTime; only the localisation keys differ.
std::string TextUtility::FormatCountdown(const engine::TimeSpan& span) {
  return FormatSpan(span, {"shop_countdown_days_hours_minutes", "shop_countdown_hours_minutes_seconds",
                           "shop_countdown_minutes_seconds"});
}

std::string TextUtility::FormatRemainingTime(const engine::TimeSpan& span) {
  return FormatSpan(span, {"remaining_time_format_full", "remaining_time_format_hours",
                           "remaining_time_format_minutes"});
}

// Decided by the enumeration member's spelling: renaming a member to add or drop "Percent" changes
// how its value is rounded. A value that names no member counts as not a percentage.
bool TextUtility::IsPercentageEffect(EChipEffectType effectType) {
  const auto name = engine::EnumName(effectType);
  return name && name->find("Percent") != std::string_view::npos;
}

std::string TextUtility::GetFormattedEffectText(std::string_view descriptionKey, EChipEffectType effectType,
                                                float effectValue, float subEffectValue) {
  if (descriptionKey.empty()) return {};
  std::string text = LocalizationManager::GetStringWithFallback(LocalizationManager::DEFAULT_TABLE, descriptionKey);
  // Percentages are printed without decimals and are not multiplied by 100, so the value must
  // already be in percent: 15 gives "15". Other effects keep up to two decimals, so 12.4 stays
  // "12.4".
  if (effectValue != 0.0f) {
    const std::string value = IsPercentageEffect(effectType) ? engine::Format("{0:F0}", effectValue)
                                                             : engine::FormatValue(effectValue, "0.##");
    text = engine::str::ReplaceAll(text, "{value}", value);
  }
  // The second value keeps up to two decimals even when the effect is a percentage, because
  // `effectType` describes the main value only.
  if (subEffectValue != 0.0f && text.find("{subvalue}") != std::string::npos) {
    text = engine::str::ReplaceAll(text, "{subvalue}", engine::FormatValue(subEffectValue, "0.##"));
  }
  return text;
}

std::string TextUtility::GetFormattedEffectText(const Chip* chip) {
  if (!chip) return {};
  return GetFormattedEffectText(chip->description, chip->effectType, chip->effectValue, chip->subEffectValue);
}

std::string TextUtility::GetUnitName(EUnitType unitType) { return LocalizedOrName(UNIT_NAME_KEYS, unitType); }

std::string TextUtility::GetSpecificATKTypeName(EUnitType unitType) {
  return LocalizedOrName(UNIT_ATTACK_KEYS, unitType);
}

std::string TextUtility::GetSpecificATKTypeName(EUnitRaceType raceType) {
  return LocalizedOrName(RACE_ATTACK_KEYS, raceType);
}

// A race without a row shows the "unknown" text here, whereas the unit and attack names fall back
// to the member name.
std::string TextUtility::GetRaceTypeName(ERaceDamageType raceType) {
  return LocalizedOr(RACE_DAMAGE_NAME_KEYS, raceType, UNKNOWN_KEY);
}

std::string TextUtility::GetRaceTypeName(EUnitRaceType raceType) {
  return LocalizedOr(RACE_NAME_KEYS, raceType, UNKNOWN_KEY);
}

std::string TextUtility::GetTierLocalizedTierName(ETierType tier) {
  return LocalizedOr(TIER_NAME_KEYS, tier, BRONZE_KEY);
}

// Matches "^(.*?)(\s*[+＋].*)$" with '.' not crossing a line break: the shortest prefix on the
// first line, then optional white space, a plus sign and the rest of that line ('$' may stand
// before one final line break).
std::pair<std::string, std::string> TextUtility::SplitLocalizedFormat(std::string_view text) {
  if (text.empty()) return {};
  // The prefix may end at the first line break (white space may take it) but not cross it.
  for (std::size_t start = 0; start < text.size(); ++start) {
    if (start > 0 && text[start - 1] == '\n') break;
    // `start` moves byte by byte, yet valid UTF-8 is not cut inside a character: neither plus sign
    // nor any of the white-space sequences can begin at a continuation byte. In "Attack +{0}%"
    // starts 0 to 5 fail; start 6 is the blank, the plus follows at 7, and the split is "Attack"
    // and " +{0}%". Taking the earliest start is what puts the blank in the value part.
    std::size_t pos = start;
    while (pos < text.size()) {
      const std::size_t ws = WhiteSpaceAt(text, pos);
      if (ws == 0) break;
      pos += ws;
    }
    // Only white space was left, so there is no plus to find from here.
    if (pos >= text.size()) continue;
    const std::size_t plus = PlusAt(text, pos);
    if (plus == 0) continue;
    std::size_t end = text.find('\n', pos + plus);
    if (end == std::string_view::npos) end = text.size();
    // A single line break at the very end is accepted but belongs to neither part: "Attack +5\n"
    // gives "Attack" and " +5".
    const bool atEnd = end == text.size() || end + 1 == text.size();
    // The rest spans more lines: no match from here, but a later start on this line may still
    // reach a plus after the line break through white space.
    if (!atEnd) continue;
    return {std::string(text.substr(0, start)), std::string(text.substr(start, end - start))};
  }
  return {std::string(text), std::string(text)};
}

std::string TextUtility::FormatOrKeep(std::string_view format, const FormatArgs& args) {
  engine::FormatError error;
  if (auto formatted = engine::TryFormatList(format, args, &error)) return *formatted;
  RLog::LogError("[TextUtility] 텍스트 포맷팅 실패: " + std::string(format) + " - " + error.message);
  return std::string(format);
}

std::pair<std::string, std::string> TextUtility::BuildNameValueTexts(std::string_view format, float value,
                                                                     const FormatArgs& args) {
  auto [name, valuePart] = SplitLocalizedFormat(format);
  FormatArgs withValue = args;
  // The value goes last, so its placeholder index equals the number of extra arguments: {0}
  // without any, {1} after one. "Attack +{0}%" with 15 and no arguments gives "Attack" and "
  // +15%".
  withValue.emplace_back(value);
  // The name is formatted with the caller's arguments alone, without the value. With no arguments
  // or no brace it skips the formatter and stays exactly as split.
  if (!args.empty() && name.find('{') != std::string::npos) name = FormatOrKeep(name, args);
  return {std::move(name), FormatOrKeep(valuePart, withValue)};
}

std::pair<std::string, std::string> TextUtility::BuildNameValueTextsFromKey(std::string_view formatKey, float value,
                                                                            const FormatArgs& args) {
  return BuildNameValueTexts(LocalizationManager::GetLocalizedText(formatKey), value, args);
}

void TextUtility::SplitAndAssignFormattedText(std::string_view format, float value, engine::Text* nameLabel,
                                              engine::Text* valueLabel, const FormatArgs* args) {
  const FormatArgs none;
  // `list` is a reference, so the empty `none` is a named local that outlives the call below.
  const FormatArgs& list = args ? *args : none;
  auto [name, valuePart] = BuildNameValueTexts(format, value, list);
  if (nameLabel) nameLabel->SetText(std::move(name));
  if (valueLabel) valueLabel->SetText(std::move(valuePart));
}

// `hexColor` comes without the leading "#", which is added here. The text is inserted unchanged,
// so tags inside it remain tags.
std::string TextUtility::ColorText(std::string_view text, std::string_view hexColor) {
  return "<color=#" + std::string(hexColor) + ">" + std::string(text) + "</color>";
}

engine::Color TextUtility::AverageColor(const engine::Color& a, const engine::Color& b) {
  return {(a.r + b.r) / 2.0f, (a.g + b.g) / 2.0f, (a.b + b.b) / 2.0f, (a.a + b.a) / 2.0f};
}

// A nickname that carries the membership widget is handed to it (the widget keeps the colour
// through text changes); any other label is coloured here, once.
void TextUtility::ApplyNicknameColor(engine::Text* label, int32_t appliedPassType) {
  if (!label) return;
  if (engine::GameObject* owner = label->gameObject()) {
    if (auto* widget = owner->GetComponent<MembershipNameComponent>()) {
      widget->Initialize(appliedPassType);
      return;
    }
  }
  TextVertexColors* colors = TextVertexColors::Of(*label);
  if (!colors) return;
  if (appliedPassType == PASS_RAINBOW) {
    // Setting the preset is enough once the gradient is loaded; no vertices are written on this
    // path.
    if (auto gradient = RainbowGradient()) {
      colors->enableVertexGradient = true;
      colors->colorGradientPreset = std::move(gradient);
      return;
    }
    // Not loaded yet: the old preset is dropped so that it cannot supply the stand-by colours, the
    // load is requested, and the label is coloured for now. Nothing here recolours it later; a
    // caller that wants the rainbow applies the colour again after OnRainbowGradientLoaded.
    colors->colorGradientPreset.reset();
    LoadRainbowGradientAsync();
    ApplyMembershipColor(label);
    return;
  }
  // A label that showed the rainbow before still holds its preset, and ApplyMembershipColor
  // prefers a preset over gold, so it must go first.
  colors->colorGradientPreset.reset();
  if (appliedPassType == PASS_GOLD) {
    ApplyMembershipColor(label);
  } else if (appliedPassType == PASS_SILVER) {
    // Silver passes its colours explicitly, so the label's own gradient is not consulted as it is
    // for gold.
    ApplyMembershipColor(label, SilverTopColor, engine::Color::White());
  } else {
    colors->enableVertexGradient = false;
  }
}

// Top and bottom from the label's gradient preset, else from its own vertex gradient when that is
// on, else gold over white.
void TextUtility::ApplyMembershipColor(engine::Text* label) {
  if (!label) return;
  engine::Color top = GoldTopColor;
  engine::Color bottom = engine::Color::White();
  if (TextVertexColors* colors = TextVertexColors::Of(*label)) {
    const VertexGradient* source = nullptr;
    if (colors->colorGradientPreset) {
      source = &colors->colorGradientPreset->colors;
    } else if (colors->enableVertexGradient) {
      source = &colors->colorGradient;
    }
    if (source) {
      // Four corners become two tones by averaging left and right: red values of 1.0 and 0.5 at
      // the top give 0.75.
      top = AverageColor(source->topLeft, source->topRight);
      bottom = AverageColor(source->bottomLeft, source->bottomRight);
    }
  }
  ApplyTwoToneVertexColors(label, top, bottom);
}

void TextUtility::ApplyMembershipColor(engine::Text* label, const engine::Color& top, const engine::Color& bottom) {
  ApplyTwoToneVertexColors(label, top, bottom);
}

// A vertical two-tone per visible character: bottom corners (vertices 0 and 3) and top corners
// (vertices 1 and 2).
void TextUtility::ApplyTwoToneVertexColors(engine::Text* label, const engine::Color& top, const engine::Color& bottom) {
  if (!label) return;
  TextVertexColors* colors = TextVertexColors::Of(*label);
  if (!colors) return;
  // The vertex colours and character quads read below come from this mesh, so the rebuild has to
  // precede them.
  colors->RebuildMesh(*label);
  const Color32 top32 = Color32::From(top);
  const Color32 bottom32 = Color32::From(bottom);
  auto& vertices = colors->VertexColors();
  for (const auto& quad : colors->Characters()) {
    const auto first = static_cast<size_t>(quad.vertexIndex);
    // A quad needs four vertices from its first index: index 8 fits in 12 vertices but is skipped
    // when there are only 11.
    if (first + 3 >= vertices.size()) continue;
    vertices[first] = bottom32;
    vertices[first + 1] = top32;
    vertices[first + 2] = top32;
    vertices[first + 3] = bottom32;
  }
  // The loop changes only the colour array; this call applies it, once for the whole label.
  colors->UpdateVertexData();
}

void TextUtility::LoadRainbowGradientAsync() {
  auto& state = Rainbow();
  if (state.gradient || state.loadRequested) return;
  // Set before the task starts, so calls made while it waits return above instead of starting a
  // second load.
  state.loadRequested = true;
  state.handle = RunRainbowGradientLoad();
  state.handle.Forget();
}

engine::Task<> TextUtility::RunRainbowGradientLoad() {
  ColorGradientAsset::RegisterAssetLoader();
  // Defers the load, and with it the event, past the current call, so a caller may request the
  // load first and subscribe right after.
  co_await engine::NextFrame();
  auto gradient = engine::AssetDatabase::Default().Load<ColorGradientAsset>(std::string("Gradients/") +
                                                                            RAINBOW_GRADIENT_ADDRESS);
  auto& state = Rainbow();
  if (!gradient) {
    state.loadRequested = false;  // a later call tries again
    co_return;
  }
  // Stored before the event is raised, so that listeners already get the gradient from
  // RainbowGradient().
  state.gradient = std::move(gradient);
  state.loaded.Invoke();
}

std::shared_ptr<const ColorGradientAsset> TextUtility::RainbowGradient() { return Rainbow().gradient; }

// The event is not repeated for late subscribers, so check RainbowGradient() before waiting for
// it.
engine::Event<>& TextUtility::OnRainbowGradientLoaded() { return Rainbow().loaded; }

// Subscribers of the loaded event are kept, so they are notified again by the next successful
// load.
void TextUtility::ResetRainbowGradientForTests() {
  auto& state = Rainbow();
  state.gradient.reset();
  state.loadRequested = false;
  state.handle = {};
}

}  // namespace game
