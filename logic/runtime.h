// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the form's procedures rely on from the window run-time, as code that the simulated clock
// and the Qt binding both obey.

namespace sim {

// A timer of the form. It ticks only while Enabled and with a non-zero Interval.
class Timer {
 public:
  bool Enabled() const { return enabled_; }
  int Interval() const { return interval_; }

  // Stores Enabled; storing the value it already holds changes nothing.
  void setEnabled(bool enabled);
  // Stores Interval; storing the value it already holds leaves the running count alone.
  void setInterval(int interval);

  // True while the timer ticks: Enabled and Interval not 0.
  bool running() const { return enabled_ && interval_ != 0; }

  // True once after any store that must restart or stop the count; clears the mark.
  bool takeRestart();

  friend bool operator==(const Timer&, const Timer&) = default;

 private:
  bool enabled_ = true;
  int interval_ = 0;
  bool restart_ = false;
};

// A horizontal scroll bar of the form. Its Value always lies within Min .. Max.
class ScrollBar {
 public:
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const { return value_; }
  int SmallChange() const { return smallChange_; }
  int LargeChange() const { return largeChange_; }

  // Stores Min; a Value below it moves up to it.
  void setMin(int min);
  // Stores Max; a Value above it moves down to it.
  void setMax(int max);
  void setSmallChange(int step) { smallChange_ = step; }
  void setLargeChange(int step) { largeChange_ = step; }
  // The user's move: the bar keeps any requested value within Min .. Max.
  void setValue(long long value);

  friend bool operator==(const ScrollBar&, const ScrollBar&) = default;

 private:
  int min_ = 0;
  int max_ = 32767;
  int value_ = 0;
  int smallChange_ = 1;
  int largeChange_ = 1;
};

}  // namespace sim
