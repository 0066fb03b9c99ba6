// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/bridge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/chronogram.h"
#include "form/descriptions.h"
#include "form/input.h"
#include "form/layout.h"
#include "form/midend.h"
#include "form/present.h"
#include "logic/layers.h"
#include "web/json.h"

namespace {

// The one running form of the page, alive for the page's whole life.
form::Midend page;
// The two buffers are separate, so a call that returns numbers leaves the last text alone, and the
// other way round. The page gets bare pointers into them and frees nothing.
std::string answer;            // the text returned by the last call
std::array<int, 8> numbers{};  // the numbers returned by the last call

// The latest time the clock accepts: a whole period must still fit after it.
constexpr double kLatest = 9.0e15;

// A time from the page as the midend counts it: whole milliseconds, none before load.
long long ms(double now) {
  // Written as a negated comparison so that NaN, for which every comparison is false, also gives 0
  // along with zero and negative times.
  if (!(now > 0)) return 0;
  // The bound comes before the cast because casting a double too large for long long is undefined.
  // Infinity thus becomes 9.0e15, and 12.7 becomes 12.
  return static_cast<long long>(std::floor(std::fmin(now, kLatest)));
}

// Building a string_view from a null pointer is undefined, so a null name becomes the empty one
// here, before it reaches the midend.
std::string_view name(const char* s) {
  return s == nullptr ? std::string_view() : std::string_view(s);
}

// Takes the text over into the static buffer, so the pointer outlives the caller's local string.
// The next text given replaces it and may free the old storage.
const char* give(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

void json(std::string& out, std::string_view text) {
  web::appendJsonString(out, text);
}

// Leaves a comma after each field, so fields can be chained without knowing which is last; close()
// then drops the final one. Name "a" with text "b" appends "a":"b", comma included.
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

// Removes at most one trailing comma, then writes the bracket: {"a":1, becomes {"a":1} and an
// empty [ becomes []. The text must not be empty, since back() reads its last character; callers
// have written the opening bracket by then. No comma follows the bracket, so a caller that goes on
// must add it.
void close(std::string& out, char bracket) {
  if (out.back() == ',') out.pop_back();
  out += bracket;
}

// A colour as the page's style writes it: #rrggbb.
std::string css(std::uint32_t rgb) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string out = "#";
  // Takes six groups of four bits from the highest down, so leading zeros are kept and bits above
  // the lowest 24 are ignored: 0x0080FF gives #0080ff.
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

// The places of the chronogram's table, in pixels, as fields: the row headers' width, a column's
// width, a row's height, and the places of a trace's levels from its row's top and its width.
void chronogramPlaces(std::string& out) {
  // Both the layout and the open chronogram include these fields, so the page reads the same
  // places from either. The last comma is left for the caller's close().
  field(out, "columnCount", (long long)form::kChronogramColumns);
  field(out, "headerWidth", form::kChronogramHeaderWidth);
  field(out, "columnWidth", form::kChronogramColumnWidth);
  field(out, "rowHeight", form::kChronogramRowHeight);
  field(out, "high", form::kTraceHigh);
  field(out, "middle", form::kTraceMiddle);
  field(out, "low", form::kTraceLow);
  field(out, "traceWidth", form::kTraceWidth);
}

// A row's kind as the page reads it: 0 text, 1 switch, 2 winding.
int rowKind(const form::ChronogramRow& row) {
  switch (row.kind) {
    case form::ChronogramRowKind::Switch:
      return 1;
    case form::ChronogramRowKind::Winding:
      return 2;
    case form::ChronogramRowKind::Pas:
    case form::ChronogramRowKind::Rotor:
      break;
  }
  return 0;
}

// A column of the chronogram as an object: its header, then each row's cell and level.
void chronogramColumn(std::string& out, const form::Chronogram& c,
                      const form::ChronogramColumn& column) {
  out += '{';
  field(out, "header", form::chronogramHeader(column));
  json(out, "cells");
  out += ":[";
  // Cells and levels walk the same rows in the same order, so entry i of each array belongs to
  // entry i of the "rows" that simulateur_chronogram writes.
  for (const form::ChronogramRow& row : c.rows()) {
    json(out, form::chronogramCell(row, column));
    out += ',';
  }
  close(out, ']');
  out += ',';
  json(out, "levels");
  out += ":[";
  for (const form::ChronogramRow& row : c.rows()) {
    out += std::to_string(form::chronogramLevel(row, column)) + ',';
  }
  close(out, ']');
  close(out, '}');
}

// The fields that follow the columns: how many have entered since the chronogram started
// afresh, the lines of steps and angle, and "Pas suivant".
void chronogramCounts(std::string& out, const form::Chronogram& c) {
  field(out, "added", c.columnsAdded());
  field(out, "steps", c.stepsText());
  field(out, "angle", c.angleText());
  // This state comes from the midend, not from the chronogram passed in, so c must be the page's
  // own open chronogram for the two to agree.
  const form::NextStep next = page.nextStepState();
  json(out, "next");
  out += ":{";
  field(out, "enabled", next.enabled ? 1 : 0);
  field(out, "description", next.description);
  close(out, '}');
}

// Writes the whole object in one pass from the form's stored tables and constants, without reading
// the running page, so the text is the same whenever it is asked for. Commas need care: after
// close() the next key brings its own, while after field() one is already there.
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
    // A control without a font gets weight 0, which tells it apart from the others, all given the
    // bold weight 700.
    field(out, "fontWeight", c.font == form::NoFont ? 0 : 700);
    field(out, "fontItalic", c.font == form::BoldItalic12 ? 1 : 0);
    // The stored colour goes out as it is, and the two fields further down give it resolved to
    // #rrggbb, with the form's face or text colour passed along for the resolving.
    field(out, "back", c.BackColor);
    field(out, "fore", c.ForeColor);
    field(out, "backColour", css(form::rgbOf(c.BackColor, form::kFaceRgb)));
    field(out, "foreColour", css(form::rgbOf(c.ForeColor, form::kTextRgb)));
    field(out, "bar", form::barNumber(c.name));
    field(out, "live", form::liveLabelNumber(c.name));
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
    field(out, "routed", form::routeOf(m.name) == nullptr ? 0 : 1);
    close(out, '}');
    out += ',';
  }
  close(out, ']');
  out += ",\"looks\":{";
  field(out, "frame3D", form::kFrame3D);
  field(out, "frameFlat", form::kFrameFlat);
  field(out, "cancel", form::kCancel);
  field(out, "left", form::kLeft);
  field(out, "border", form::kBorder);
  field(out, "autoSize", form::kAutoSize);
  close(out, '}');
  out += ",\"tabOrder\":[";
  for (const form::Control* c : form::kTabOrder) {
    json(out, c->name);
    out += ',';
  }
  close(out, ']');
  out += ",\"order\":[";
  for (const form::Control* c : form::kFormOrder) {
    json(out, c->name);
    out += ',';
  }
  close(out, ']');
  out += ',';
  field(out, "firstFocus", form::Midend::firstFocus());
  // No comma opens this key, unlike its neighbours, because the firstFocus field just before has
  // left one; a second would make the JSON invalid.
  out += "\"input\":{";
  field(out, "repeatDelay", form::kRepeatDelay);
  field(out, "repeatPeriod", form::kRepeatPeriod);
  field(out, "wheelNotch", form::kWheelNotch);
  field(out, "coarseArrowHit", form::kCoarseArrowHit);
  close(out, '}');
  out += ",\"barFields\":{";
  // These offsets must match the order in which simulateur_bar lists its eight numbers. Change one
  // and the other must follow, or the page reads the wrong value.
  field(out, "min", 0);
  field(out, "max", 1);
  field(out, "value", 2);
  field(out, "smallChange", 3);
  field(out, "largeChange", 4);
  field(out, "arrow", 5);
  field(out, "thumbLeft", 6);
  field(out, "thumbWidth", 7);
  close(out, '}');
  out += ",\"barParts\":{";
  // The same numbers that simulateur_press returns, taken from the enum itself so that the page
  // needs no copy of them.
  field(out, "none", int(form::BarPart::None));
  field(out, "arrow", int(form::BarPart::Arrow));
  field(out, "track", int(form::BarPart::Track));
  field(out, "thumb", int(form::BarPart::Thumb));
  close(out, '}');
  out += ",\"changes\":{";
  field(out, "layers", SIMULATEUR_LAYERS);
  field(out, "labels", SIMULATEUR_LABELS);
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
  field(out, "known", SIMULATEUR_KNOWN);
  field(out, "holdsFocus", SIMULATEUR_HOLDS_FOCUS);
  close(out, '}');
  out += ",\"chronogram\":{";
  chronogramPlaces(out);
  close(out, '}');
  out += '}';
  return out;
}

