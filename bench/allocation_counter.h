#pragma once

#include <cstddef>

namespace ir2153::bench {

/// Calls of the global operator new (every form) since the program started. The counting
/// operators replace the library's in every program that links allocation_counter.cpp.
std::size_t AllocationCount();

/// Calls of malloc, calloc and realloc since the program started, operator new's among them:
/// the C library's and Qt's own allocations, which bypass operator new.
std::size_t MallocCount();

}  // namespace ir2153::bench
