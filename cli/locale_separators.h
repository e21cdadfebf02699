#pragma once

#include "core/separators.h"

namespace ir2153::cli {

/// The separators of the user's numeric locale as UTF-8: on Windows the user locale with
/// the user's own changes, elsewhere the locale of LC_ALL, LC_NUMERIC or LANG.
Separators LocaleSeparators();

}  // namespace ir2153::cli
