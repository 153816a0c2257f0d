// ServerManager: the event record and curtain-call calls of the facade.

#include "game/core/managers/Managers.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/services/CurtainCallService.h"
#include "game/server/services/EventRecordService.h"
#include "game/server/ServerManager.h"

namespace game {

using ListReply = ServerManager::EventRecordListReply;

// ---- event records ----

engine::Task<std::optional<ListReply>> ServerManager::SendEventZerglingRewardDataAsync(
    std::optional<EventZerglingRewardData> rewardData) {
  // The pattern of the calls in this group: ServiceFacadeAsync gets a facade row picked by name,
  // the service member and a lambda that receives the service by reference. This method is no
  // coroutine and returns the task at once, so the lambda must own its arguments; a reference to
  // `rewardData` would dangle after the return.
  return ServiceFacadeAsync<ListReply>(
      ServerFacade("SendEventZerglingRewardDataAsync"), _eventZeglingService,
      [rewardData](EventZerglingService& s) { return s.SendZerglingDrawRecordDataAsync(rewardData); });
}

engine::Task<std::optional<ListReply>> ServerManager::GetEventZerglingRewardListAsync(int32_t seasonNumber,
                                                                                      int32_t userCount) {
  // `[=]` copies just the two numbers. The service arrives as a parameter, so the lambda doesn't
  // capture `this`.
  return ServiceFacadeAsync<ListReply>(
      ServerFacade("GetEventZerglingRewardListAsync"), _eventZeglingService,
      [=](EventZerglingService& s) { return s.GetZerglingDrawRecordListAsync(seasonNumber, userCount); });
}

engine::Task<std::optional<ListReply>> ServerManager::LuckyRollRecordAsync(std::optional<LuckyRollRecordRequest> recordData,
                                                                           bool isLuckyRoll2) {
  // `isLuckyRoll2` is handed to the service, so both variants share one service and one facade
  // row. The lambda passes its captured record on without moving it, which leaves the values in
  // place for another run.
  return ServiceFacadeAsync<ListReply>(
      ServerFacade("LuckyRollRecordAsync"), _eventLuckyRollService,
      [recordData, isLuckyRoll2](EventLuckyRollService& s) { return s.SendLuckyRollRecordAsync(recordData, isLuckyRoll2); });
}

engine::Task<std::optional<ListReply>> ServerManager::GetLuckyRollRecordListAsync(int32_t seasonNumber, int32_t count,
                                                                                  bool isLuckyRoll2) {
  // The season, the count and the variant flag travel unchanged; no range check happens here, so
  // zero or negative numbers reach the service as given.
  return ServiceFacadeAsync<ListReply>(
      ServerFacade("GetLuckyRollRecordListAsync"), _eventLuckyRollService,
      [=](EventLuckyRollService& s) { return s.GetLuckyRollRecordListAsync(seasonNumber, count, isLuckyRoll2); });
}

engine::Task<std::optional<ListReply>> ServerManager::BurgerPyramidRecordAsync(
    std::optional<BurgerPyramidRecordRequest> recordData) {
  // Sending a record yields the same ListReply type as fetching the list, so callers can treat
  // both replies alike.
  return ServiceFacadeAsync<ListReply>(
      ServerFacade("BurgerPyramidRecordAsync"), _eventBurgerPyramidService,
      [recordData](EventBurgerPyramidService& s) { return s.SendBurgerPyramidRecordAsync(recordData); });
}

engine::Task<std::optional<ListReply>> ServerManager::GetBurgerPyramidRecordListAsync(int32_t seasonNumber,
                                                                                      int32_t count) {
  // The name given to ServerFacade is a plain string, so the compiler won't notice if it stops
  // matching the method's name.
  return ServiceFacadeAsync<ListReply>(
      ServerFacade("GetBurgerPyramidRecordListAsync"), _eventBurgerPyramidService,
      [=](EventBurgerPyramidService& s) { return s.GetBurgerPyramidRecordListAsync(seasonNumber, count); });
}

engine::Task<std::optional<ListReply>> ServerManager::LuckyCapsuleRecordAsync(
    std::optional<LuckyCapsuleRecordRequest> recordData, EEventType eventType) {
  // The event type goes along with the record, because one service handles this call for whichever
  // EEventType the caller names.
  return ServiceFacadeAsync<ListReply>(
      ServerFacade("LuckyCapsuleRecordAsync"), _eventLuckyCapsuleService,
      [recordData, eventType](EventLuckyCapsuleService& s) { return s.SendRecordAsync(recordData, eventType); });
}

engine::Task<std::optional<ListReply>> ServerManager::GetLuckyCapsuleRecordListAsync(int32_t seasonNumber, int32_t count,
                                                                                     EEventType eventType) {
  // Reading takes the event type too; season and count alone don't tell the service which event's
  // list is wanted.
  return ServiceFacadeAsync<ListReply>(
      ServerFacade("GetLuckyCapsuleRecordListAsync"), _eventLuckyCapsuleService,
      [=](EventLuckyCapsuleService& s) { return s.GetRecordListAsync(seasonNumber, count, eventType); });
}

engine::Task<std::optional<ListReply>> ServerManager::LuckyMinionRecordAsync(
    std::optional<LuckyMinionRecordRequest> recordData) {
  // An empty `recordData` isn't stopped here; the optional is handed to the service as it is.
  return ServiceFacadeAsync<ListReply>(
      ServerFacade("LuckyMinionRecordAsync"), _eventLuckyMinionService,
      [recordData](EventLuckyMinionService& s) { return s.SendLuckyMinionRecordAsync(recordData); });
}

engine::Task<std::optional<ListReply>> ServerManager::GetLuckyMinionRecordListAsync(int32_t seasonNumber,
                                                                                    int32_t count) {
  return ServiceFacadeAsync<ListReply>(
      ServerFacade("GetLuckyMinionRecordListAsync"), _eventLuckyMinionService,
      [=](EventLuckyMinionService& s) { return s.GetLuckyMinionRecordListAsync(seasonNumber, count); });
}

// ---- curtain call ----

engine::Task<std::optional<ServerResponse<CurtainCallEnterResponse>>> ServerManager::EnterCurtainCallAsync(
    int32_t previousSeasonId, int32_t currentSeasonId) {
  // Both season ids are int32_t, so swapping them would still compile: the previous season goes
  // first, here and in EnterAsync.
  return ServiceFacadeAsync<ServerResponse<CurtainCallEnterResponse>>(
      ServerFacade("EnterCurtainCallAsync"), _curtainCallService,
      [=](CurtainCallService& s) { return s.EnterAsync(previousSeasonId, currentSeasonId); });
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::AddCurtainCallPointAsync(int32_t currentSeasonId,
                                                                                          int32_t addPoint) {
  // Checked before the managers are read, so an uninitialized server ends the call with an error
  // reply. As this isn't a coroutine, the reply has to be wrapped in a finished task.
  if (!CheckServerInitialized()) return engine::FromResult(std::optional(ServerObjectResponse::MakeError("Server not initialized")));
  // Read once: a rerun after the time-out popup sends the same values.
  int32_t profileBorder = 0;
  int32_t profileIcon = 0;
  int32_t appliedPassType = 0;
  // Each manager is looked up on its own, and a missing one leaves its zeros standing. With frame
  // 3, icon 7 and no MembershipManager, the request carries 3, 7 and 0.
  if (Managers* root = Managers::Instance()) {
    if (PlayerDataManager* player = root->GetManager<PlayerDataManager>()) {
      profileBorder = player->EquippedFrameIndex();
      profileIcon = player->EquippedIconIndex();
    }
    if (MembershipManager* membership = root->GetManager<MembershipManager>())
      appliedPassType = membership->GetAppliedPassType();
  }
  // The five numbers are captured as copies. Reading the managers inside the lambda instead could
  // send a different frame, icon or pass on a second run.
  return ServiceFacadeAsync<ServerObjectResponse>(
      ServerFacade("AddCurtainCallPointAsync"), _curtainCallService, [=](CurtainCallService& s) {
        return s.AddPointAsync(currentSeasonId, addPoint, profileBorder, profileIcon, appliedPassType);
      });
}

engine::Task<std::optional<ServerResponse<CurtainCallResetResponse>>> ServerManager::ResetCurtainCallLastSeasonDataAsync(
    int32_t seasonId) {
  // The season to reset is the caller's choice; nothing here compares it with the current one.
  return ServiceFacadeAsync<ServerResponse<CurtainCallResetResponse>>(
      ServerFacade("ResetCurtainCallLastSeasonDataAsync"), _curtainCallService,
      [seasonId](CurtainCallService& s) { return s.ResetLastSeasonDataAsync(seasonId); });
}

engine::Task<std::optional<ServerResponse<CurtainCallRankData>>> ServerManager::GetCurtainCallRankAsync(int32_t seasonId) {
  // The rank comes back in its own reply type, so the template argument must match what
  // GetRankAsync returns.
  return ServiceFacadeAsync<ServerResponse<CurtainCallRankData>>(
      ServerFacade("GetCurtainCallRankAsync"), _curtainCallService,
      [seasonId](CurtainCallService& s) { return s.GetRankAsync(seasonId); });
}

}  // namespace game
