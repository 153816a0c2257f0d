#pragma once
// One granted or recorded item of a reply (event records, coupon reply).

#include <cstdint>
#include <string>

#include "engine/util/Json.h"

namespace game {

struct RewardItem {
  std::string item_id;  // the item's id; event records put a currency type's name or number here
  int32_t item_count = 0;
  std::string _id;      // the server's id of the stored entry; only in replies

  VORDAN_JSON_FIELDS(RewardItem, item_id, item_count, _id)
};

}  // namespace game
