// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The window driven from the keyboard alone, by real key and mouse events: the menu bar through
// Alt or F10, the scroll bars' keys, arrows and track, Enter and Space on the buttons, and where
// the focus goes when a step hides the focused picture.
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "form/descriptions.h"
#include "form/layout.h"
#include "form/seen.h"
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

// Where a key goes: the open menu, else the focused control, else the window.
QWidget* keyTarget(ui::Window& w) {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* focused = QApplication::focusWidget()) return focused;
  return &w;
}

// One key of a sequence: a key code, or the Alt key pressed and released alone.
constexpr int kAltAlone = -1;

// The keys pressed one after the other, each where a real key would go.
Gesture keys(std::vector<int> sequence) {
  return [sequence](ui::Window& w) {
    for (const int key : sequence) {
      QWidget* target = keyTarget(w);
      if (key == kAltAlone) {
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(keyTarget(w), Qt::Key_Alt, Qt::NoModifier);
      } else {
        QTest::keyClick(target, Qt::Key(key));
      }
      // A menu opened by the key shows before the next key is pressed.
      QApplication::processEvents();
    }
    // The offscreen platform leaves a closed list as the active window, where a desktop gives
    // the keyboard back to the window.
    if (!QApplication::activePopupWidget()) w.activateWindow();
    return QTest::qWaitFor(
        [&w] { return QApplication::activePopupWidget() || QApplication::activeWindow() == &w; });
  };
}

bool isEntry(const ui::Window& w, std::string_view name) {
  return w.menuBar()->activeAction() == w.menuAction(name);
}

QScrollBar* bar(const ui::Window& w, std::string_view name) {
  return static_cast<QScrollBar*>(fixture::widget(w, name));
}

// The middle of one part of a scroll bar, as its style lays it out.
QPoint partOf(QScrollBar* b, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(b);
  option.orientation = b->orientation();
  option.minimum = b->minimum();
  option.maximum = b->maximum();
  option.sliderPosition = b->sliderPosition();
  option.sliderValue = b->value();
  option.singleStep = b->singleStep();
  option.pageStep = b->pageStep();
  option.upsideDown = b->invertedAppearance();
  return b->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, b).center();
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void menuKeysRunTheirProcedure_data();
  void menuKeysRunTheirProcedure();
  void barsMoveByTheirSteps_data();
  void barsMoveByTheirSteps();
  void buttonsClickWithEnterAndSpace_data();
  void buttonsClickWithEnterAndSpace();
  void aFocusedPictureTheMotorHidesKeepsTheFocusUntilTheStop_data();
  void aFocusedPictureTheMotorHidesKeepsTheFocusUntilTheStop();
};

