// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The user's gestures reach the procedures that the event table names, and nothing else runs.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "logic/layers.h"
#include "tests/ui/fixture.h"

using fixture::click;
using fixture::steppingDisabled;
using fixture::unipolarRunning;
using fixture::unipolarSettled;
using Gesture = std::function<bool(ui::Window&)>;
using Check = std::function<bool(const sim::Simulateur& before, const sim::Simulateur& after)>;

Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(Check)

namespace {

Gesture clicking(std::string_view name) {
  return [name](ui::Window& w) {
    click(w, name);
    return true;
  };
}

std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

// The focused controls' names while Tab is pressed that many times.
std::vector<std::string> focusChain(int presses) {
  std::vector<std::string> names;
  auto focused = [] {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName().toStdString() : std::string("(none)");
  };
  for (int i = 0; i < presses && QApplication::focusWidget(); ++i) {
    names.push_back(focused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  names.push_back(focused());
  return names;
}

}  // namespace

class EventsTest : public QObject {
  Q_OBJECT

 private slots:
  void gestureReachesItsProcedure_data();
  void gestureReachesItsProcedure();
  void quitterEndsAndNoQueuedTickRuns();
  void closingTheWindowEndsAndNoQueuedTickRuns();
  void focusStartsOnLancerDemo();
  void scrollBarsOpenNoContextMenu_data();
  void scrollBarsOpenNoContextMenu();
  void tabFollowsTabIndexSkippingUnseenBoxesAndLabels_data();
  void tabFollowsTabIndexSkippingUnseenBoxesAndLabels();
};

void EventsTest::gestureReachesItsProcedure_data() {
  QTest::addColumn<Gesture>("setup");
  QTest::addColumn<Gesture>("gesture");
  QTest::addColumn<Check>("check");

  const Gesture none = [](ui::Window&) { return true; };
  const Check unchanged = [](const sim::Simulateur& b, const sim::Simulateur& a) { return a == b; };

  QTest::newRow("Lancer Démo sets up the demonstration")
      << none << clicking("Command1") << Check([](const auto&, const sim::Simulateur& a) {
           return a.pas == 1 && a.etat == 1 && a.Timer3.Interval() == 20 && !a.Picture9.Visible &&
                  a.HScroll1.Min() == 100 && a.HScroll1.Max() == 2000;
         });
  QTest::newRow("choosing Unipolaire sets typealim 1")
      << none << Gesture([](ui::Window& w) { return fixture::alimentation(w, "Unipolaire"); })
      << Check([](const auto&, const sim::Simulateur& a) { return a.typealim == 1; });
  QTest::newRow("choosing Bipolaire sets typealim 2")
      << none << Gesture([](ui::Window& w) { return fixture::alimentation(w, "bipolaire"); })
      << Check([](const auto&, const sim::Simulateur& a) { return a.typealim == 2; });
  QTest::newRow("opening Alimentation and leaving it without a choice still stops the motor")
      << Gesture(unipolarRunning)
      << Gesture([](ui::Window& w) { return fixture::alimentation(w, ""); })
      << Check([](const sim::Simulateur& b, const sim::Simulateur& a) {
           return steppingDisabled(a) && !a.Picture3.Visible && !a.Picture8.Visible &&
                  a.typealim == b.typealim;
         });
  QTest::newRow("? requests the about panel and stops the motor")
      << Gesture(unipolarRunning) << Gesture([](ui::Window& w) {
           fixture::clickMenuBar(w, "m2");
           return true;
         })
      << Check([](const auto&, const sim::Simulateur& a) {
           return a.etat == 2 && steppingDisabled(a);
         });
  QTest::newRow("Stop disables the four stepping timers and leaves the poller")
      << Gesture(unipolarRunning) << clicking("Command4")
      << Check([](const sim::Simulateur& b, const sim::Simulateur& a) {
           return steppingDisabled(a) && a.Timer3.running() && a.pas == b.pas;
         });
  QTest::newRow("Esc acts as Stop") << Gesture(unipolarRunning) << Gesture([](ui::Window& w) {
    QTest::keyClick(&w, Qt::Key_Escape);
    return true;
  }) << Check([](const auto&, const sim::Simulateur& a) { return steppingDisabled(a); });
  QTest::newRow("the empty menu entry runs nothing")
      << Gesture(unipolarSettled) << Gesture([](ui::Window& w) {
           fixture::clickMenuBar(w, "l3");
           return true;
         })
      << unchanged;
  QTest::newRow("a click on a label runs nothing")
      << Gesture(unipolarSettled) << clicking("Label3") << unchanged;
  QTest::newRow("a click on a picture runs nothing")
      << Gesture(unipolarSettled) << clicking("Picture18") << unchanged;
  QTest::newRow("moving a scroll bar runs nothing beyond storing its Value")
      << Gesture(unipolarSettled) << Gesture([](ui::Window& w) {
           fixture::moveBar(w, "HScroll1", 1500);
           return true;
         })
      << Check([](const sim::Simulateur& b, const sim::Simulateur& a) {
           sim::Simulateur expected = b;
           expected.HScroll1.setValue(1500);
           return a == expected;
         });
}

// Check that each gesture runs its procedure, judged by the state that procedure leaves.
void EventsTest::gestureReachesItsProcedure() {
  QFETCH(Gesture, setup);
  QFETCH(Gesture, gesture);
  QFETCH(Check, check);
  auto w = fixture::openWindow();
  QVERIFY(setup(*w));
  const sim::Simulateur before = w->form();
  QVERIFY(gesture(*w));
  QVERIFY(check(before, w->form()));
}

// Check that "Quitter" ends at once: every timer stops and a tick already due runs nothing.
void EventsTest::quitterEndsAndNoQueuedTickRuns() {
  auto w = fixture::openWindow();
  QVERIFY(unipolarRunning(*w));
  click(*w, "Command2");
  QVERIFY(w->ended());
  QVERIFY(!w->isVisible());
  QVERIFY(!w->waking());
  // A wake-up that the event loop still delivers after the end must find the dispatch closed.
  const sim::Simulateur after = w->form();
  int wakes = 0;
  fixture::afterEveryWake(*w, this, [&] { ++wakes; });
  w->wakeTimer(3)->start(0);
  QTRY_VERIFY(wakes > 0);
  QVERIFY(w->form() == after);
}

// Check that closing the window while the motor runs ends like "Quitter", with no tick after.
void EventsTest::closingTheWindowEndsAndNoQueuedTickRuns() {
  auto w = fixture::openWindow();
  QVERIFY(unipolarRunning(*w));
  QVERIFY(w->close());
  QVERIFY(w->ended());
  QVERIFY(!w->waking());
  const sim::Simulateur after = w->form();
  int wakes = 0;
  fixture::afterEveryWake(*w, this, [&] { ++wakes; });
  w->wakeTimer(1)->start(1100);  // past the first step's due time
  QTRY_VERIFY_WITH_TIMEOUT(wakes > 0, 5000);
  QVERIFY(w->form() == after);
}

// Check that the window opens with the focus on "Lancer Démo".
void EventsTest::focusStartsOnLancerDemo() {
  auto w = fixture::openWindow();
  QCOMPARE(QApplication::focusWidget(), fixture::widget(*w, "Command1"));
}

void EventsTest::scrollBarsOpenNoContextMenu_data() {
  QTest::addColumn<QString>("bar");
  QTest::newRow("speed bar") << "HScroll1";
  QTest::newRow("step mode bar") << "HScroll2";
  QTest::newRow("direction bar") << "HScroll3";
}

// Check that asking a scroll bar for its context menu opens none (the toolkit's is English).
void EventsTest::scrollBarsOpenNoContextMenu() {
  QFETCH(QString, bar);
  auto w = fixture::openWindow();
  QWidget* widget = fixture::widget(*w, bar.toStdString());
  // Were a menu to open, it would wait for a choice: close it, and remember it opened.
  bool opened = false;
  QTimer closer;
  connect(&closer, &QTimer::timeout, this, [&opened] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      opened = true;
      popup->close();
    }
  });
  closer.start(10);
  const QPoint centre = widget->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, centre, widget->mapToGlobal(centre));
  QApplication::sendEvent(widget, &event);
  QVERIFY(!opened);
  QVERIFY(!QApplication::activePopupWidget());
}

