// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bridge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "announce.h"
#include "clock.h"
#include "descriptions.h"
#include "layers.h"
#include "layout.h"
#include "procedures.h"

namespace {

// The one form of the page and its run-time, alive for the page's whole life.
sim::Simulateur page;
sim::SimulatedClock runtime(page);
std::string told;    // what the last event or advance tells
int changed = 0;     // what the last event or advance changed that the page shows
std::string answer;  // the text returned by the last call

// The latest time the clock accepts: a whole period must still fit after it.
constexpr double kLatest = 9.0e15;

const char* give(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

sim::ScrollBar* bar(int n) {
  switch (n) {
    case 1:
      return &page.HScroll1;
    case 2:
      return &page.HScroll2;
    case 3:
      return &page.HScroll3;
    default:
      return nullptr;
  }
}

void json(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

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

void close(std::string& out, char bracket) {
  if (out.back() == ',') out.pop_back();
  out += bracket;
}

std::string_view fontName(form::Font font) {
  switch (font) {
    case form::Bold12:
      return "Bold12";
    case form::Bold975:
      return "Bold975";
    case form::Bold825:
      return "Bold825";
    case form::BoldItalic12:
      return "BoldItalic12";
    case form::NoFont:
      break;
  }
  return "";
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

std::string layoutJson() {
  std::string out = "{";
  field(out, "caption", form::kCaption);
  field(out, "width", form::pixels(form::kClientWidth));
  field(out, "height", form::pixels(form::kClientHeight));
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
    field(out, "font", fontName(c.font));
    field(out, "fontSize", form::pixelSize(c.font));
    field(out, "back", c.BackColor);
    field(out, "fore", c.ForeColor);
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
  close(out, '}');
  out += '}';
  return out;
}

using Flags = std::array<bool, sim::kLayers.size()>;

std::size_t indexOf(const sim::Layer* layer) {
  return std::size_t(layer - sim::kLayers.data());
}

// The layers seen at some point of the client area: those worth drawing.
Flags paintedLayers() {
  // Every cell of the grid that the layers' edges draw shows one layer throughout, so its
  // top-left corner tells which. Most layers share the main area's edges: each edge is probed
  // once, and the edges are found once, as this runs every step.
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
  Flags seen{};
  for (const int x : xs) {
    for (const int y : ys) {
      const sim::Layer* layer = sim::seenLayer(page, x, y);
      if (layer != nullptr) seen.at(indexOf(layer)) = true;
    }
  }
  return seen;
}

// The layers told to a screen reader, by the window's own rule, from the bottom of the stack up:
// the main area's picture first, then the about panel and the photo above it.
std::vector<const sim::Layer*> exposedLayers() {
  std::vector<const sim::Layer*> shown;
  for (const sim::Layer& layer : sim::kLayers) {
    if (form::shownToReader(page, layer.name)) shown.push_back(&layer);
  }
  std::reverse(shown.begin(), shown.end());
  return shown;
}

// The layers' names, separated by commas.
std::string namesOf(const std::vector<const sim::Layer*>& layers) {
  std::string out;
  for (const sim::Layer* layer : layers) {
    if (!out.empty()) out += ',';
    out += layer->name;
  }
  return out;
}

// What the page shows of the step from `before` to the form now.
int changes(const sim::Simulateur& before) {
  int out = told.empty() ? 0 : SIMULATEUR_TOLD;
  for (const sim::Layer& layer : sim::kLayers) {
    if (!((before.*layer.box) == (page.*layer.box))) out |= SIMULATEUR_LAYERS;
  }
  if (!(before.Label3 == page.Label3)) out |= SIMULATEUR_LABEL3;
  if (!(before.HScroll1 == page.HScroll1 && before.HScroll2 == page.HScroll2 &&
        before.HScroll3 == page.HScroll3)) {
    out |= SIMULATEUR_BARS;
  }
  return out;
}

}  // namespace

extern "C" {

int simulateur_advance(double now) {
  told.clear();
  changed = 0;
  if (!(now > double(runtime.now()))) return changed;
  const sim::Simulateur before = page;
  const auto end = static_cast<long long>(std::floor(std::fmin(now, kLatest)));
  runtime.advance(end - runtime.now());
  told = form::announcement(before, page);
  changed = changes(before);
  return changed;
}

int simulateur_event(const char* control) {
  told.clear();
  changed = 0;
  const auto procedure = form::routeOf(control);
  if (procedure == nullptr || page.ended()) return 0;
  const sim::Simulateur before = page;
  runtime.run(procedure);
  told = form::announcement(before, page);
  changed = changes(before);
  return 1;
}

void simulateur_set_bar(int n, double value) {
  sim::ScrollBar* b = bar(n);
  if (b == nullptr || std::isnan(value) || page.ended()) return;
  b->setValue(static_cast<long long>(std::fmax(-kLatest, std::fmin(value, kLatest))));
}

int simulateur_bar(int n, int field) {
  const sim::ScrollBar* b = bar(n);
  if (b == nullptr) return 0;
  switch (field) {
    case 0:
      return b->Min();
    case 1:
      return b->Max();
    case 2:
      return b->Value();
    case 3:
      return b->SmallChange();
    case 4:
      return b->LargeChange();
    default:
      return 0;
  }
}

const char* simulateur_exposed() {
  return give(namesOf(exposedLayers()));
}

const char* simulateur_painted() {
  const Flags painted = paintedLayers();
  std::vector<const sim::Layer*> layers;
  for (std::size_t i = 0; i < painted.size(); ++i) {
    if (painted.at(i)) layers.push_back(&sim::kLayers.at(i));
  }
  return give(namesOf(layers));
}

const char* simulateur_layers() {
  const Flags painted = paintedLayers();
  std::array<int, sim::kLayers.size()> state{};
  for (std::size_t i = 0; i < state.size(); ++i) {
    if ((page.*sim::kLayers.at(i).box).Visible) state.at(i) |= SIMULATEUR_VISIBLE;
    if (painted.at(i)) state.at(i) |= SIMULATEUR_PAINTED;
  }
  for (const sim::Layer* layer : exposedLayers()) state.at(indexOf(layer)) |= SIMULATEUR_EXPOSED;
  std::string out;
  for (const int s : state) out += char('0' + s);
  return give(std::move(out));
}

int simulateur_changed() {
  return changed;
}

const char* simulateur_seen_step() {
  return give(std::string(form::seenStep(page)));
}

const char* simulateur_label3() {
  return give(std::string(page.Label3.Caption));
}

double simulateur_next_due() {
  return page.ended() ? -1.0 : double(runtime.nextDue());
}

double simulateur_now() {
  return double(runtime.now());
}

int simulateur_ended() {
  return page.ended() ? 1 : 0;
}

const char* simulateur_announcement() {
  return told.c_str();
}

const char* simulateur_layout() {
  return give(layoutJson());
}
}
