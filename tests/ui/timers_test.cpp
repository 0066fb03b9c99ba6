// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The real timers keep the run-time contract the procedures rely on, driven by their own ticks.
#include <QTest>

#include <functional>

#include "fixture.h"

using fixture::click;
using Gesture = std::function<bool(ui::Window&)>;
Q_DECLARE_METATYPE(Gesture)

namespace {

// Each real timer runs exactly when its model timer is enabled with a period, at that period.
bool timersFollowTheForm(const ui::Window& w) {
  for (int n = 1; n <= 5; ++n) {
    const sim::Timer& model = w.form().timer(n);
    const QTimer* real = w.timer(n);
    if (real->isActive() != model.running()) return false;
    if (real->isActive() && real->interval() != model.Interval()) return false;
    if (real->timerType() != Qt::PreciseTimer) return false;
  }
  return true;
}

bool choose(ui::Window& w, std::string_view item) {
  return fixture::alimentation(w, item);
}

}  // namespace

class TimersTest : public QObject {
  Q_OBJECT

 private slots:
  void noTimerRunsAtLoad();
  void periodZeroNeverFires();
  void reverseTimerAtPeriodZeroWaitsForTheForwardTick();
  void storingTheSamePeriodKeepsTheCount();
  void realTimersFollowTheFormAfterEveryEvent_data();
  void realTimersFollowTheFormAfterEveryEvent();
};

// Check that all five timers, enabled with period 0 at load, are not running.
void TimersTest::noTimerRunsAtLoad() {
  auto w = fixture::openWindow();
  for (int n = 1; n <= 5; ++n) {
    QVERIFY(w->form().timer(n).Enabled());
    QVERIFY(!w->timer(n)->isActive());
  }
}

// Check that the enabled stepping timers at period 0 stay silent while the poller ticks.
void TimersTest::periodZeroNeverFires() {
  auto w = fixture::openWindow();
  fixture::Ticks ticks(*w);
  click(*w, "Command1");  // no supply chosen: only the poller gets a period
  QTRY_VERIFY(ticks.count[3] >= 25);
  for (int n : {1, 2, 4, 5}) {
    QCOMPARE(ticks.count[n], 0);
    QVERIFY(w->form().timer(n).Enabled());
  }
}

// Check that Timer5, enabled at period 0 by the first "Lancer Démo", first ticks only after
// Timer1's first tick has passed the speed period on to it.
void TimersTest::reverseTimerAtPeriodZeroWaitsForTheForwardTick() {
  auto w = fixture::openWindow();
  QVERIFY(choose(*w, "Unipolaire"));
  fixture::Ticks ticks(*w);
  int timer5AtFirstForwardTick = -1;
  connect(w->timer(1), &QTimer::timeout, this, [&] {
    if (timer5AtFirstForwardTick < 0) timer5AtFirstForwardTick = ticks.count[5];
  });
  click(*w, "Command1");
  QTRY_VERIFY_WITH_TIMEOUT(ticks.count[5] >= 2, 5000);
  QCOMPARE(timer5AtFirstForwardTick, 0);
}

// Check that Timer1's store of the period Timer5 already holds leaves Timer5's count running:
// restarted there, Timer5 would be due a whole period after Timer1's tick instead of sooner.
void TimersTest::storingTheSamePeriodKeepsTheCount() {
  auto w = fixture::openWindow();
  QVERIFY(choose(*w, "Unipolaire"));
  fixture::Ticks ticks(*w);
  click(*w, "Command1");
  fixture::moveBar(*w, "HScroll1", 700);
  QTRY_VERIFY_WITH_TIMEOUT(ticks.count[1] >= 1, 5000);  // Timer5 now holds 700
  QCOMPARE(w->form().Timer5.Interval(), 700);

  click(*w, "Command4");
  fixture::moveBar(*w, "HScroll3", 10);  // reverse: Timer5 steps, Timer1 only passes the period
  int remainingAtForwardTick = -1;
  connect(w->timer(1), &QTimer::timeout, this, [&] {
    if (remainingAtForwardTick < 0) remainingAtForwardTick = w->timer(5)->remainingTime();
  });
  // Timer5 restarts here with 700 ms; Timer1 ticks 1000 ms later and stores 700 into it again,
  // 300 ms after Timer5's first tick, so Timer5's next tick is 400 ms away.
  click(*w, "Command1");
  QTRY_VERIFY_WITH_TIMEOUT(remainingAtForwardTick >= 0, 5000);
  QVERIFY2(remainingAtForwardTick < 600,
           qPrintable(QString("Timer5 due in %1 ms").arg(remainingAtForwardTick)));
}

void TimersTest::realTimersFollowTheFormAfterEveryEvent_data() {
  QTest::addColumn<Gesture>("gestures");
  auto steps = [](ui::Window& w, int count) {
    fixture::Ticks ticks(w);
    return QTest::qWaitFor([&] { return ticks.count[1] + ticks.count[2] >= count; }, 5000);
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
  QTest::newRow("Lancer Démo while running, then Alimentation") << Gesture([steps](ui::Window& w) {
    if (!choose(w, "Unipolaire")) return false;
    click(w, "Command1");
    fixture::moveBar(w, "HScroll1", 100);
    if (!steps(w, 3)) return false;
    click(w, "Command1");
    return choose(w, "");
  });
}

// Check after every tick and at the end that each real timer runs exactly as its model says.
void TimersTest::realTimersFollowTheFormAfterEveryEvent() {
  QFETCH(Gesture, gestures);
  auto w = fixture::openWindow();
  int mismatches = 0;
  for (int n = 1; n <= 5; ++n) {
    connect(w->timer(n), &QTimer::timeout, this, [&] {
      if (!timersFollowTheForm(*w)) ++mismatches;
    });
  }
  QVERIFY(gestures(*w));
  QVERIFY(timersFollowTheForm(*w));
  QCOMPARE(mismatches, 0);
}

QTEST_MAIN(TimersTest)
#include "timers_test.moc"
