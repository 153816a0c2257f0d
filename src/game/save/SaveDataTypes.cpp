/*
 * Turns the catalogue macros into one constant table, a row for each kind with its key and two
 * function pointers, and answers key lookups, creation and conversion by scanning it. A kind known
 * only at run time picks a row, and the row's pointers lead into templates fixed to one record
 * class. The result travels as a SaveRecord, empty on failure. The tail of the code gives the
 * stage play time list its own JSON reader and writer, since that record can be read from two
 * shapes.
 */
#include "game/save/SaveDataTypes.h"

#include <array>

namespace game {

namespace {

struct KeyRow {
  ESaveDataType type;
  std::string_view key;
  SaveRecord (*convert)(const engine::json::Json&, engine::json::JsonError*);
  SaveRecord (*make)();
};

template <class T>
SaveRecord MakeNew() {
  return SaveRecord::Of(std::make_shared<T>());
}

template <class T>
SaveRecord ConvertAs(const engine::json::Json& record, engine::json::JsonError* error) {
  auto object = std::make_shared<T>();
  // A failed read discards the half-filled object, so the caller gets an empty holder and not a
  // partial record.
  if (!engine::json::ReadInto(record, *object, error)) return {};
  return SaveRecord::Of(std::move(object));
}

// The record class of each kind; a kind of the catalogue without one has no definition here.
template <ESaveDataType>
struct SaveRecordClassOf;
#define VORDAN_SAVE_RECORD_CLASS_ROW_(name, type) \
  template <>                                     \
  struct SaveRecordClassOf<ESaveDataType::name> { \
    using Type = type;                            \
  };
VORDAN_SAVE_RECORD_CLASSES(VORDAN_SAVE_RECORD_CLASS_ROW_)
#undef VORDAN_SAVE_RECORD_CLASS_ROW_

#define VORDAN_SAVE_KEY_ROW_(name, value, key)                                                            \
  KeyRow{ESaveDataType::name, key, &ConvertAs<SaveRecordClassOf<ESaveDataType::name>::Type>, \
         &MakeNew<SaveRecordClassOf<ESaveDataType::name>::Type>},
constexpr std::array kKeyRows{VORDAN_SAVE_KEYS(VORDAN_SAVE_KEY_ROW_)};
#undef VORDAN_SAVE_KEY_ROW_

#define VORDAN_SAVE_RECORD_CLASS_COUNT_(name, type) +1
// The macro expands to a sum such as 0 +1 +1 for two classes, compared with the row count at
// compile time.
static_assert(kKeyRows.size() == 0 VORDAN_SAVE_RECORD_CLASSES(VORDAN_SAVE_RECORD_CLASS_COUNT_),
              "every record class belongs to one kind of the save catalogue");
#undef VORDAN_SAVE_RECORD_CLASS_COUNT_

const KeyRow* RowOf(ESaveDataType type) {
  for (const KeyRow& row : kKeyRows)
    if (row.type == type) return &row;
  return nullptr;
}

}  // namespace

std::string GetSaveKeyOf(ESaveDataType type) {
  if (const KeyRow* row = RowOf(type)) return std::string(row->key);
  return std::to_string(static_cast<int32_t>(type));
}

std::optional<ESaveDataType> GetDataTypeFromSaveKeyOf(std::string_view key) {
  static constexpr std::string_view kSuffix = "_TABLE";
  std::string stripped(key);
  // The search resumes at the cut, because the erase shifts the rest left: "player_TABLE_TABLE"
  // becomes "player". Text that joins across a cut is not searched again, so "_TA_TABLEBLE" ends
  // as "_TABLE".
  for (std::size_t at = stripped.find(kSuffix); at != std::string::npos; at = stripped.find(kSuffix, at))
    stripped.erase(at, kSuffix.size());
  for (const KeyRow& row : kKeyRows)
    if (row.key == stripped) return row.type;
  return std::nullopt;
}

SaveRecord NewRecordOf(ESaveDataType type) {
  const KeyRow* row = RowOf(type);
  return row ? row->make() : SaveRecord{};
}

SaveRecord ConvertRecord(ESaveDataType type, const engine::json::Json& record, std::string* error) {
  const KeyRow* row = RowOf(type);
  // An unknown kind returns before `error` is touched; only a failed conversion writes it.
  if (!row) return {};
  engine::json::JsonError jsonError;
  SaveRecord result = row->convert(record, &jsonError);
  if (!result && error) *error = jsonError.ToString();
  return result;
}

}  // namespace game

bool engine::json::JsonValue<game::StagePlayTimeRecordListSaveData>::Read(const Json& value,
                                                                        game::StagePlayTimeRecordListSaveData& out,
                                                                        ReadContext& ctx) {
  // A bare entry such as {"stageID":5,"playTime":60} becomes a list of one. If "records" is
  // present, the list shape wins.
  if (value.is_object() && !value.contains("records") &&
      (value.contains("stageID") || value.contains("playTime"))) {
    game::StagePlayTimeRecordSaveData entry;
    // The entry is read into a local first, so a failure here leaves `out` unchanged.
    if (!JsonValue<game::StagePlayTimeRecordSaveData>::Read(value, entry, ctx)) return false;
    out.records = {entry};
    return true;
  }
  if (value.is_null()) {
    out = {};
    return true;
  }
  if (!value.is_object()) return ctx.Fail(std::string("expected an object, got ") + KindName(value));
  const auto records = value.find("records");
  // A missing list keeps what `out` already holds, whereas null above resets it.
  if (records == value.end()) return true;
  PathScope scope(ctx, "records");
  return JsonValue<std::vector<game::StagePlayTimeRecordSaveData>>::Read(*records, out.records, ctx);
}

engine::json::Json engine::json::JsonValue<game::StagePlayTimeRecordListSaveData>::Write(
    const game::StagePlayTimeRecordListSaveData& value) {
  // Output takes the list shape even for one entry, so a bare entry changes shape when written
  // back.
  Json object = Json::object();
  object["records"] = JsonValue<std::vector<game::StagePlayTimeRecordSaveData>>::Write(value.records);
  return object;
}
