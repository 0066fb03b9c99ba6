// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bench {

// Heap allocations through operator new since the program started.
long long heapAllocations();

}  // namespace bench
