// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The window repaints only what a procedure changed: nothing for the poller's repeated stores,
// one picture box for each step that shows a new picture.
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <string>
#include <vector>

#include "form/layout.h"
#include "logic/layers.h"
#include "tests/ui/fixture.h"

using fixture::click;

namespace {

// Records, in order, every paint of the client area's controls and every wake-up of the window
// with the layer then seen in the main area.
class Log : public QObject {
 public:
  explicit Log(ui::Window& w) : w_(w) {
    for (const form::Control& c : form::kControls) {
      if (QWidget* widget = w.control(c.name)) widget->installEventFilter(this);
    }
    fixture::afterEveryWake(w, this, [this] {
      const sim::Layer* seen = sim::seenLayer(w_.form(), 4000, 3000);
      entries.push_back({true, seen ? std::string(seen->name) : "none", true});
    });
  }

  struct Entry {
    bool tick;         // a wake-up, else a paint
    std::string name;  // the layer seen after the wake-up, or the painted control
    bool whole;        // the paint covered the whole control
  };
  std::vector<Entry> entries;

  int paintsOf(const std::string& name) const {
    int n = 0;
    for (const Entry& e : entries) {
      if (!e.tick && e.name == name) ++n;
    }
    return n;
  }

  std::vector<std::string> paints() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) {
      if (!e.tick) out.push_back(e.name);
    }
    return out;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* widget = static_cast<QWidget*>(object);
      const bool whole = static_cast<QPaintEvent*>(event)->region() == QRegion(widget->rect());
      entries.push_back({false, widget->objectName().toStdString(), whole});
    }
    return false;
  }

 private:
  ui::Window& w_;
};

bool isPictureBox(const std::string& name) {
  const form::Control* c = form::findControl(name);
  return c != nullptr && c->kind == form::PictureBox;
}

}  // namespace

class RepaintTest : public QObject {
  Q_OBJECT

 private slots:
  void pollerStoringUnchangedValuesRepaintsNothing();
  void eachVisibleStepRepaintsTheMainAreaOnce();
  void eachStepLeavesTheSeenPictureOnScreen_data();
  void eachStepLeavesTheSeenPictureOnScreen();
};

// Check that once the poller has shown the supply, the window neither wakes nor repaints any
// control: the poller's stores would be the values already shown.
void RepaintTest::pollerStoringUnchangedValuesRepaintsNothing() {
  fixture::SteppedWindow w;
  QVERIFY(fixture::alimentation(*w, "Unipolaire"));
  Log log(*w);
  click(*w, "Command1");
  click(*w, "Command4");
  // The poller's first tick, 20 ms on, hides the choice page: Picture2, left visible, is seen
  // again.
  w.advance(20);
  QVERIFY(log.paintsOf("Picture2") > 0);
  QCOMPARE(fixture::widget(*w, "Label3")->property("text").toString(), QString("Unipolaire"));
  w->repaint();  // paints whatever is still pending, before counting starts
  log.entries.clear();

  QVERIFY(!w->waking());
  w.advance(10'000);
  QCoreApplication::processEvents();
  QCOMPARE(log.paints(), std::vector<std::string>{});
  QCOMPARE(log.entries.size(), size_t(0));  // nor any wake-up
}

// Check that each step of a full-step unipolar run repaints only the picture box it brings on
// top, once and whole, while the poller's re-showing of Picture1 beneath repaints nothing.
// Wake-ups of the poller alone come in between and must repaint nothing.
void RepaintTest::eachVisibleStepRepaintsTheMainAreaOnce() {
  fixture::SteppedWindow w;
  QVERIFY(fixture::alimentation(*w, "Unipolaire"));
  click(*w, "Command1");
  fixture::moveBar(*w, "HScroll1", 300);
  w.advance(20);
  QVERIFY(!fixture::widget(*w, "pagechoix")->isVisible());
  w->repaint();
  Log log(*w);
  int steps0 = 0, pas = w->form().pas;
  fixture::afterEveryWake(*w, this, [&] {
    if (w->form().pas != pas) ++steps0;
    pas = w->form().pas;
  });
  // Pictures 1, 3, 5, 7, 1, 3 and 5, at 1000 ms after "Lancer Démo" and every 300 ms after;
  // the last step closes the interval of the one before.
  w.advance(2800 - 20);
  QCOMPARE(steps0, 7);
  click(*w, "Command4");

  std::string seenBefore = "Picture2";  // seen once the choice page went
  int steps = 0;
  for (size_t i = 0; i < log.entries.size(); ++i) {
    if (!log.entries[i].tick) continue;
    size_t next = i + 1;
    std::vector<std::string> painted;
    bool whole = true;
    for (; next < log.entries.size() && !log.entries[next].tick; ++next) {
      if (!isPictureBox(log.entries[next].name)) continue;
      painted.push_back(log.entries[next].name);
      whole = whole && log.entries[next].whole;
    }
    if (next == log.entries.size()) break;  // the paints after the last tick may still come
    const std::string& seen = log.entries[i].name;
    const std::vector<std::string> expected =
        seen == seenBefore ? std::vector<std::string>{} : std::vector<std::string>{seen};
    QCOMPARE(painted, expected);
    QVERIFY(whole);
    if (seen != seenBefore) ++steps;
    seenBefore = seen;
  }
  QCOMPARE(steps, 6);
}

void RepaintTest::eachStepLeavesTheSeenPictureOnScreen_data() {
  QTest::addColumn<QString>("supply");
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("direction");
  QTest::newRow("unipolar, half step, forward") << "Unipolaire" << 10 << 0;
  QTest::newRow("unipolar, full step, reverse") << "Unipolaire" << 0 << 10;
  QTest::newRow("bipolar, half step, reverse") << "bipolaire" << 10 << 10;
  QTest::newRow("bipolar, full step, forward") << "bipolaire" << 0 << 0;
}

// Check that after every step, once painted, the screen holds exactly the seen picture box as
// it draws itself alone, frame and strip included, over a whole cycle and across "?" and a
// new "Lancer Démo": what a step leaves unwritten must be what the screen already showed.
void RepaintTest::eachStepLeavesTheSeenPictureOnScreen() {
  QFETCH(QString, supply);
  QFETCH(int, mode);
  QFETCH(int, direction);
  fixture::SteppedWindow w;
  QVERIFY(fixture::alimentation(*w, supply.toStdString()));
  click(*w, "Command1");
  fixture::moveBar(*w, "HScroll1", 150);
  fixture::moveBar(*w, "HScroll2", mode);
  fixture::moveBar(*w, "HScroll3", direction);
  const QPoint client = w->client()->mapTo(&*w, QPoint(0, 0));
  for (int step = 0; step < 20; ++step) {
    if (step == 10) {  // the about panel over a step picture, then a new run
      fixture::clickMenuBar(*w, "m2");
      QVERIFY(w.advanceUntil([&w] { return w->form().Picture9.Visible; }, 20));
      click(*w, "Command1");
    }
    const int pas = w->form().pas;
    QVERIFY(w.advanceUntil([&] { return w->form().pas != pas; }, 3000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const sim::Layer* seen = sim::seenLayer(w->form(), 300, 300);
    QVERIFY(seen);
    QWidget* box = fixture::widget(*w, seen->name);
    const QRect at = box->geometry().translated(client);
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(w->winId(), at.x(), at.y(), at.width(), at.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QImage alone = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(screen == alone, qPrintable(QString("step %1: the screen does not show %2 as drawn")
                                             .arg(step)
                                             .arg(box->objectName())));
  }
}

QTEST_MAIN(RepaintTest)
#include "repaint_test.moc"
