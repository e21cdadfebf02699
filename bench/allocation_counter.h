#pragma once

#include <cstddef>

namespace ir2153::bench {

/// Calls of the global operator new (every form) since the program started. The counting
/// operators replace the library's in every program that links allocation_counter.cpp.
std::size_t AllocationCount();

}  // namespace ir2153::bench
