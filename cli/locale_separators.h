#pragma once

#include "core/separators.h"

namespace ir2153::cli {

/// The separators of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG), as UTF-8.
Separators LocaleSeparators();

}  // namespace ir2153::cli
