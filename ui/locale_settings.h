#pragma once

#include <QString>

#include "core/separators.h"

namespace ir2153::ui {

// The locale's raw number settings, before the one-character rule is applied.
struct LocaleNumberSettings {
  QString decimal;
  QString grouping;
};

using LocaleNumberSettingsSource = LocaleNumberSettings (*)();

// Where the window asks for the settings: the system locale, unless a test replaces it.
extern LocaleNumberSettingsSource localeNumberSettings;

LocaleNumberSettings SystemLocaleNumberSettings();
Separators CurrentSeparators();

}  // namespace ir2153::ui
