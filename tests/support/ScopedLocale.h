#pragma once
// Selects a locale of the engine's localisation service for one scope and puts the one selected
// before back when the scope ends, so a test can build a screen in Korean and see that its fixed
// captions come from the tables, not from English written in its layout.
//
//   support::ScopedLocale korean("ko");

#include <string>

#include "engine/localization/LocalizationService.h"

namespace support {

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* code) {
    engine::LocalizationService& service = engine::LocalizationService::Default();
    service.Initialize();
    if (const engine::Locale* selected = service.SelectedLocale()) _previous = selected->code;
    _selected = service.SetSelectedLocale(code);
  }
  ~ScopedLocale() {
    if (!_previous.empty()) engine::LocalizationService::Default().SetSelectedLocale(_previous);
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  // Whether the locale asked for exists and is now selected.
  bool Selected() const { return _selected; }

 private:
  std::string _previous;
  bool _selected = false;
};

}  // namespace support
