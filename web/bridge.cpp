// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bridge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clock.h"
#include "descriptions.h"
#include "json.h"
#include "layers.h"
#include "layout.h"
#include "present.h"
#include "procedures.h"

namespace {

// The one form of the page and its run-time, alive for the page's whole life.
sim::Simulateur page;
// Declared after page, which it drives: globals in one file are built in the order written, and
// shown below reads page as well.
sim::SimulatedClock runtime(page);
form::Presenter presenter;
// What the last event, advance or bar move gave the page to show.
form::Presentation shown{form::viewOf(page), {}, {}, false, false, false};
std::string answer;  // the text returned by the last call

// The latest time the clock accepts: a whole period must still fit after it.
constexpr double kLatest = 9.0e15;

// Keeps the text in answer so that the pointer outlives the call. The next call through here
// overwrites it, so the caller copies the text out first.
const char* give(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

void json(std::string& out, std::string_view text) {
  web::appendJsonString(out, text);
}

// Each pair ends with a comma, the last one too; close() takes that one away, so an object filled
// by field() must be ended with close().
void field(std::string& out, std::string_view name, std::string_view text) {
  json(out, name);
  out += ':';
  json(out, text);
  out += ',';
}

void field(std::string& out, std::string_view name, long long number) {
  json(out, name);
  out += ':' + std::to_string(number) + ',';
}

// Drops the comma left by the last element; an empty list has none, so "[" simply becomes "[]".
// The text must not be empty, since back() needs a character: callers have already written the
// opening bracket.
void close(std::string& out, char bracket) {
  if (out.back() == ',') out.pop_back();
  out += bracket;
}

// A colour as the page's style writes it: #rrggbb.
std::string css(std::uint32_t rgb) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string out = "#";
  // Six hex digits, highest first: 0x1a2b3c gives 1 at shift 20, a at 16 and so on, ending as
  // #1a2b3c. Bits above the low 24 are ignored.
  for (int shift = 20; shift >= 0; shift -= 4) out += kHex.at((rgb >> shift) & 0xF);
  return out;
}

std::string_view kindName(form::Kind kind) {
  switch (kind) {
    case form::PictureBox:
      return "PictureBox";
    case form::Timer:
      return "Timer";
    case form::Button:
      return "Button";
    case form::HScrollBar:
      return "HScrollBar";
    case form::Label:
      return "Label";
  }
  return "";
}

// Written by hand under one comma rule: each item of a list is followed by a comma that the
// closing close() removes, and the next section then begins with its own comma.
std::string layoutJson() {
  std::string out = "{";
  field(out, "caption", form::kCaption);
  field(out, "width", form::pixels(form::kClientWidth));
  field(out, "height", form::pixels(form::kClientHeight));
  field(out, "face", css(form::kFaceRgb));
  out += "\"controls\":[";
  for (const form::Control& c : form::kControls) {
    out += '{';
    field(out, "name", c.name);
    field(out, "kind", kindName(c.kind));
    field(out, "left", form::pixels(c.Left));
    field(out, "top", form::pixels(c.Top));
    field(out, "width", form::pixels(c.Width));
    field(out, "height", form::pixels(c.Height));
    field(out, "caption", c.Caption);
    field(out, "fontSize", form::pixelSize(c.font));
    // 700 is bold in CSS; every font but NoFont is given that weight, and 0 marks a control
    // without one.
    field(out, "fontWeight", c.font == form::NoFont ? 0 : 700);
    field(out, "fontItalic", c.font == form::BoldItalic12 ? 1 : 0);
    field(out, "back", c.BackColor);
    field(out, "fore", c.ForeColor);
    field(out, "backColour", css(form::rgbOf(c.BackColor, form::kFaceRgb)));
    field(out, "foreColour", css(form::rgbOf(c.ForeColor, form::kTextRgb)));
    field(out, "bar", form::barNumber(c.name));
    field(out, "look", c.look);
    field(out, "tabIndex", c.TabIndex);
    field(out, "accessibleName", form::accessibleName(c.name));
    field(out, "description", form::accessibleDescription(c.name));
    close(out, '}');
    out += ',';
  }
  close(out, ']');
  out += ",\"menus\":[";
  for (const form::Menu& m : form::kMenus) {
    out += '{';
    field(out, "name", m.name);
    field(out, "caption", m.Caption);
    field(out, "parent", m.parent);
    field(out, "accessibleName", form::accessibleName(m.name));
    // Uses the same lookup as simulateur_event, so 0 marks a menu whose click would run nothing.
    field(out, "routed", form::routeOf(m.name) == nullptr ? 0 : 1);
    close(out, '}');
    out += ',';
  }
  close(out, ']');
  out += ",\"looks\":{";
  field(out, "frame3D", form::kFrame3D);
  field(out, "frameFlat", form::kFrameFlat);
  field(out, "cancel", form::kCancel);
  field(out, "centred", form::kCentred);
  field(out, "left", form::kLeft);
  field(out, "border", form::kBorder);
  field(out, "autoSize", form::kAutoSize);
  close(out, '}');
  out += ",\"changes\":{";
  field(out, "layers", SIMULATEUR_LAYERS);
  field(out, "label3", SIMULATEUR_LABEL3);
  field(out, "bars", SIMULATEUR_BARS);
  field(out, "told", SIMULATEUR_TOLD);
  field(out, "focus", SIMULATEUR_FOCUS);
  close(out, '}');
  out += ",\"layers\":[";
  for (const sim::Layer& layer : sim::kLayers) {
    json(out, layer.name);
    out += ',';
  }
  close(out, ']');
  out += ",\"layerStates\":{";
  field(out, "visible", SIMULATEUR_VISIBLE);
  field(out, "painted", SIMULATEUR_PAINTED);
  field(out, "exposed", SIMULATEUR_EXPOSED);
  field(out, "tabStop", SIMULATEUR_TAB_STOP);
  close(out, '}');
  out += '}';
  return out;
}

// The layers whose view passes the test, from the bottom of the stack up when told to a reader,
// as the window tells them: the main area's picture first, then those above it.
template <class Test>
std::string namesOf(Test test, bool upwards) {
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < sim::kLayers.size(); ++i) {
    // The view's boxes and kLayers share their index: box i is the state of layer i, and both must
    // keep the same order.
    if (test(shown.view.boxes.at(i))) names.push_back(sim::kLayers.at(i).name);
  }
  if (upwards) std::reverse(names.begin(), names.end());
  std::string out;
  for (const std::string_view name : names) {
    if (!out.empty()) out += ',';
    out += name;
  }
  return out;
}

