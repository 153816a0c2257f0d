#pragma once
// The lucky family of season events (the two lucky rolls, the lucky minion, the lucky capsule)
// runs on one spin mechanism; what differs between them is this table, one row per event kind.
// Every service of the family reads its behaviour from its row, never from the kind itself.

#include <cstdint>

#include "game/save/SaveDataTypes.h"
#include "game/events/kit/EEventType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

enum class LuckyJackpotRule : int32_t {
  AnyLowestWeight,  // every slot whose weight is the table's lowest
  FirstLowestRow,   // only the first slot (in slot order) of the lowest weight
  HeroSkinBox,      // a skin-box slot whose selection box is a hero-skin box
};

enum class LuckyGuaranteedReward : int32_t {
  LowestWeightSlot,  // the reward of the first lowest-weight slot
  ChosenSkin,        // the skin the player chose, amount 1
  LowestRowPieces,   // the pieces of the first lowest-weight row
};

enum class LuckyTableSource : int32_t {
  Assets,                    // the data-asset folder "ScriptableObjects/<table>"
  TextOnly,                  // the balance table, else "JsonFiles/<table>"; no assets
  TextThenAssets,            // the text when it gives rows, else the folder
};

enum class LuckyGuaranteedSelectCount : int32_t {
  ThresholdMinusProgress,  // the threshold minus the progress left after the claim
  Threshold,               // always the threshold
};

struct LuckyEventPolicy {
  EEventType kind;
  const char* name;             // "LuckyRoll"; also the red-dot group "Lobby.Event.<name>"
  const char* managerName;      // log owner of the manager
  const char* rouletteName;     // log owner of the roulette service
  ECurrencyType ticket;
  int32_t threshold;            // spins to the guaranteed reward
  bool storesPending;           // the record keeps a pending flag (else: claimable at the threshold)
  bool remainingWraps;          // remaining = threshold - progress % threshold (else floored at 0)
  LuckyJackpotRule jackpot;
  bool jackpotClearsChoice;     // the jackpot also clears the guaranteed choice
  LuckyGuaranteedReward guaranteed;
  bool rouletteClaimsGuaranteed;  // the roulette screen claims it itself (else the event screen)
  bool spinWhileClaimable;        // spins are allowed while the guaranteed reward waits
  bool multiStopsWhenClaimable;   // a multi spin ends once the guaranteed reward can be claimed
  bool errorReplyListUsed;        // a record reply's list is used whatever its error flag
  bool feedEmptiedOnFailure;      // a failed feed fetch empties the feed (else keeps it)
  LuckyGuaranteedSelectCount guaranteedSelectCount;
  bool sendsSpinsSinceLastJackpot;  // the record body carries the count as its own key
  const char* slotTable;
  LuckyTableSource slotSource;
  const char* progressTable;
  LuckyTableSource progressSource;
  const char* passTable;        // "" for no pass
  const char* passProduct;
  const char* questTable;       // "" for no quests
  const char* packageTable;
  LuckyTableSource packageSource;
  ESaveDataType saveType;
  const char* skipKey;          // "" when the skip setting is a record field
  const char* slotChoicePrefix; // "{0}_slot_{1}" prefix of the skin choice per slot; "" for none
  const char* notLoadedText;
  const char* recordPath;
  const char* listPath;
  const char* packagePopupDescription;  // localisation key under a package's reward popup; "" for none

  static const LuckyEventPolicy& For(EEventType kind);  // throws for a kind outside the family
  static const LuckyEventPolicy* Find(EEventType kind);
  bool IsClaimable(int32_t progress, bool pending) const { return storesPending ? pending : progress >= threshold; }
  int32_t Remaining(int32_t progress) const;
};

}  // namespace game
