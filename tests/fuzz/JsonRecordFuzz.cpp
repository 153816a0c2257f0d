// libFuzzer target for the JSON record reader: any input must either read or fail with a
// reported error, never crash; whatever reads must write text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Enum.h"
#include "engine/util/Json.h"

namespace {

#define X_FUZZ_KIND(X) X(None, -1) X(Gold, 0) X(Gem, 1) X(Stamina, 2)
VORDAN_ENUM(FuzzKind, int32_t, X_FUZZ_KIND)

struct Leaf {
  int32_t currencyType = 0;
  int32_t amount = 0;
  std::string id;
  VORDAN_JSON_FIELDS(Leaf, currencyType, amount, id)
};

struct Row {
  int32_t level = 1;
  int64_t lastLoginDate = 0;
  uint64_t big = 0;
  int8_t small = 0;
  float ratio = 0.5f;
  double precise = 0;
  bool active = false;
  std::string name;
  FuzzKind kind = FuzzKind::None;
  std::vector<int32_t> ids;
  std::vector<std::string> names;
  std::vector<Leaf> leaves;
  Leaf leaf;
  std::shared_ptr<Leaf> shared;
  std::optional<int64_t> stamp;
  std::map<std::string, float> weights;
  engine::json::Json raw;
  VORDAN_JSON_FIELDS(Row, level, lastLoginDate, big, small, ratio, precise, active, name, kind, ids, names, leaves,
                     leaf, shared, stamp, weights, raw)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::json::JsonError error;
  if (auto row = engine::json::FromJsonText<Row>(text, &error)) {
    const std::string written = engine::json::ToJsonText(*row);
    auto again = engine::json::FromJsonText<Row>(written, &error);
    if (!again || engine::json::ToJsonText(*again) != written) std::abort();
  } else {
    (void)error.ToString();
  }
  (void)engine::json::ReadDatas<Row>(text, &error);
  return 0;
}
