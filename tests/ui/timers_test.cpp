// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The window wakes only for ticks that can change what it shows, at the times the run-time
// contract gives them, and not at all while the motor stands still. The window's time is
// stepped by the test, so each step is checked at its very millisecond; one check alone lets
// the real timers run on real time.
#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <vector>

#include "tests/ui/fixture.h"

using fixture::click;
using fixture::SteppedWindow;
using Gesture = std::function<bool(SteppedWindow&)>;
using Times = std::vector<long long>;
Q_DECLARE_METATYPE(Gesture)

namespace {

bool choose(SteppedWindow& w, std::string_view item) {
  return fixture::alimentation(*w, item);
}

// Each real timer is set exactly when its form timer has a tick that can change something, and
// times out at that tick.
bool wakeFollowsTheClock(const SteppedWindow& w) {
  for (int n = 1; n <= 5; ++n) {
    const QTimer* wake = w->wakeTimer(n);
    const long long due = w->clock().nextDue(n);
    if (wake->isActive() != (due >= 0)) return false;
    if (wake->timerType() != Qt::PreciseTimer) return false;
    if (w.timeout(n) != due) return false;
  }
  return w->waking() == (w->clock().nextDue() >= 0);
}

// Records the time of every step (a change of pas at a wake-up) from the moment it is made, or
// from the last restart().
class Steps : public QObject {
 public:
  explicit Steps(const SteppedWindow& w) : w_(w) {
    restart();
    fixture::afterEveryWake(*w, this, [this] {
      if (w_->form().pas == pas_) return;
      pas_ = w_->form().pas;
      at.push_back(w_.now() - from_);
    });
  }
  // Counts from now, and from the pas the form now holds ("Lancer Démo" sets it to 1).
  void restart() {
    from_ = w_.now();
    pas_ = w_->form().pas;
    at.clear();
  }
  Times at;  // milliseconds after the start of each step

 private:
  const SteppedWindow& w_;
  long long from_ = 0;
  int pas_ = 0;
};

// Keeps the form as each wake-up of the window finds it, before the window's slot runs.
class WakeProbe : public QObject {
 public:
  explicit WakeProbe(const ui::Window& w) : w_(w), before(w.form()) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~WakeProbe() override { QCoreApplication::instance()->removeEventFilter(this); }
  WakeProbe(const WakeProbe&) = delete;
  WakeProbe& operator=(const WakeProbe&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Timer) return false;
    for (int n = 1; n <= 5; ++n) {
      if (watched == w_.wakeTimer(n)) before = w_.form();
    }
    return false;
  }

 private:
  const ui::Window& w_;

 public:
  sim::Simulateur before;
};

QString times(const Times& at) {
  QStringList out;
  for (long long t : at) out << QString::number(t);
  return out.join(' ');
}

}  // namespace

class TimersTest : public QObject {
  Q_OBJECT

 private slots:
  void noWakeUpAtLoad();
  void noWakeUpWhileNothingCanChange_data();
  void noWakeUpWhileNothingCanChange();
  void firstStepComesOneSecondAfterLancerDemo();
  void firstStepComesOnRealTime();
  void stepsKeepThePhaseOfTheSpeedBarsPeriod();
  void storingTheSamePeriodKeepsTheReverseCount();
  void everyWakeUpChangesTheForm_data();
  void everyWakeUpChangesTheForm();
};

// Check that at load all five timers are enabled with period 0 and the window waits on none.
void TimersTest::noWakeUpAtLoad() {
  SteppedWindow w;
  for (int n = 1; n <= 5; ++n) {
    QVERIFY(w->form().timer(n).Enabled());
    QCOMPARE(w->form().timer(n).Interval(), 0);
  }
  QVERIFY(!w->waking());
}

