#pragma once
// The rules of a special-card roulette, as the selection screen asks them: the batch size, the
// reroll allowance and the automatic progress. The screen keeps no rules of its own.

#include <cstdint>
#include <string>

namespace game {

class IRouletteCardProvider {
 public:
  virtual ~IRouletteCardProvider() = default;
  // Once each time the screen opens, before any other question.
  virtual void ResetForNewStage() = 0;
  virtual int32_t CalculateRouletteCardCount() = 0;
  virtual int32_t MaxAdRerollCount() const = 0;
  virtual int32_t AdRerollCount() const = 0;
  virtual int32_t GetNextRerollMinCardCount() const = 0;
  virtual bool CanReroll() const = 0;
  virtual void ConsumeReroll() = 0;
  virtual bool IsAutoSelectEnabled() const = 0;
  virtual bool IsFastAutoProgress() const = 0;
  virtual void EnterFastAutoProgress() = 0;
  virtual float AutoSelectDurationSeconds() const = 0;
  virtual std::string AdPlacementKey() const = 0;
};

}  // namespace game