// What the page shows of the presentation just made, as a sum of SIMULATEUR_LAYERS and the rest.
int changes() {
  // Each part has its own bit: a new caption with an announcement gives 2 + 8 = 10.
  int out = shown.announcement.empty() ? 0 : SIMULATEUR_TOLD;
  if (shown.boxesChanged) out |= SIMULATEUR_LAYERS;
  if (shown.label3Changed) out |= SIMULATEUR_LABEL3;
  if (shown.barsChanged) out |= SIMULATEUR_BARS;
  if (!shown.focus.empty()) out |= SIMULATEUR_FOCUS;
  return out;
}

// Presents the step from `before` to the form now, `focused` holding the focus before it.
int present(const sim::Simulateur& before, const char* focused) {
  // Replaces shown whole, so pointers handed out earlier into its strings no longer hold. A null
  // focus is passed on as an empty name.
  shown = presenter.present(before, page, focused == nullptr ? "" : focused);
  return changes();
}

// Nothing new to show: the last presentation's view stands, with nothing to say or move.
void nothingNew() {
  // Run first by each call that may change the form, so that one returning early leaves changes()
  // at 0 instead of repeating the previous step.
  shown.announcement.clear();
  shown.focus = {};
  shown.boxesChanged = shown.label3Changed = shown.barsChanged = false;
}

}  // namespace

