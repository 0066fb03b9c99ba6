// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/runtime.h"

#include <algorithm>
#include <utility>

namespace sim {

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  restart_ = true;
}

void Timer::setInterval(int interval) {
  if (interval == interval_) return;
  interval_ = interval;
  restart_ = true;
}

bool Timer::takeRestart() {
  return std::exchange(restart_, false);
}

void ScrollBar::setMin(int min) {
  min_ = min;
  value_ = std::max(value_, min_);
}

void ScrollBar::setMax(int max) {
  max_ = max;
  value_ = std::min(value_, max_);
}

void ScrollBar::setValue(long long value) {
  // Min can exceed Max between two stores of a new range; Min wins, as it is stored last.
  value_ = static_cast<int>(std::max<long long>(min_, std::min<long long>(value, max_)));
}

}  // namespace sim
