/*
 * Turns a card and the type it is presented as into one request to the UI manager, and offers one
 * static opener through the service installer. The parameter list built here is positional: the
 * popups read the card from slot 0, and the normal popup reads the presented type from slot 1, so
 * both sides must keep the same order.
 */
#include "game/battle/cards/ui/CardDetailPanelOpener.h"

#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardDetailPanels.h"
#include "game/battle/cards/ui/ChainCardDetailPanels.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/Installer.h"

namespace game {

UIType CardDetailPanelOpener::ChainPanelType(EChainCardPattern pattern) {
  switch (pattern) {
    case EChainCardPattern::Double: return typeid(DoubleChainCardDetailPanel);
    case EChainCardPattern::LinearThree: return typeid(LinearThreeChainCardDetailPanel);
    case EChainCardPattern::BranchMerge: return typeid(BranchMergeChainCardDetailPanel);
    case EChainCardPattern::Single: break;
  }
  return typeid(SingleChainCardDetailPanel);
}

void CardDetailPanelOpener::OpenCardDetailPanel(const std::shared_ptr<CardDataSO>& card, ECardType button) {
  if (card == nullptr) return;
  UIManager* ui = FindRootManager<UIManager>();
  if (ui == nullptr) return;
  const bool chain = button == ECardType::Chain || (button == ECardType::Promotion && CardManager::IsPromotionChainCard(card));
  if (chain) {
    if (CardManager* cards = FindRootManager<CardManager>()) {
      // The pattern picks the panel type and also the display cards, so both have to use this one
      // result.
      const EChainCardPattern pattern = cards->DetectChainPattern(card);
      ui->Show(ChainPanelType(pattern), UIParams{card, cards->GetChainDisplayCards(card, pattern)});
      return;
    }
    if (button == ECardType::Chain) return;
  }
  if (button == ECardType::Combo) {
    ui->Show<CombineCardDetailPanel>(UIParams{card});
    return;
  }
  ui->Show<NormalCardDetailPanel>(UIParams{card, button});
}

void CardDetailPanelOpener::Install() {
  // Static storage, because the installer receives the bare address and the object has to outlive
  // the binding.
  static CardDetailPanelOpener opener;
  ICardDetailPanelOpener* bound = nullptr;
  // An opener that is already bound stays in place, whoever bound it.
  if (pellum::MainInstaller::TryResolve<ICardDetailPanelOpener>(bound) && bound != nullptr) return;
  pellum::MainInstaller::Bind<ICardDetailPanelOpener>(&opener);
}

}  // namespace game
