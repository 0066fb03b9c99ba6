#pragma once

namespace bench {

// Heap allocations through operator new since the program started.
long long heapAllocations();

}  // namespace bench
