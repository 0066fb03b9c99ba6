// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "form/layout.h"
#include "logic/layers.h"
#include "logic/simulateur.h"

// What a binding shows of the form after each event or tick, decided once for every binding:
// the picture boxes as drawn and as told to a screen reader, where the focus goes, Label3, the
// scroll bars with their values in words, and what is said aloud. A binding applies it and
// decides nothing of its own.
namespace form {

// A picture box as shown.
struct BoxView {
  bool visible = false;  // its Visible: drawn
  bool painted = false;  // seen at some point of the client area: worth having its picture
  bool exposed = false;  // told to a screen reader as showing
  bool tabStop = false;  // takes the focus, by Tab or otherwise: only a box a sighted user sees
  // Keeps the focus while the running motor has hidden it: drawn over the other pictures as its
  // focus frame alone, without its picture, and taking no pointer; exposed and a tab stop.
  bool holdsFocus = false;
  friend bool operator==(const BoxView&, const BoxView&) = default;
};

// A scroll bar as shown: the model's range, steps and value, and the value in words.
struct BarView {
  int Min = 0, Max = 0, Value = 0, SmallChange = 0, LargeChange = 0;
  std::string words;
  friend bool operator==(const BarView&, const BarView&) = default;
};

// A label whose caption the procedures write, as shown.
struct LabelView {
  std::string_view caption;
  std::string name;  // read under its heading
  friend bool operator==(const LabelView&, const LabelView&) = default;
};

// Everything shown of one state of the form.
struct View {
  std::array<BoxView, sim::kLayers.size()> boxes{};  // in the order of sim::kLayers
  std::array<LabelView, kLiveLabels.size()> labels;  // in the order of kLiveLabels
  std::array<BarView, 3> bars;                       // HScroll1 .. HScroll3, in the order of kBars
  bool ended = false;                                // "Quitter" has run: nothing more is shown
  friend bool operator==(const View&, const View&) = default;
};

// The shortest step period whose steps are told, by name; faster runs are told only when they
// stop.
inline constexpr int kToldPeriod = 1000;

// The least time between two steps told while the motor runs: longer than a screen reader takes
// to say one, so that a step is told only once the one before has been said, and the speech never
// falls behind the motor. A running step is told by its number alone ("notification Pas 3." lasts
// 1.45 to 1.51 s in espeak-ng's French at Orca's default rate, where "notification Pas 3
// unipolaire." took 2.03 s, longer than the gap itself), which leaves half a second for a telling
// that comes late on a loaded machine.
inline constexpr int kToldGap = 2000;

// The least time between the focus coming onto a step picture while the motor runs, when the
// reader reads its name and description, and the next step told: as long as that reading lasts
// (11.8 s for a full step of the bipolar supply in espeak-ng's French, 13.4 s for the longest
// half step), so that no step told waits behind it.
inline constexpr int kReadInFullGap = 13500;

// The view of the form as it stands.
View viewOf(const sim::Simulateur& form);

// True when the picture box is painted in the load view, so that its picture is needed for the
// first frame.
bool paintedAtLoad(std::string_view box);

// The control that is to hold the focus when `focused` held it (empty: none of the form's
// controls): `focused` itself while it can, else the picture box seen in the main area, else the
// first control in tab order. A picture box no longer seen can never keep it.
std::string_view focusFor(const sim::Simulateur& form, std::string_view focused);

// What a binding applies after one event or tick.
struct Presentation {
  View view;
  std::string_view focus;    // the control the focus moves to, or empty when it stays
  std::string announcement;  // what is said aloud, or empty
  bool boxesChanged = false, labelsChanged = false, barsChanged = false;
};

// Gives the presentation of each event or tick in turn. It keeps what a single step cannot know:
// a stop of the motor not yet told, since a stop is told once the poller's tick that follows it
// has settled what the screen shows; when what was last said of the steps is over; where the
// focus was; and the step picture that holds the focus while the motor runs.
class Presenter {
 public:
  // The presentation of the step from `before` to `after` at `now` (ms since load), `focused`
  // holding the focus before it. While the motor runs a new step is told by its number (runningStepWords), at
  // periods of the stepping timer of kToldPeriod or longer, no sooner than kToldGap after the
  // last telling and kReadInFullGap after the focus came onto a step picture; a stop is told in
  // full by what is then seen: the step held, or the choice page or the about panel over it; and
  // the choice page or the about panel told in full when it appears while the motor stands still.
  // Nothing is said that the focus moving there already says. A focused step picture that a step
  // hides keeps the focus while the motor runs, as the focus holder, until the focus leaves it or
  // the stop is told: the focus then moves to the picture seen in the main area.
  Presentation present(const sim::Simulateur& before, const sim::Simulateur& after,
                       std::string_view focused, long long now);

  // The step picture that holds the focus while the motor runs, or empty.
  std::string_view focusHolder() const { return holder_; }

 private:
  bool stopUntold_ = false;
  std::string_view holder_;  // a name of sim::kLayers
  long long saidUntil_ = 0;  // when what was last said of the steps is over
  std::string focused_;      // the focus after the last presentation
};

// What "Pas suivant" tells when the presentation of its step tells nothing else: the step
// picture newly seen by its short name, as a step of a slow run is told; empty when the step
// showed no new picture.
std::string toldAfterNextStep(const sim::Simulateur& before, const sim::Simulateur& after);

}  // namespace form
