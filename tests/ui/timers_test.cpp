// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The window wakes only for ticks that can change what it shows, at the times the run-time
// contract gives them, and not at all while the motor stands still.
#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <vector>

#include "tests/ui/fixture.h"

using fixture::click;
using Gesture = std::function<bool(ui::Window&)>;
Q_DECLARE_METATYPE(Gesture)

namespace {

bool choose(ui::Window& w, std::string_view item) {
  return fixture::alimentation(w, item);
}

// Each real timer is set exactly when its form timer has a tick that can change something.
bool wakeFollowsTheClock(const ui::Window& w) {
  for (int n = 1; n <= 5; ++n) {
    const QTimer* wake = w.wakeTimer(n);
    if (wake->isActive() != (w.clock().nextDue(n) >= 0)) return false;
    if (wake->timerType() != Qt::PreciseTimer) return false;
  }
  return w.waking() == (w.clock().nextDue() >= 0);
}

// Records the real time of every step (a change of pas at a wake-up) from the moment it is
// made, or from the last restart().
class Steps : public QObject {
 public:
  explicit Steps(const ui::Window& w) : w_(w), pas_(w.form().pas) {
    restart();
    fixture::afterEveryWake(w, this, [this] {
      if (w_.form().pas == pas_) return;
      pas_ = w_.form().pas;
      at.push_back(since.elapsed());
    });
  }
  // Counts from now, and from the pas the form now holds ("Lancer Démo" sets it to 1).
  void restart() {
    since.start();
    pas_ = w_.form().pas;
    at.clear();
  }
  QElapsedTimer since;
  std::vector<qint64> at;

 private:
  const ui::Window& w_;
  int pas_;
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

// A margin for a step that comes late: a loaded two-core machine can hold the event loop back
// by a few hundred milliseconds, and these checks are about steps coming too early or a whole
// period late, not about the timer's precision (which the window benchmark measures).
constexpr qint64 kLate = 400;

}  // namespace

class TimersTest : public QObject {
  Q_OBJECT