extern "C" {

int simulateur_advance(double now, const char* focused) {
  nothingNew();
  // Written as a negation so that NaN, for which every comparison is false, is turned away along
  // with times not past the clock.
  if (!(now > double(runtime.now()))) return 0;
  // A copy, not a reference: the clock changes page in place, and present() needs the state from
  // before.
  const sim::Simulateur before = page;
  // Capped before the cast, which is undefined for a double too large for the integer. The clock
  // counts whole milliseconds: 1234.9 advances it to 1234, and the fraction counts again in the
  // page's next, later time.
  const auto end = static_cast<long long>(std::floor(std::fmin(now, kLatest)));
  runtime.advance(end - runtime.now());
  return present(before, focused);
}

// The result tells only whether a procedure ran, even one that changed nothing; what changed is
// read with simulateur_changed.
int simulateur_event(const char* control, const char* focused) {
  nothingNew();
  const auto procedure = form::routeOf(control);
  if (procedure == nullptr || page.ended()) return 0;
  const sim::Simulateur before = page;
  runtime.run(procedure);
  present(before, focused);
  return 1;
}

void simulateur_set_bar(int n, double value) {
  nothingNew();
  sim::ScrollBar* b = form::barNumbered(page, n);
  // NaN has to stop here: fmin would return its other argument, and the bar would be asked to go
  // to 9.0e15.
  if (b == nullptr || std::isnan(value) || page.ended()) return;
  const sim::Simulateur before = page;
  // The clamp only makes the cast defined; setValue applies the bar's own range. The cast cuts
  // towards zero, so 12.7 becomes 12.
  b->setValue(static_cast<long long>(std::fmax(-kLatest, std::fmin(value, kLatest))));
  present(before, nullptr);
}

// Reads the last presentation, not the live form. Bars count from 1, so bar 1 is at index 0; an
// unknown bar or field gives 0, which a real property may also hold.
int simulateur_bar(int n, int field) {
  if (n < 1 || n > int(shown.view.bars.size())) return 0;
  const form::BarView& b = shown.view.bars.at(std::size_t(n) - 1);
  switch (field) {
    case 0:
      return b.Min;
    case 1:
      return b.Max;
    case 2:
      return b.Value;
    case 3:
      return b.SmallChange;
    case 4:
      return b.LargeChange;
    default:
      return 0;
  }
}

// Points into shown rather than answer, so it holds until the next presentation.
const char* simulateur_bar_words(int n) {
  if (n < 1 || n > int(shown.view.bars.size())) return "";
  return shown.view.bars.at(std::size_t(n) - 1).words.c_str();
}

const char* simulateur_exposed() {
  return give(namesOf([](const form::BoxView& b) { return b.exposed; }, true));
}

const char* simulateur_painted() {
  return give(namesOf([](const form::BoxView& b) { return b.painted; }, false));
}

const char* simulateur_layers() {
  std::string out;
  for (const form::BoxView& b : shown.view.boxes) {
    // The sum runs from 0 to 15, so the characters go past '9': visible and painted give '3', all
    // four give '?'. A reader subtracts the code of '0' instead of parsing a digit.
    out += char('0' + (b.visible ? SIMULATEUR_VISIBLE : 0) + (b.painted ? SIMULATEUR_PAINTED : 0) +
                (b.exposed ? SIMULATEUR_EXPOSED : 0) + (b.tabStop ? SIMULATEUR_TAB_STOP : 0));
  }
  return give(std::move(out));
}

// Reading resets nothing, so it can be asked repeatedly until the next event, advance or bar move.
int simulateur_changed() {
  return changes();
}

const char* simulateur_focus() {
  return give(std::string(shown.focus));
}

const char* simulateur_focus_for(const char* focused) {
  // Asks the live form and leaves the last presentation untouched.
  return give(std::string(form::focusFor(page, focused == nullptr ? "" : focused)));
}

const char* simulateur_label3() {
  return give(std::string(shown.view.label3Caption));
}

const char* simulateur_label3_name() {
  return shown.view.label3Name.c_str();
}

double simulateur_next_due() {
  // An ended program gives -1 whatever the clock still holds, so the page stops waiting for ticks.
  return page.ended() ? -1.0 : double(runtime.nextDue());
}

double simulateur_now() {
  return double(runtime.now());
}

int simulateur_ended() {
  return page.ended() ? 1 : 0;
}

const char* simulateur_announcement() {
  return shown.announcement.c_str();
}

const char* simulateur_layout() {
  return give(layoutJson());
}
}