void KeyboardTest::menuKeysRunTheirProcedure_data() {
  QTest::addColumn<Gesture>("setup");
  QTest::addColumn<Gesture>("gesture");
  QTest::addColumn<Check>("check");
  QTest::addColumn<Gesture>("after");  // what the window shows afterwards

  const Gesture none = [](ui::Window&) { return true; };
  const Check unchanged = [](const sim::Simulateur& b, const sim::Simulateur& a) { return a == b; };
  const Check stillRunning = [](const sim::Simulateur& b, const sim::Simulateur& a) {
    return a == b && a.Timer1.running();
  };
  const Check aboutRequested = [](const auto&, const sim::Simulateur& a) {
    return a.etat == 2 && steppingDisabled(a);
  };
  const Gesture backOnLancerDemo = [](ui::Window& w) {
    return !QApplication::activePopupWidget() && !w.menuBar()->activeAction() &&
           QApplication::focusWidget() == w.control("Command1");
  };
  const Gesture onQuestionMark = [](ui::Window& w) { return isEntry(w, "m2"); };

  QTest::newRow("F10 highlights ? and runs nothing")
      << Gesture(unipolarRunning) << keys({Qt::Key_F10}) << stillRunning << onQuestionMark;
  QTest::newRow("Alt alone highlights ? and runs nothing")
      << Gesture(unipolarRunning) << keys({kAltAlone}) << stillRunning << onQuestionMark;
  QTest::newRow("F10 then Enter on ? runs m2_Click")
      << Gesture(unipolarRunning) << keys({Qt::Key_F10, Qt::Key_Return}) << aboutRequested
      << backOnLancerDemo;
  QTest::newRow("Alt then Space on ? runs m2_Click")
      << Gesture(unipolarRunning) << keys({kAltAlone, Qt::Key_Space}) << aboutRequested
      << backOnLancerDemo;
  QTest::newRow("Right highlights the empty entry, Enter on it runs nothing")
      << Gesture(unipolarSettled) << keys({Qt::Key_F10, Qt::Key_Right}) << unchanged
      << Gesture([](ui::Window& w) {
           if (!isEntry(w, "l3")) return false;
           const sim::Simulateur before = w.form();
           return keys({Qt::Key_Return})(w) && w.form() == before;
         });
  QTest::newRow("Left from ? wraps round to Alimentation without opening it")
      << Gesture(unipolarRunning) << keys({Qt::Key_F10, Qt::Key_Left}) << stillRunning
      << Gesture([](ui::Window& w) { return isEntry(w, "alim") && !w.alimMenu()->isVisible(); });
  for (const auto& [opener, keyName] :
       {std::pair{int(Qt::Key_Down), "Down"}, std::pair{int(Qt::Key_Return), "Enter"},
        std::pair{int(Qt::Key_Space), "Space"}}) {
    const std::string row = std::string("F10, Right, Right, then ") + keyName +
                            " opens Alimentation and runs alim_Click";
    QTest::newRow(row.c_str()) << Gesture(unipolarRunning)
                               << keys({Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, opener})
                               << Check([](const sim::Simulateur& b, const sim::Simulateur& a) {
                                    return steppingDisabled(a) && !a.Picture3.Visible &&
                                           a.typealim == b.typealim;
                                  })
                               << Gesture([](ui::Window& w) { return w.alimMenu()->isVisible(); });
  }
  QTest::newRow("Down opens Alimentation on Unipolaire, Enter chooses it")
      << none << keys({Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
      << Check([](const auto&, const sim::Simulateur& a) { return a.typealim == 1; })
      << backOnLancerDemo;
  QTest::newRow("Down then Enter in Alimentation chooses Bipolaire")
      << none
      << keys({Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down,
               Qt::Key_Return})
      << Check([](const auto&, const sim::Simulateur& a) { return a.typealim == 2; })
      << backOnLancerDemo;
  QTest::newRow("Esc in the menu bar leaves it and does not run Stop")
      << Gesture(unipolarRunning) << keys({Qt::Key_F10, Qt::Key_Escape}) << stillRunning
      << backOnLancerDemo;
  QTest::newRow("Esc in Alimentation closes the list and keeps the title highlighted")
      << Gesture(unipolarSettled) << keys({Qt::Key_F10, Qt::Key_Left, Qt::Key_Down, Qt::Key_Escape})
      << unchanged << Gesture([](ui::Window& w) {
           if (w.alimMenu()->isVisible() || !isEntry(w, "alim")) return false;
           // The next Esc leaves the menu bar, and only the one after that runs "Stop".
           return keys({Qt::Key_Escape})(w) && QApplication::focusWidget() == w.control("Command1");
         });
  QTest::newRow("choosing from the keyboard hands a picture the menu hid back to the seen one")
      << Gesture([](ui::Window& w) {
           // Stopped at pas 5, which shows Picture3 above Picture1.
           if (!unipolarRunning(w)) return false;
           if (!QTest::qWaitFor([&w] { return w.form().Picture3.Visible; }, 5000)) return false;
           click(w, "Command4");
           return w.control("Picture3")->isVisible();
         })
      << Gesture([](ui::Window& w) {
           w.control("Picture3")->setFocus();
           if (QApplication::focusWidget() != w.control("Picture3")) return false;
           return keys({Qt::Key_F10, Qt::Key_Left, Qt::Key_Down, Qt::Key_Return})(w);
         })
      << Check([](const auto&, const sim::Simulateur& a) { return !a.Picture3.Visible; })
      << Gesture([](ui::Window& w) {
           // The focus comes back to the picture now seen, not to the menu bar.
           return QTest::qWaitFor([&w] {
             return QApplication::focusWidget() == w.control(form::seenInMainArea(w.form()));
           });
         });
  QTest::newRow("Esc with no menu open runs Stop")
      << Gesture(unipolarRunning) << keys({Qt::Key_Escape})
      << Check([](const sim::Simulateur& b, const sim::Simulateur& a) {
           return steppingDisabled(a) && a.pas == b.pas && a.Timer3.running();
         })
      << none;
}

// Check each key sequence by the state the procedures leave and by what the window shows.
void KeyboardTest::menuKeysRunTheirProcedure() {
  QFETCH(Gesture, setup);
  QFETCH(Gesture, gesture);
  QFETCH(Check, check);
  QFETCH(Gesture, after);
  auto w = fixture::openWindow();
  QVERIFY(setup(*w));
  fixture::widget(*w, "Command1")->setFocus();
  // The pointer rests off the menu bar, as a keyboard user's does, so that no late leave event
  // takes the highlight away.
  QTest::mouseMove(fixture::widget(*w, "Picture18"));
  QApplication::processEvents();
  const sim::Simulateur before = w->form();
  QVERIFY(gesture(*w));
  const bool reached = check(before, w->form()) && after(*w);
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QVERIFY(reached);
}

void KeyboardTest::barsMoveByTheirSteps_data() {
  QTest::addColumn<bool>("launched");  // "Lancer Démo" clicked first
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("start");
  QTest::addColumn<Gesture>("gesture");
  QTest::addColumn<int>("value");

  const auto part = [](const char* name, QStyle::SubControl sub) {
    return Gesture([name, sub](ui::Window& w) {
      QTest::mouseClick(bar(w, name), Qt::LeftButton, {}, partOf(bar(w, name), sub));
      return true;
    });
  };
  struct Row {
    const char* what;
    bool launched;
    const char* name;
    int start;
    Gesture gesture;
    int value;
  };
  const Row rows[] = {
      {"speed: Right raises by 20", true, "HScroll1", 1000, keys({Qt::Key_Right}), 1020},
      {"speed: Left lowers by 20", true, "HScroll1", 1000, keys({Qt::Key_Left}), 980},
      {"speed: Left stops at Min", true, "HScroll1", 100, keys({Qt::Key_Left}), 100},
      {"speed: Page Down raises by 100", true, "HScroll1", 1000, keys({Qt::Key_PageDown}), 1100},
      {"speed: Page Up lowers by 100", true, "HScroll1", 1000, keys({Qt::Key_PageUp}), 900},
      {"speed: Home goes to Min", true, "HScroll1", 1000, keys({Qt::Key_Home}), 100},
      {"speed: End goes to Max", true, "HScroll1", 1000, keys({Qt::Key_End}), 2000},
      {"speed: left arrow lowers by 20", true, "HScroll1", 1000,
       part("HScroll1", QStyle::SC_ScrollBarSubLine), 980},
      {"speed: right arrow raises by 20", true, "HScroll1", 1000,
       part("HScroll1", QStyle::SC_ScrollBarAddLine), 1020},
      {"speed: track right of the thumb raises by 100", true, "HScroll1", 1000,
       part("HScroll1", QStyle::SC_ScrollBarAddPage), 1100},
      {"speed: track left of the thumb lowers by 100", true, "HScroll1", 1000,
       part("HScroll1", QStyle::SC_ScrollBarSubPage), 900},
      {"step mode: Right goes to half step", true, "HScroll2", 0, keys({Qt::Key_Right}), 10},
      {"step mode: Left goes to full step", true, "HScroll2", 10, keys({Qt::Key_Left}), 0},
      {"step mode: Page Down goes to half step", true, "HScroll2", 0, keys({Qt::Key_PageDown}), 10},
      {"step mode: End goes to half step", true, "HScroll2", 0, keys({Qt::Key_End}), 10},
      {"step mode: right arrow goes to half step", true, "HScroll2", 0,
       part("HScroll2", QStyle::SC_ScrollBarAddLine), 10},
      {"step mode: track goes to full step", true, "HScroll2", 10,
       part("HScroll2", QStyle::SC_ScrollBarSubPage), 0},
      {"direction: Right goes to reverse", true, "HScroll3", 0, keys({Qt::Key_Right}), 10},
      {"direction: Home goes to forward", true, "HScroll3", 10, keys({Qt::Key_Home}), 0},
      {"direction: Page Up goes to forward", true, "HScroll3", 10, keys({Qt::Key_PageUp}), 0},
      {"direction: left arrow goes to forward", true, "HScroll3", 10,
       part("HScroll3", QStyle::SC_ScrollBarSubLine), 0},
      {"direction: track goes to reverse", true, "HScroll3", 0,
       part("HScroll3", QStyle::SC_ScrollBarAddPage), 10},
      {"before Lancer Démo, speed: Right raises by 1", false, "HScroll1", 0, keys({Qt::Key_Right}),
       1},
      {"before Lancer Démo, step mode: Left lowers by 1", false, "HScroll2", 5,
       keys({Qt::Key_Left}), 4},
      {"before Lancer Démo, direction: End goes to 32767", false, "HScroll3", 0,
       keys({Qt::Key_End}), 32767},
  };
  for (const Row& r : rows) {
    QTest::newRow(r.what) << r.launched << r.name << r.start << r.gesture << r.value;
  }
}

// Check that each key, arrow and track click moves the bar by its own steps, and that the value
// reached is the form's.
void KeyboardTest::barsMoveByTheirSteps() {
  QFETCH(bool, launched);
  QFETCH(QString, name);
  QFETCH(int, start);
  QFETCH(Gesture, gesture);
  QFETCH(int, value);
  auto w = fixture::openWindow();
  if (launched) click(*w, "Command1");
  QScrollBar* b = bar(*w, name.toStdString());
  b->setValue(start);
  b->setFocus();
  QVERIFY(gesture(*w));
  QCOMPARE(b->value(), value);
  const sim::Simulateur& f = w->form();
  QCOMPARE(form::barNumbered(f, form::barNumber(name.toStdString()))->Value(), value);
  // A screen reader reads the new value in words.
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(b);
  QCOMPARE(reader->text(QAccessible::Value),
           QString::fromStdString(form::valueWords(name.toStdString(), value)));
}

void KeyboardTest::buttonsClickWithEnterAndSpace_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("key");
  QTest::addColumn<Check>("check");
  const Check launched = [](const auto&, const sim::Simulateur& a) {
    return a.pas == 1 && a.etat == 1 && a.Timer1.running();
  };
  const Check stopped = [](const auto&, const sim::Simulateur& a) { return steppingDisabled(a); };
  const Check ended = [](const auto&, const sim::Simulateur& a) { return a.ended(); };
  const Check nothing = [](const sim::Simulateur& b, const sim::Simulateur& a) { return a == b; };
  for (const auto& [key, keyName] :
       {std::pair{int(Qt::Key_Return), "Enter"}, std::pair{int(Qt::Key_Enter), "keypad Enter"},
        std::pair{int(Qt::Key_Space), "Space"}}) {
    const std::string k = keyName;
    QTest::newRow((k + " on Lancer Démo launches").c_str()) << "Command1" << key << launched;
    QTest::newRow((k + " on Stop stops").c_str()) << "Command4" << key << stopped;
    QTest::newRow((k + " on Quitter ends").c_str()) << "Command2" << key << ended;
    // No button is the default one: a key on a bar clicks nothing.
    QTest::newRow((k + " on a scroll bar clicks no button").c_str())
        << "HScroll3" << key << nothing;
  }
}

// Check Enter and Space on each focused button, the motor running on a unipolar supply.
void KeyboardTest::buttonsClickWithEnterAndSpace() {
  QFETCH(QString, button);
  QFETCH(int, key);
  QFETCH(Check, check);
  auto w = fixture::openWindow();
  QVERIFY(unipolarRunning(*w));
  if (button == "Command1") click(*w, "Command4");
  QWidget* target = fixture::widget(*w, button.toStdString());
  target->setFocus();
  const sim::Simulateur before = w->form();
  if (key == Qt::Key_Enter) {
    QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
  } else {
    QTest::keyClick(target, Qt::Key(key));
  }
  QVERIFY(check(before, w->form()));
}

void KeyboardTest::aFocusedPictureTheMotorHidesKeepsTheFocusUntilTheStop_data() {
  QTest::addColumn<QString>("gesture");
  QTest::addColumn<QString>("focusAfter");
  QTest::newRow("Esc stops the motor: the focus goes to the step held") << "Esc"
                                                                        << "Picture1";
  QTest::newRow("Tab takes the focus on in tab order") << "Tab"
                                                       << "HScroll1";
  QTest::newRow("a click on Stop takes the focus to it") << "Stop"
                                                         << "Command4";
}

// Check that the first step, which hides the focused Picture2, leaves the focus on it, drawn
// over Picture1 now seen and letting the pointer through to it; then that Esc hands the focus
// to Picture1, and Tab or a click takes it where they go, Picture2 hidden at once.
void KeyboardTest::aFocusedPictureTheMotorHidesKeepsTheFocusUntilTheStop() {
  QFETCH(QString, gesture);
  QFETCH(QString, focusAfter);
  auto w = fixture::openWindow();
  QVERIFY(unipolarRunning(*w));
  QTRY_COMPARE(form::seenInMainArea(w->form()), std::string_view("Picture2"));
  QWidget* held = fixture::widget(*w, "Picture2");
  held->setFocus();
  QCOMPARE(QApplication::focusWidget(), held);
  QString focusAtFirstStep;
  bool drawnOver = false, hiddenAtOnce = false;
  connect(w->wakeTimer(1), &QTimer::timeout, this, [&] {
    if (!focusAtFirstStep.isEmpty()) return;
    QWidget* f = QApplication::focusWidget();
    focusAtFirstStep = f ? f->objectName() : "(none)";
    drawnOver =
        held->isVisible() && held->testAttribute(Qt::WA_TransparentForMouseEvents) &&
        held->parentWidget()->childAt(held->geometry().center()) == fixture::widget(*w, "Picture1");
    if (gesture == "Stop") {
      click(*w, "Command4");
    } else {
      QTest::keyClick(held, gesture == "Tab" ? Qt::Key_Tab : Qt::Key_Escape);
    }
    hiddenAtOnce = !held->isVisible();
  });
  QTRY_VERIFY_WITH_TIMEOUT(!focusAtFirstStep.isEmpty(), 5000);
  QVERIFY(!w->form().Picture2.Visible);
  QCOMPARE(form::seenInMainArea(w->form()), std::string_view("Picture1"));
  QCOMPARE(focusAtFirstStep, QString("Picture2"));
  QVERIFY(drawnOver);
  QVERIFY(hiddenAtOnce);
  QCOMPARE(QApplication::focusWidget(), fixture::widget(*w, focusAfter.toStdString()));
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
