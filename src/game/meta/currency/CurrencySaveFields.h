#pragma once
// The named amount fields of the stored currency record ("currency"), each with the code whose
// amount it holds. The record is built from this one list and read back through it.

#include <cstdint>
#include <span>

#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"

namespace game {

struct CurrencySaveField {
  int32_t CurrencySaveDataType::*member;
  ECurrencyType type;
  const char* name;
};

std::span<const CurrencySaveField> CurrencySaveFields();

}  // namespace game
