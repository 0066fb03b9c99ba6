// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// bench-window-steps: the real window Simulateur on its real timers, driven as the user drives
// it ("Alimentation", "Unipolaire", the speed bar, "Lancer Démo"), against a bare precise QTimer
// in the same process as the limit of what the toolkit's timers give. Prints "name: value" lines:
//  - step timing: the time between successive step procedures of Timer1 (taken when the
//    procedure and the window's update have returned), median and max |actual - set period|,
//    at 100 ms (50 steps in 5 runs) and 2000 ms (20 steps in 5 runs), and the same for the bare
//    timer, run in turn with the window;
//  - repaints: over 10 s of stepping at 100 ms, paint events of the picture boxes per step and
//    frames of the window per step, and over 10 s of the poller alone (after "Stop"), the same.
// Run on a display (tools/bench-window starts Xvfb). --quick shortens every phase for a trial.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "assets.h"
#include "layers.h"
#include "resources.h"
#include "window.h"

namespace {

struct Deviation {
  double median, max;
};

// |interval - period| for each interval between successive times (ms).
std::vector<double> deviations(const std::vector<double>& times, double period) {
  std::vector<double> d;
  for (size_t i = 1; i < times.size(); ++i) d.push_back(std::abs(times[i] - times[i - 1] - period));
  return d;
}

Deviation summary(std::vector<double> d) {
  std::sort(d.begin(), d.end());
  const size_t n = d.size();
  return {n % 2 ? d[n / 2] : (d[n / 2 - 1] + d[n / 2]) / 2, d.back()};
}

void print(const std::string& name, double value) {
  std::printf("%s: %.3f\n", name.c_str(), value);
  std::fflush(stdout);
}

// Lets the event loop run until done() holds or ms pass.
template <class Done>
void runUntil(Done done, int ms) {
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (done() || clock.elapsed() >= ms) loop.quit();
  });
  check.start(1);
  loop.exec();
}

void wait(int ms) {
  runUntil([] { return false; }, ms);
}

template <class W>
W* as(ui::Window& window, const char* name) {
  return qobject_cast<W*>(window.control(name));
}

// A fresh window, shown, driven to "Unipolaire" with the speed bar at period and "Lancer Démo".
class Demo {
 public:
  Demo(const ui::Resources& resources, int period) : window_(resources) {
    window_.show();
    wait(500);                               // the first frame, before anything runs
    emit window_.alimMenu()->aboutToShow();  // opening "Alimentation" runs alim_Click
    window_.menuAction("Unipolaire")->trigger();
    as<QScrollBar>(window_, "HScroll1")->setValue(period);
    // After the window's own connection: runs once the ticks and the update have returned.
    for (int n = 1; n <= 5; ++n) {
      QObject::connect(window_.wakeTimer(n), &QTimer::timeout, [this] {
        if (window_.form().pas == lastPas_) return;
        lastPas_ = window_.form().pas;
        steps_.push_back(double(clock_.nsecsElapsed()) / 1e6);
      });
    }
    clock_.start();
    as<QPushButton>(window_, "Command1")->click();
  }

  ui::Window& window() { return window_; }
  const std::vector<double>& steps() const { return steps_; }

 private:
  ui::Window window_;
  QElapsedTimer clock_;
  std::vector<double> steps_;
  int lastPas_ = 1;
};

std::vector<double> stepTiming(const ui::Resources& resources, int period, int intervals) {
  Demo demo(resources, period);
  const auto enough = [&] { return int(demo.steps().size()) > intervals; };
  runUntil(enough, 1000 + period * (intervals + 5));
  if (!enough()) {
    std::fprintf(stderr, "bench-window-steps: only %zu steps at %d ms\n", demo.steps().size(),
                 period);
    std::exit(1);
  }
  // The first step comes 1000 ms after "Lancer Démo"; the period holds from it on.
  return deviations(demo.steps(), period);
}

std::vector<double> bareTimer(int period, int intervals) {
  QElapsedTimer clock;
  std::vector<double> times;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout,
                   [&] { times.push_back(double(clock.nsecsElapsed()) / 1e6); });
  clock.start();
  timer.start(period);
  runUntil([&] { return int(times.size()) > intervals; }, period * (intervals + 5));
  if (int(times.size()) <= intervals) {
    std::fprintf(stderr, "bench-window-steps: the bare timer ticked only %zu times at %d ms\n",
                 times.size(), period);
    std::exit(1);
  }
  return deviations(times, period);
}