void EventsTest::tabFollowsTabIndexSkippingUnseenBoxesAndLabels_data() {
  QTest::addColumn<Gesture>("setup");
  QTest::addColumn<std::vector<std::string>>("chain");

  QTest::newRow("at load, the step pictures under the choice page or hidden")
      << Gesture([](ui::Window&) { return true; })
      << std::vector<std::string>{"Command1", "HScroll1",  "Command2", "HScroll2",  "HScroll3",
                                  "Command4", "pagechoix", "Picture9", "Picture18", "Command1"};
  QTest::newRow("bipolar, stopped: Picture10 seen over Picture2, and the photo")
      << Gesture([](ui::Window& w) {
           if (!fixture::alimentation(w, "bipolaire")) return false;
           click(w, "Command1");
           click(w, "Command4");
           // The poller hides the choice page and shows Picture10 at its first tick.
           return QTest::qWaitFor([&w] { return w.form().Picture10.Visible; }) &&
                  QTest::qWaitFor([&w] { return w.control("Picture10")->isVisible(); });
         })
      << std::vector<std::string>{"Command1", "HScroll1",  "Command2",  "HScroll2", "HScroll3",
                                  "Command4", "Picture10", "Picture18", "Command1"};
}

// Check that Tab walks the stored TabIndex order over the controls that take the focus and are
// seen: a picture box hidden or covered by others is passed over.
void EventsTest::tabFollowsTabIndexSkippingUnseenBoxesAndLabels() {
  QFETCH(Gesture, setup);
  QFETCH(std::vector<std::string>, chain);
  auto w = fixture::openWindow();
  QVERIFY(setup(*w));
  fixture::widget(*w, "Command1")->setFocus();
  const std::vector<std::string> walked = focusChain(int(chain.size()) - 1);
  QCOMPARE(QString::fromStdString(join(walked)), QString::fromStdString(join(chain)));
}

QTEST_MAIN(EventsTest)
#include "events_test.moc"