void TimersTest::noWakeUpWhileNothingCanChange_data() {
  QTest::addColumn<Gesture>("gestures");
  QTest::addColumn<QString>("seen");  // the layer then seen in the main area
  QTest::newRow("Lancer Démo without a supply") << Gesture([](SteppedWindow& w) {
    click(*w, "Command1");
    return w->form().Timer3.running();
  }) << "pagechoix";
  QTest::newRow("Stop") << Gesture([](SteppedWindow& w) {
    if (!choose(w, "Unipolaire")) return false;
    click(*w, "Command1");
    // The poller's first tick, 20 ms on, writes the supply.
    if (!w.advanceUntil([&w] { return w->form().Label3.Caption == "Unipolaire"; }, 20)) {
      return false;
    }
    click(*w, "Command4");
    return true;
  }) << "Picture2";
  QTest::newRow("about panel shown") << Gesture([](SteppedWindow& w) {
    if (!choose(w, "bipolaire")) return false;
    click(*w, "Command1");
    fixture::clickMenuBar(*w, "m2");
    return w.advanceUntil([&w] { return w->form().Picture9.Visible; }, 20);
  }) << "Picture10";
}

// Check that once the form is at a fixed point of every running timer the window has no
// wake-up pending, wakes no more however long it waits, and shows what the form holds.
void TimersTest::noWakeUpWhileNothingCanChange() {
  QFETCH(Gesture, gestures);
  QFETCH(QString, seen);
  SteppedWindow w;
  QVERIFY(gestures(w));
  // Within one more of the poller's periods (after "?", its next tick writes the supply).
  QVERIFY(w.advanceUntil([&w] { return !w->waking(); }, 20));
  QCOMPARE(w->clock().nextDue(), -1);
  int wakes = 0;
  fixture::afterEveryWake(*w, this, [&wakes] { ++wakes; });
  w.advance(10'000);
  QCOMPARE(wakes, 0);
  const sim::Layer* layer = sim::seenLayer(w->form(), 300, 300);
  QCOMPARE(QString::fromUtf8(layer->name.data(), qsizetype(layer->name.size())), seen);
  QVERIFY(fixture::widget(*w, layer->name)->isVisible());
}

// Check that "Lancer Démo" sets the real timer of Timer1 for 1000 ms on, and that the first step
// comes with that wake-up, not a millisecond before.
void TimersTest::firstStepComesOneSecondAfterLancerDemo() {
  SteppedWindow w;
  QVERIFY(choose(w, "Unipolaire"));
  Steps steps(w);
  w.advance(123);  // "Lancer Démo" at any time: its steps count from the click
  click(*w, "Command1");
  steps.restart();
  QVERIFY(w->wakeTimer(1)->isActive());
  QCOMPARE(w->wakeTimer(1)->interval(), 1000);
  w.advance(999);
  QVERIFY2(steps.at.empty(), qPrintable("steps after " + times(steps.at) + " ms"));
  w.advance(1);
  QCOMPARE(steps.at, Times{1000});
}

// Check, on real time, that the real timer the window sets makes the first step 1000 ms after
// "Lancer Démo": not before, and not a whole period late. The margin allows for a loaded
// machine holding the event loop back; how precisely the steps come is what the window
// benchmark measures.
void TimersTest::firstStepComesOnRealTime() {
  constexpr qint64 kLate = 400;
  auto w = fixture::openWindow();
  QVERIFY(fixture::alimentation(*w, "Unipolaire"));
  QElapsedTimer since;
  qint64 first = -1;
  fixture::afterEveryWake(*w, this, [&] {
    if (first < 0 && w->form().pas != 1) first = since.elapsed();
  });
  click(*w, "Command1");
  since.start();
  QTRY_VERIFY_WITH_TIMEOUT(first >= 0, 5000);
  QVERIFY2(first >= 999 && first < 1000 + kLate,
           qPrintable(QString("first step after %1 ms").arg(first)));
}

// Check that steps at the speed bar's period fall on their phase, each at its millisecond: the
// first 1000 ms after "Lancer Démo", taking the bar's 200 ms, step k at 1000 + k x 200 ms with
// the real timer keeping that period; a new period is taken at the next step, and counts from
// there.
void TimersTest::stepsKeepThePhaseOfTheSpeedBarsPeriod() {
  SteppedWindow w;
  QVERIFY(choose(w, "Unipolaire"));
  Steps steps(w);
  click(*w, "Command1");
  steps.restart();
  fixture::moveBar(*w, "HScroll1", 200);
  w.advance(2200);
  QCOMPARE(steps.at, (Times{1000, 1200, 1400, 1600, 1800, 2000, 2200}));
  QVERIFY(w->wakeTimer(1)->isActive());
  QCOMPARE(w->wakeTimer(1)->interval(), 200);
  QCOMPARE(w.timeout(1), w.now() + 200);

  fixture::moveBar(*w, "HScroll1", 500);
  w.advance(1200);
  QCOMPARE(steps.at, (Times{1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2900, 3400}));
  QCOMPARE(w->wakeTimer(1)->interval(), 500);
  QCOMPARE(w.timeout(1), 3900);
}

// Check that Timer1's store of the period Timer5 already holds leaves Timer5's count running:
// Timer5 restarts with 700 ms at "Lancer Démo", Timer1 ticks 1000 ms later and stores 700 into
// it again, so the second reverse step comes at 1400 ms; restarted there, it would be 1700.
void TimersTest::storingTheSamePeriodKeepsTheReverseCount() {
  SteppedWindow w;
  QVERIFY(choose(w, "Unipolaire"));
  click(*w, "Command1");
  fixture::moveBar(*w, "HScroll1", 700);
  QVERIFY(w.advanceUntil([&w] { return w->form().Timer5.Interval() == 700; }, 1000));
  click(*w, "Command4");
  fixture::moveBar(*w, "HScroll3", 10);  // reverse: Timer5 steps, Timer1 only passes the period
  Steps steps(w);
  click(*w, "Command1");
  steps.restart();
  QCOMPARE(w->wakeTimer(5)->interval(), 700);
  w.advance(1700);
  QCOMPARE(steps.at, (Times{700, 1400}));
}

void TimersTest::everyWakeUpChangesTheForm_data() {
  QTest::addColumn<Gesture>("gestures");
  // Lets time pass until count more steps have come, 5 s at most.
  auto steps = [](SteppedWindow& w, int count) {
    Steps s(w);
    return w.advanceUntil([&] { return int(s.at.size()) >= count; }, 5000);
  };
  QTest::newRow("unipolar run, speed change, reverse, Stop") << Gesture([steps](SteppedWindow& w) {
    if (!choose(w, "Unipolaire")) return false;
    click(*w, "Command1");
    fixture::moveBar(*w, "HScroll1", 200);
    if (!steps(w, 2)) return false;
    fixture::moveBar(*w, "HScroll3", 10);
    if (!steps(w, 2)) return false;
    click(*w, "Command4");
    return true;
  });
  QTest::newRow("bipolar run, then ? and Lancer Démo again") << Gesture([steps](SteppedWindow& w) {
    if (!choose(w, "bipolaire")) return false;
    click(*w, "Command1");
    if (!steps(w, 1)) return false;
    fixture::clickMenuBar(*w, "m2");
    click(*w, "Command1");
    return steps(w, 1);
  });
  QTest::newRow("half step held by the mode bar, then released")
      << Gesture([steps](SteppedWindow& w) {
           if (!choose(w, "Unipolaire")) return false;
           click(*w, "Command1");
           fixture::moveBar(*w, "HScroll1", 100);
           if (!steps(w, 2)) return false;
           fixture::moveBar(*w, "HScroll2", 5);  // between its ends: the motor stands still
           if (!w.advanceUntil([&w] { return !w->waking(); }, 3000)) return false;
           fixture::moveBar(*w, "HScroll2", 10);
           if (!steps(w, 3)) return false;
           return choose(w, "");
         });
}

// Check that each wake-up of the window runs a tick that changes the form, and that after
// every wake-up and at the end the real timer is set exactly when the clock has a tick due,
// and times out at that tick.
void TimersTest::everyWakeUpChangesTheForm() {
  QFETCH(Gesture, gestures);
  SteppedWindow w;
  WakeProbe probe(*w);
  int idle = 0, mismatches = 0, wakes = 0;
  fixture::afterEveryWake(*w, &probe, [&] {
    ++wakes;
    if (w->form() == probe.before) ++idle;
    if (!wakeFollowsTheClock(w)) ++mismatches;
  });
  QVERIFY(gestures(w));
  QVERIFY(wakeFollowsTheClock(w));
  QVERIFY(wakes > 0);
  QCOMPARE(mismatches, 0);
  QCOMPARE(idle, 0);
}

QTEST_MAIN(TimersTest)
#include "timers_test.moc"