 private slots:
  void noWakeUpAtLoad();
  void noWakeUpWhileNothingCanChange_data();
  void noWakeUpWhileNothingCanChange();
  void firstStepComesOneSecondAfterLancerDemo();
  void stepsKeepThePhaseOfTheSpeedBarsPeriod();
  void storingTheSamePeriodKeepsTheReverseCount();
  void everyWakeUpChangesTheForm_data();
  void everyWakeUpChangesTheForm();
};

// Check that at load all five timers are enabled with period 0 and the window waits on none.
void TimersTest::noWakeUpAtLoad() {
  auto w = fixture::openWindow();
  for (int n = 1; n <= 5; ++n) {
    QVERIFY(w->form().timer(n).Enabled());
    QCOMPARE(w->form().timer(n).Interval(), 0);
  }
  QVERIFY(!w->waking());
}

void TimersTest::noWakeUpWhileNothingCanChange_data() {
  QTest::addColumn<Gesture>("gestures");
  QTest::addColumn<QString>("seen");  // the layer then seen in the main area
  QTest::newRow("Lancer Démo without a supply") << Gesture([](ui::Window& w) {
    click(w, "Command1");
    return w.form().Timer3.running();
  }) << "pagechoix";
  QTest::newRow("Stop") << Gesture([](ui::Window& w) {
    if (!choose(w, "Unipolaire")) return false;
    click(w, "Command1");
    if (!QTest::qWaitFor([&w] { return w.form().Label3.Caption == "Unipolaire"; })) return false;
    click(w, "Command4");
    return true;
  }) << "Picture2";
  QTest::newRow("about panel shown") << Gesture([](ui::Window& w) {
    if (!choose(w, "bipolaire")) return false;
    click(w, "Command1");
    fixture::clickMenuBar(w, "m2");
    return QTest::qWaitFor([&w] { return w.form().Picture9.Visible; });
  }) << "Picture10";
}

// Check that once the form is at a fixed point of every running timer the window has no
// wake-up pending, and shows what the form holds.
void TimersTest::noWakeUpWhileNothingCanChange() {
  QFETCH(Gesture, gestures);
  QFETCH(QString, seen);
  auto w = fixture::openWindow();
  QVERIFY(gestures(*w));
  QTRY_VERIFY(!w->waking());
  QCOMPARE(w->clock().nextDue(), -1);
  const sim::Layer* layer = sim::seenLayer(w->form(), 300, 300);
  QCOMPARE(QString::fromUtf8(layer->name.data(), qsizetype(layer->name.size())), seen);
  QVERIFY(fixture::widget(*w, layer->name)->isVisible());
}

// Check that the first step comes with the wake-up due 1000 ms after "Lancer Démo", not before.
void TimersTest::firstStepComesOneSecondAfterLancerDemo() {
  auto w = fixture::openWindow();
  QVERIFY(choose(*w, "Unipolaire"));
  Steps steps(*w);
  click(*w, "Command1");
  steps.restart();
  QTRY_VERIFY_WITH_TIMEOUT(!steps.at.empty(), 5000);
  QVERIFY2(steps.at[0] >= 999 && steps.at[0] < 1000 + kLate,
           qPrintable(QString("first step after %1 ms").arg(steps.at[0])));
}

// Check that steps at the speed bar's period fall on their phase: step k, taking the period at
// the first step 1000 ms after "Lancer Démo", never before 1000 + k x 200 ms, never a period
// late.
void TimersTest::stepsKeepThePhaseOfTheSpeedBarsPeriod() {
  auto w = fixture::openWindow();
  QVERIFY(choose(*w, "Unipolaire"));
  Steps steps(*w);
  click(*w, "Command1");
  steps.restart();
  fixture::moveBar(*w, "HScroll1", 200);
  QTRY_VERIFY_WITH_TIMEOUT(steps.at.size() >= 7, 6000);
  for (size_t k = 0; k < steps.at.size(); ++k) {
    const qint64 since = steps.at[k];
    const qint64 due = 1000 + qint64(k) * 200;
    QVERIFY2(since >= due - 1 && since < due + kLate,
             qPrintable(QString("step %1 after %2 ms").arg(k).arg(since)));
  }
}

// Check that Timer1's store of the period Timer5 already holds leaves Timer5's count running:
// Timer5 restarts with 700 ms at "Lancer Démo", Timer1 ticks 1000 ms later and stores 700 into
// it again, so the second reverse step comes at 1400 ms; restarted there, it would be 1700.
void TimersTest::storingTheSamePeriodKeepsTheReverseCount() {
  auto w = fixture::openWindow();
  QVERIFY(choose(*w, "Unipolaire"));
  click(*w, "Command1");
  fixture::moveBar(*w, "HScroll1", 700);
  QTRY_VERIFY_WITH_TIMEOUT(w->form().Timer5.Interval() == 700, 5000);
  click(*w, "Command4");
  fixture::moveBar(*w, "HScroll3", 10);  // reverse: Timer5 steps, Timer1 only passes the period
  Steps steps(*w);
  click(*w, "Command1");
  steps.restart();
  QTRY_VERIFY_WITH_TIMEOUT(steps.at.size() >= 2, 5000);
  QVERIFY2(steps.at[0] >= 699 && steps.at[0] < 700 + kLate,
           qPrintable(QString("first reverse step after %1 ms").arg(steps.at[0])));
  QVERIFY2(steps.at[1] >= 1399 && steps.at[1] < 1700,
           qPrintable(QString("second reverse step after %1 ms").arg(steps.at[1])));
}

void TimersTest::everyWakeUpChangesTheForm_data() {
  QTest::addColumn<Gesture>("gestures");
  auto steps = [](ui::Window& w, int count) {
    Steps s(w);
    return QTest::qWaitFor([&] { return int(s.at.size()) >= count; }, 5000);
  };
  QTest::newRow("unipolar run, speed change, reverse, Stop") << Gesture([steps](ui::Window& w) {
    if (!choose(w, "Unipolaire")) return false;
    click(w, "Command1");
    fixture::moveBar(w, "HScroll1", 200);
    if (!steps(w, 2)) return false;
    fixture::moveBar(w, "HScroll3", 10);
    if (!steps(w, 2)) return false;
    click(w, "Command4");
    return true;
  });
  QTest::newRow("bipolar run, then ? and Lancer Démo again") << Gesture([steps](ui::Window& w) {
    if (!choose(w, "bipolaire")) return false;
    click(w, "Command1");
    if (!steps(w, 1)) return false;
    fixture::clickMenuBar(w, "m2");
    click(w, "Command1");
    return steps(w, 1);
  });
  QTest::newRow("half step held by the mode bar, then released") << Gesture([steps](ui::Window& w) {
    if (!choose(w, "Unipolaire")) return false;
    click(w, "Command1");
    fixture::moveBar(w, "HScroll1", 100);
    if (!steps(w, 2)) return false;
    fixture::moveBar(w, "HScroll2", 5);  // between its ends: the motor stands still
    if (!QTest::qWaitFor([&w] { return !w.waking(); }, 3000)) return false;
    fixture::moveBar(w, "HScroll2", 10);
    if (!steps(w, 3)) return false;
    return choose(w, "");
  });
}

// Check that each wake-up of the window runs a tick that changes the form, and that after
// every wake-up and at the end the real timer is set exactly when the clock has a tick due.
void TimersTest::everyWakeUpChangesTheForm() {
  QFETCH(Gesture, gestures);
  auto w = fixture::openWindow();
  WakeProbe probe(*w);
  int idle = 0, mismatches = 0, wakes = 0;
  fixture::afterEveryWake(*w, &probe, [&] {
    ++wakes;
    if (w->form() == probe.before) ++idle;
    if (!wakeFollowsTheClock(*w)) ++mismatches;
  });
  QVERIFY(gestures(*w));
  QVERIFY(wakeFollowsTheClock(*w));
  QVERIFY(wakes > 0);
  QCOMPARE(mismatches, 0);
  QCOMPARE(idle, 0);
}

QTEST_MAIN(TimersTest)
#include "timers_test.moc"
