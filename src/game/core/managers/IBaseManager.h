#pragma once
// The contract of every manager: how the factory configures it, how the registry orders it, how
// start-up initialises and shutdown cleans it up, and how others ask whether it is ready.

#include <cstdint>

#include "engine/tasks/Task.h"

namespace game {

class IBaseManager {
 public:
  virtual ~IBaseManager() = default;

  virtual bool IsInitialized() const = 0;
  // Lower values initialise earlier.
  virtual int32_t InitializePriority() const = 0;
  // Whether start-up initialises the manager.
  virtual bool AutoInitialize() const = 0;
  virtual engine::Task<> InitializeAsync() = 0;
  virtual void Cleanup() = 0;
  virtual void ConfigureManager(int32_t priority, bool autoInitialize) = 0;
};

// Something that releases its state once on Dispose (plain-object managers, the tick service).
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace game
