#pragma once
// An Ark manager over a record of the test's own, with the Ark tables of a temporary asset
// folder (Write puts a row there before Wire), the wallet's broker and locator, and the server
// clock of the engine's manual one when a test gives a clock.

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/ark/ArkManager.h"
#include "support/TempDir.h"

namespace test_ark {

class ArkTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    ark = &Give<game::ArkManager>();
    record = std::make_shared<game::ArkSaveDataType>();
  }
  void TearDown() override {
    ark->ExitArkMode();
    WalletTest::TearDown();
  }
  // One table row as its data asset (path under the asset folder, JSON text).
  void Write(const std::string& path, const std::string& json) { dir.Write(path, json); }
  // Wires the manager over the record and the written tables.
  void Wire() {
    db = std::make_unique<engine::AssetDatabase>(dir.Path());
    ark->UseAssetDatabase(db.get());
    ark->UseSaveData(record);
  }
  void OptionRow(int32_t rareRate, int32_t epicRate) {
    Write("ScriptableObjects/ArkOptionData1/1.json",
          R"({"index":1,"slotUnlockCost1":500,"slotUnlockCost2":1500,"slotUnlockCost3":3000,"slotUnlockCost4":6000,)"
          R"("rankUnlockCost2":3000,"rankUnlockCost3":5000,"rareKeyExchangeAmount":)" +
              std::to_string(rareRate) + R"(,"epicKeyExchangeAmount":)" + std::to_string(epicRate) + "}");
  }
  void Module(int32_t id, int32_t type, const std::string& values) {
    Write("ScriptableObjects/ArkModuleData/" + std::to_string(id) + ".json",
          R"({"moduleId":)" + std::to_string(id) + R"(,"moduleType":)" + std::to_string(type) +
              R"(,"effectValues":)" + values + R"(,"weight":1})");
  }
  void Activate(int32_t id) {
    record->ownedModules.push_back(std::to_string(id));
    record->activeModules.push_back(std::to_string(id));
  }

  support::TempDir dir;
  std::unique_ptr<engine::AssetDatabase> db;
  game::ArkManager* ark = nullptr;
  std::shared_ptr<game::ArkSaveDataType> record;
};

}  // namespace test_ark
