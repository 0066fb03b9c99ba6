// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/present.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "form/descriptions.h"
#include "form/layout.h"
#include "form/seen.h"
#include "logic/clock.h"

namespace form {
namespace {

using Painted = std::array<bool, sim::kLayers.size()>;

std::size_t indexOf(const sim::Layer* layer) {
  return std::size_t(layer - sim::kLayers.data());
}

// The layers seen at some point of the client area.
Painted paintedLayers(const sim::Simulateur& form) {
  // Every cell of the grid that the layers' edges draw shows one layer throughout, so its
  // top-left corner tells which. The edges are found once, as this runs at every step.
  static const auto [xs, ys] = [] {
    std::vector<int> across, down;
    for (const sim::Layer& layer : sim::kLayers) {
      across.insert(across.end(), {layer.rect.Left, layer.rect.Left + layer.rect.Width});
      down.insert(down.end(), {layer.rect.Top, layer.rect.Top + layer.rect.Height});
    }
    for (std::vector<int>* edges : {&across, &down}) {
      std::sort(edges->begin(), edges->end());
      edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    return std::pair{across, down};
  }();
  Painted seen{};
  for (const int x : xs) {
    for (const int y : ys) {
      const sim::Layer* layer = sim::seenLayer(form, x, y);
      if (layer != nullptr) seen.at(indexOf(layer)) = true;
    }
  }
  return seen;
}

// The period of the timer that steps: of the running pair, the forward one with the direction
// bar at forward, the reverse one at reverse (which takes the forward one's period only at its
// next tick), and none between the two.
int period(const sim::Simulateur& form) {
  const int direction = form.HScroll3.Value();
  for (const auto& [forward, reverse] :
       {std::pair{&form.Timer1, &form.Timer5}, std::pair{&form.Timer2, &form.Timer4}}) {
    if (!forward->running() && !reverse->running()) continue;
    if (direction == form.HScroll3.Min()) return forward->running() ? forward->Interval() : 0;
    if (direction == form.HScroll3.Max()) return reverse->running() ? reverse->Interval() : 0;
  }
  return 0;
}

// The pictures that cover the main area when they appear, told in full then: the choice page
// and the about panel.
bool coversMainArea(std::string_view box) {
  return box == "pagechoix" || box == "Picture9";
}

// True once nothing is due at once to change what the screen shows: the poller, the one timer
// left running when the motor stops, would store nothing new at its next tick.
bool settled(const sim::Simulateur& form) {
  return !form.Timer3.running() || sim::atFixedPoint(form, 3);
}

// What a stop tells: the about panel when it covers the step, else what the main area shows.
std::string_view seenAtStop(const sim::Simulateur& form) {
  return form.Picture9.Visible ? std::string_view("Picture9") : seenInMainArea(form);
}

std::string full(std::string_view box) {
  return accessibleName(box) + " : " + accessibleDescription(box);
}

// The layer's place in sim::kLayers, or its size when no layer has that name.
std::size_t layerIndex(std::string_view name) {
  std::size_t i = 0;
  while (i < sim::kLayers.size() && sim::kLayers.at(i).name != name) ++i;
  return i;
}

// The layer's own name, which outlives any copy of it.
std::string_view layerNamed(std::string_view name) {
  return sim::kLayers.at(layerIndex(name)).name;
}

bool isPictureBox(std::string_view name) {
  const Control* c = findControl(name);
  return c != nullptr && c->kind == PictureBox;
}

}  // namespace

View viewOf(const sim::Simulateur& form) {
  View v;
  const Painted painted = paintedLayers(form);
  for (std::size_t i = 0; i < sim::kLayers.size(); ++i) {
    const sim::Layer& layer = sim::kLayers.at(i);
    BoxView& box = v.boxes.at(i);
    box.visible = (form.*layer.box).Visible;
    box.painted = painted.at(i);
    box.exposed = shownToReader(form, layer.name);
    box.tabStop = box.exposed;
  }
  for (std::size_t i = 0; i < kLiveLabels.size(); ++i) {
    const std::string_view caption = (form.*kLiveLabels.at(i).model).Caption;
    v.labels.at(i) = {caption, labelName(kLiveLabels.at(i).name, caption)};
  }
  for (std::size_t i = 0; i < kBars.size(); ++i) {
    const sim::ScrollBar& model = form.*kBars.at(i).model;
    v.bars.at(i) = {model.Min(),         model.Max(),
                    model.Value(),       model.SmallChange(),
                    model.LargeChange(), valueWords(kBars.at(i).name, model.Value())};
  }
  v.ended = form.ended();
  return v;
}

bool paintedAtLoad(std::string_view box) {
  static const Painted atLoad = paintedLayers(sim::Simulateur{});
  const std::size_t i = layerIndex(box);
  return i < atLoad.size() && atLoad.at(i);
}

std::string_view focusFor(const sim::Simulateur& form, std::string_view focused) {
  if (!focused.empty() && (!isPictureBox(focused) || shownToReader(form, focused))) {
    return focused;
  }
  const std::string_view seen = seenInMainArea(form);
  return seen.empty() ? kTabOrder.front()->name : seen;
}

Presentation Presenter::present(const sim::Simulateur& before, const sim::Simulateur& after,
                                std::string_view focused, long long now) {
  Presentation p;
  p.view = viewOf(after);
  for (const sim::Layer& layer : sim::kLayers) {
    p.boxesChanged = p.boxesChanged || !((before.*layer.box) == (after.*layer.box));
  }
  for (const LiveLabel& label : kLiveLabels) {
    p.labelsChanged = p.labelsChanged || !((before.*label.model) == (after.*label.model));
  }
  for (const Bar& bar : kBars) {
    p.barsChanged = p.barsChanged || !((before.*bar.model) == (after.*bar.model));
  }
  if (after.ended()) {
    stopUntold_ = false;
    holder_ = {};
    return p;
  }
  if (stepping(before) && !stepping(after)) stopUntold_ = true;
  if (stepping(after)) stopUntold_ = false;
  const bool stopSettles = stopUntold_ && settled(after);

  // Only a picture box that has the focus and is no longer seen gives it up; a step picture the
  // running motor hides keeps it instead, so that the reader is not taken from step to step. It
  // holds the focus until the focus leaves it, or until the stop is told.
  const std::string_view heldBefore = holder_;
  const bool held = !holder_.empty() && focused == holder_;
  holder_ = {};
  if (isPictureBox(focused)) {
    const std::string_view to = focusFor(after, focused);
    if (to != focused && isStepPicture(focused) &&
        (stepping(after) || (held && stopUntold_ && !stopSettles))) {
      holder_ = layerNamed(focused);
    } else if (to != focused) {
      p.focus = to;
    }
  }
  if (!holder_.empty()) {
    BoxView& box = p.view.boxes.at(layerIndex(holder_));
    box.holdsFocus = box.exposed = box.tabStop = true;
  }
  p.boxesChanged = p.boxesChanged || holder_ != heldBefore;
  // The reader reads a step picture in full when the focus comes onto it.
  const std::string_view reads = p.focus.empty() ? focused : p.focus;
  if (reads != focused_ && isStepPicture(reads) && stepping(after)) {
    saidUntil_ = std::max(saidUntil_, now + kReadInFullGap);
  }
  focused_ = std::string(reads);

  std::string_view told;
  bool inFull = false;
  if (stopSettles) {
    stopUntold_ = false;
    told = seenAtStop(after);
    inFull = true;
  } else if (stepping(after) && period(after) >= kToldPeriod &&
             seenStep(after) != seenStep(before) && now >= saidUntil_) {
    told = seenStep(after);
    saidUntil_ = now + kToldGap;
  } else if (!stepping(after) && !stopUntold_) {
    // What appears over the main area while the motor stands still: the about panel after "?",
    // the choice page after "Alimentation".
    for (std::size_t i = 0; i < sim::kLayers.size(); ++i) {
      const std::string_view box = sim::kLayers.at(i).name;
      if (coversMainArea(box) && p.view.boxes.at(i).exposed && !shownToReader(before, box)) {
        told = box;
        inFull = true;
        break;
      }
    }
  }
  // The focus moving onto it already has it read, name and description: one event, one utterance.
  if (told.empty() || told == p.focus) return p;
  p.announcement = inFull ? full(told) : runningStepWords(told);
  return p;
}

std::string toldAfterNextStep(const sim::Simulateur& before, const sim::Simulateur& after) {
  const std::string_view seen = seenStep(after);
  if (seen.empty() || seen == seenStep(before)) return {};
  return accessibleName(seen);
}

}  // namespace form