// Counts paint events of the picture boxes and frames (update requests) of the window.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(ui::Window& window) : window_(window) {
    for (const sim::Layer& layer : sim::kLayers) {
      QWidget* box = window.control(layer.name);
      boxes_.insert(box);
      box->installEventFilter(this);
    }
    window.installEventFilter(this);
  }

  int paints = 0, frames = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && boxes_.count(watched)) ++paints;
    if (event->type() == QEvent::UpdateRequest && watched == &window_) ++frames;
    return false;
  }

 private:
  ui::Window& window_;
  std::set<QObject*> boxes_;
};

// What the main area shows: the seen layer at the middle of the strip and of the area.
std::string seen(const sim::Simulateur& form) {
  std::string out;
  for (const auto& [x, y] : {std::pair{300, 300}, std::pair{4000, 6300}, std::pair{4000, 3000}}) {
    const sim::Layer* layer = sim::seenLayer(form, x, y);
    out += layer ? std::string(layer->name) : "none";
    out += ',';
  }
  return out;
}

void repaints(const ui::Resources& resources, int seconds) {
  Demo demo(resources, 100);
  ui::Window& window = demo.window();
  runUntil([&] { return !demo.steps().empty(); }, 3000);  // the first step, 1000 ms in
  wait(200);
  PaintCounter counter(window);
  std::string last = seen(window.form());
  int changes = 0;
  for (int n = 1; n <= 5; ++n) {
    QObject::connect(window.wakeTimer(n), &QTimer::timeout, [&] {
      const std::string now = seen(window.form());
      if (now != last) ++changes;
      last = now;
    });
  }
  const size_t before = demo.steps().size();
  wait(seconds * 1000);
  const auto steps = static_cast<double>(demo.steps().size() - before);
  print("repaint_steps_counted", steps);
  print("repaint_visible_changes_per_step", changes / steps);
  print("repaint_picture_box_paints_per_step", counter.paints / steps);
  print("repaint_window_frames_per_step", counter.frames / steps);

  as<QPushButton>(window, "Command4")->click();  // "Stop": only the poller goes on
  wait(200);
  counter.paints = counter.frames = 0;
  wait(seconds * 1000);
  print("repaint_poller_alone_picture_box_paints", counter.paints);
  print("repaint_poller_alone_window_frames", counter.frames);
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  QApplication app(argc, argv);
  const ui::Loaded loaded = ui::loadResources(assets::find);
  if (!loaded.error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(loaded.error));
    return 1;
  }
  // Where a timer's start falls within a millisecond moves its figures by some tenths of a
  // millisecond (the event loop waits in whole milliseconds), so each figure pools the
  // intervals of several starts, the window's and the bare timer's taken in turn.
  struct Run {
    int period, rounds, intervals;
  };
  for (const Run run : {Run{100, 5, quick ? 2 : 10}, Run{2000, quick ? 1 : 5, quick ? 2 : 4}}) {
    std::vector<double> window, bare;
    for (int r = 0; r < run.rounds; ++r) {
      const std::vector<double> w = stepTiming(loaded.resources, run.period, run.intervals);
      const std::vector<double> b = bareTimer(run.period, run.intervals);
      window.insert(window.end(), w.begin(), w.end());
      bare.insert(bare.end(), b.begin(), b.end());
    }
    const Deviation ws = summary(window), bs = summary(bare);
    const std::string p = std::to_string(run.period) + "ms";
    print("step_" + p + "_intervals", double(window.size()));
    print("step_" + p + "_median_dev_ms", ws.median);
    print("step_" + p + "_max_dev_ms", ws.max);
    print("bare_timer_" + p + "_median_dev_ms", bs.median);
    print("bare_timer_" + p + "_max_dev_ms", bs.max);
    print("step_" + p + "_median_vs_bare", ws.median / std::max(bs.median, 1e-3));
    print("step_" + p + "_max_vs_bare", ws.max / std::max(bs.max, 1e-3));
  }
  repaints(loaded.resources, quick ? 2 : 10);
  return 0;
}
