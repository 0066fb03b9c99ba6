// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Replaces the global operator new of the benchmark program to count its heap allocations. In a
// file of its own, so that no call to it is inlined next to a built-in delete.
#include "bench/allocations.h"

#include <cstdlib>
#include <new>

namespace {

long long allocations = 0;

}  // namespace

namespace bench {

long long heapAllocations() {
  return allocations;
}

}  // namespace bench

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