// The layers whose view passes the test, from the bottom of the stack up when told to a reader,
// as the window tells them: the main area's picture first, then those above it.
template <class Test>
std::string namesOf(Test test, bool upwards) {
  std::vector<std::string_view> names;
  // Box i of the view is the state of layer i of the table, so the two must keep the same order
  // and the view must hold at least as many boxes; at() throws otherwise.
  for (std::size_t i = 0; i < sim::kLayers.size(); ++i) {
    if (test(page.presentation().view.boxes.at(i))) names.push_back(sim::kLayers.at(i).name);
  }
  // The names were gathered topmost first, so turning them round gives bottom to top: "a,b"
  // becomes "b,a".
  if (upwards) std::reverse(names.begin(), names.end());
  std::string out;
  for (const std::string_view name : names) {
    if (!out.empty()) out += ',';
    out += name;
  }
  return out;
}

// The list may hold at most eight values, the size of the buffer, as copy() does not check. A
// shorter one leaves the rest untouched: after four values from simulateur_autosize, the last four
// are still those of an earlier call.
const int* give(std::initializer_list<int> values) {
  std::copy(values.begin(), values.end(), numbers.begin());
  return numbers.data();
}

}  // namespace

extern "C" {

void simulateur_advance(double now) {
  page.advance(ms(now));
}

int simulateur_click(double now, const char* control) {
  return page.click(ms(now), name(control)) ? 1 : 0;
}

int simulateur_key(double now, const char* bar, const char* key) {
  return page.key(ms(now), name(bar), name(key)) ? 1 : 0;
}

void simulateur_wheel(double now, int n, int delta) {
  page.wheel(ms(now), n, delta);
}

int simulateur_press(double now, int n, int x, int arrowHit) {
  return int(page.press(ms(now), n, x, arrowHit));
}

int simulateur_repeat(double now) {
  return page.repeat(ms(now)) ? 1 : 0;
}

void simulateur_drag(double now, int x) {
  page.drag(ms(now), x);
}

void simulateur_release(void) {
  page.release();
}

int simulateur_focus_on(const char* control) {
  return page.focus(name(control)) ? 1 : 0;
}

const int* simulateur_bar(int n) {
  // Bars count from 1 while the view's array counts from 0. Without this test, n = 0 would turn
  // into a huge index after the subtraction and at() would throw.
  if (n < 1 || n > int(form::kBars.size())) return nullptr;
  const form::BarView& b = page.presentation().view.bars.at(std::size_t(n) - 1);
  const form::BarGeometry g = page.bar(n);
  return give(
      {b.Min, b.Max, b.Value, b.SmallChange, b.LargeChange, g.arrow, g.thumbLeft, g.thumbWidth});
}

const char* simulateur_bar_words(int n) {
  if (n < 1 || n > int(form::kBars.size())) return "";
  // Points straight into the view's own string rather than into the answer buffer, so it holds
  // only until the presentation changes.
  return page.presentation().view.bars.at(std::size_t(n) - 1).words.c_str();
}

const char* simulateur_exposed() {
  return give(namesOf([](const form::BoxView& b) { return b.exposed; }, true));
}

const char* simulateur_painted() {
  return give(namesOf([](const form::BoxView& b) { return b.painted; }, false));
}

const char* simulateur_layers() {
  std::string out;
  for (const form::BoxView& b : page.presentation().view.boxes) {
    // The parts are separate bits summing to at most 63, so a state fits in one char: a box
    // visible and painted but nothing else gives 16 + 1 + 2 = 19. The KNOWN bit matters because
    // the page reads a C string, which a zero byte would cut short.
    out +=
        char(SIMULATEUR_KNOWN | (b.visible ? SIMULATEUR_VISIBLE : 0) |
             (b.painted ? SIMULATEUR_PAINTED : 0) | (b.exposed ? SIMULATEUR_EXPOSED : 0) |
             (b.tabStop ? SIMULATEUR_TAB_STOP : 0) | (b.holdsFocus ? SIMULATEUR_HOLDS_FOCUS : 0));
  }
  return give(std::move(out));
}

int simulateur_changed() {
  const form::Presentation& p = page.presentation();
  // Two parts are told by a text that is not empty and three by flags. Nothing is cleared by
  // reading, so asking twice gives the same sum: layers and bars changed give 1 + 4 = 5.
  int out = p.announcement.empty() ? 0 : SIMULATEUR_TOLD;
  if (p.boxesChanged) out |= SIMULATEUR_LAYERS;
  if (p.labelsChanged) out |= SIMULATEUR_LABELS;
  if (p.barsChanged) out |= SIMULATEUR_BARS;
  if (!p.focus.empty()) out |= SIMULATEUR_FOCUS;
  return out;
}

const char* simulateur_focus() {
  return give(std::string(page.presentation().focus));
}

const char* simulateur_focus_for(const char* focused) {
  // The result is copied into a new string before the answer buffer is replaced, so the name
  // passed in may itself be the last text returned.
  return give(std::string(page.focusFor(name(focused))));
}

const char* simulateur_label(int i) {
  // Live labels count from 0, unlike bars, which count from 1; an index outside the table gives an
  // empty string.
  if (i < 0 || i >= int(form::kLiveLabels.size())) return "";
  return give(std::string(page.presentation().view.labels.at(std::size_t(i)).caption));
}

const char* simulateur_label_name(int i) {
  if (i < 0 || i >= int(form::kLiveLabels.size())) return "";
  return page.presentation().view.labels.at(std::size_t(i)).name.c_str();
}

const int* simulateur_autosize(const char* label, int advance, int ink, int lineHeight) {
  const form::Control* c = form::findControl(name(label));
  // The null test must come first, as the kind is read through the pointer.
  if (c == nullptr || c->kind != form::Label) return nullptr;
  const form::PixelRect r = form::autoSized(*c, advance, ink, lineHeight);
  return give({r.left, r.top, r.width, r.height});
}

double simulateur_next_due() {
  return double(page.nextDue());
}

double simulateur_now() {
  return double(page.clock().now());
}

int simulateur_ended() {
  return page.ended() ? 1 : 0;
}

const char* simulateur_announcement() {
  return page.presentation().announcement.c_str();
}

const char* simulateur_journal() {
  // Asking for the journal is also what starts it, so a page that wants its inputs noted from the
  // beginning must call this once before the first of them.
  page.keepJournal();
  return give(page.takeJournal());
}

const char* simulateur_layout() {
  return give(layoutJson());
}

void simulateur_chronogram_open(int open) {
  if (open != 0) {
    // Opening what is already open does nothing, so the columns gathered so far are kept; to start
    // afresh the page has to close it first.
    if (page.chronogram() == nullptr) page.openChronogram();
  } else {
    page.closeChronogram();
  }
}

int simulateur_chronogram_changed(void) {
  return page.chronogramChanged() ? 1 : 0;
}

const char* simulateur_chronogram(void) {
  const form::Chronogram* c = page.chronogram();
  std::string out = "{";
  field(out, "open", c != nullptr ? 1 : 0);
  field(out, "title", form::kChronogramTitle);
  field(out, "description", form::kChronogramDescription);
  field(out, "nextCaption", form::kNextStepCaption);
  // When closed, the object ends after its four fixed fields, and the page must look at "open"
  // before it reads rows or columns.
  if (c == nullptr) {
    close(out, '}');
    return give(std::move(out));
  }
  chronogramPlaces(out);
  field(out, "supply", c->supply());
  json(out, "rows");
  out += ":[";
  for (const form::ChronogramRow& row : c->rows()) {
    out += '{';
    field(out, "name", row.name);
    field(out, "kind", rowKind(row));
    close(out, '}');
    out += ',';
  }
  close(out, ']');
  out += ',';
  json(out, "columns");
  out += ":[";
  // Columns go out from the oldest to the newest, since the last index is the one that
  // simulateur_chronogram_newest sends as the newest.
  for (std::size_t i = 0; i < c->size(); ++i) {
    chronogramColumn(out, *c, c->column(i));
    out += ',';
  }
  close(out, ']');
  out += ',';
  chronogramCounts(out, *c);
  close(out, '}');
  return give(std::move(out));
}

const char* simulateur_chronogram_newest(void) {
  const form::Chronogram* c = page.chronogram();
  std::string out = "{";
  field(out, "open", c != nullptr ? 1 : 0);
  if (c == nullptr) {
    close(out, '}');
    return give(std::move(out));
  }
  field(out, "supply", c->supply());
  // Only one column is sent, so the page has to compare "added" with the count it last saw: from
  // 12 to 13 this column is enough, while from 12 to 14 one is missed and simulateur_chronogram is
  // needed.
  field(out, "size", (long long)c->size());
  // An empty chronogram has no "newest" key at all; the test also keeps size() - 1 from wrapping
  // round to a huge index.
  if (c->size() > 0) {
    json(out, "newest");
    out += ':';
    chronogramColumn(out, *c, c->column(c->size() - 1));
    out += ',';
  }
  chronogramCounts(out, *c);
  close(out, '}');
  return give(std::move(out));
}

int simulateur_next_step(double now) {
  return page.nextStep(ms(now)) ? 1 : 0;
}
}
