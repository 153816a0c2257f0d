#pragma once
// The numbered opening picks of the punch-king and guild-raid battles: holds a horde and a
// standard strategy of its own and forwards every call to the active one (the standard one until
// SetInitialSelectionMode switches to the horde one for good). Its title part is "round/total".

#include <memory>
#include <string>

#include "game/battle/cards/CardSelectionModeContext.h"

namespace game {

class HordeCardSelectionModeService;
class StandardCardSelectionModeService;

class PunchKingCardSelectionModeService : public ICardSelectionModeService,
                                          public std::enable_shared_from_this<PunchKingCardSelectionModeService> {
 public:
  int32_t GetCardUIStartIndex() const override;
  int32_t GetCardUIEndIndex() const override;
  void SetupCards(const CardChoiceList& choices) override;
  engine::Task<> OnCardSelected(int32_t choiceIndex, bool isAd) override;
  void OnCardSelectionChanged(CardChoiceUI* cardUI) override;
  void OnClaimButtonClicked() override;
  bool IsEliteMode() const override { return false; }
  void Initialize(std::shared_ptr<CardSelectionModeContext> context) override;

  void SetInitialSelectionMode(int32_t currentRound, int32_t totalRounds);
  std::string GetRoundProgressText() const;
  HordeCardSelectionModeService* GetHordeService() const { return _hordeService.get(); }

 private:
  std::shared_ptr<CardSelectionModeContext> _context;
  std::shared_ptr<HordeCardSelectionModeService> _hordeService;
  std::shared_ptr<StandardCardSelectionModeService> _standardService;
  ICardSelectionModeService* _activeService = nullptr;
  bool _isInitialSelection = false;
  int32_t _currentRound = 0;
  int32_t _totalRounds = 0;
};

}  // namespace game
