// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Chronogramme" beside the form: F2 opens and closes it, its table shows the midend's
// chronogram with its French headers and its traces drawn at the places form/chronogram.h gives,
// "Pas suivant" steps once and says why it cannot, and the form is drawn the same with it open.
#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include "form/chronogram.h"
#include "tests/ui/fixture.h"
#include "ui/chronogram_window.h"

namespace {

// True when the pixel at x, y of the table's drawn viewport is ink.
bool dark(const QImage& image, int x, int y) {
  return image.pixelColor(x, y).lightness() < 80;
}

}  // namespace

class ChronogramWindowTest : public QObject {
  Q_OBJECT

  // The table of the window's chronogram against the midend's, cell by cell and pixel by pixel.
  static void checkTable(ui::Window& w) {
    ui::ChronogramWindow* c = w.chronogramWindow();
    const form::Chronogram* g = w.midend().chronogram();
    QVERIFY(g != nullptr);
    QTableView* table = c->table();
    QAbstractItemModel* model = table->model();
    const auto rows = g->rows();
    QCOMPARE(model->rowCount(), int(rows.size()));
    QCOMPARE(model->columnCount(), int(form::kChronogramColumns));
    // What the window shows, as its steps drew it: not drawn again for the check.
    QApplication::processEvents();
    const QPoint at = table->viewport()->mapTo(c, QPoint(0, 0));
    const QImage image = c->screen()
                             ->grabWindow(c->winId(), at.x(), at.y(), table->viewport()->width(),
                                          table->viewport()->height())
                             .toImage();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      QCOMPARE(model->headerData(int(r), Qt::Vertical).toString(),
               QString::fromUtf8(rows[r].name.data(), qsizetype(rows[r].name.size())));
      QCOMPARE(table->rowViewportPosition(int(r)), int(r) * form::kChronogramRowHeight);
    }
    for (std::size_t i = 0; i < g->size(); ++i) {
      const form::ChronogramColumn& col = g->column(i);
      QCOMPARE(model->headerData(int(i), Qt::Horizontal).toString(),
               QString::fromStdString(form::chronogramHeader(col)));
      const int left = int(i) * form::kChronogramColumnWidth;
      QCOMPARE(table->columnViewportPosition(int(i)), left);
      for (std::size_t r = 0; r < rows.size(); ++r) {
        const form::ChronogramRow& row = rows[r];
        QCOMPARE(model->index(int(r), int(i)).data().toString(),
                 QString::fromStdString(form::chronogramCell(row, col)));
        const bool winding = row.kind == form::ChronogramRowKind::Winding;
        if (!winding && row.kind != form::ChronogramRowKind::Switch) continue;
        const int top = int(r) * form::kChronogramRowHeight;
        const int level = form::chronogramLevel(row, col);
        const int mid = left + form::kChronogramColumnWidth / 2;
        // The trace at its level, and nothing at the other levels.
        for (const int other : {-1, 0, 1}) {
          if (!winding && other < 0) continue;
          const int y = top + form::traceY(winding, other);
          QVERIFY2(dark(image, mid, y) == (other == level),
                   qPrintable(QStringLiteral("row %1, column %2, level %3")
                                  .arg(int(r))
                                  .arg(int(i))
                                  .arg(other)));
        }
        // A change of level is drawn at the column's left edge, between the two levels.
        if (i == 0) continue;
        const int before = form::chronogramLevel(row, g->column(i - 1));
        if (before == level) continue;
        const int a = form::traceY(winding, before), b = form::traceY(winding, level);
        const int y = top + (std::min(a, b) + std::max(a, b)) / 2;
        QVERIFY2(dark(image, left, y),
                 qPrintable(QStringLiteral("edge at row %1, column %2").arg(int(r)).arg(int(i))));
      }
    }
    QCOMPARE(c->stepsLabel()->text(), QString::fromStdString(g->stepsText()));
    QCOMPARE(c->angleLabel()->text(), QString::fromStdString(g->angleText()));
  }

 private slots:
  // Check that F2 opens the chronogram beside the form, F2 in it closes it, and that closed the
  // midend keeps none.
  void f2OpensAndCloses() {
    fixture::SteppedWindow w;
    QCOMPARE(w->chronogramWindow(), nullptr);
    QCOMPARE(w->midend().chronogram(), nullptr);
    QTest::keyClick(&*w, Qt::Key_F2);
    ui::ChronogramWindow* c = w->chronogramWindow();
    QVERIFY(c != nullptr);
    QVERIFY(c->isVisible());
    QVERIFY(c->isWindow());
    QCOMPARE(c->windowTitle(), QStringLiteral("Chronogramme"));
    QVERIFY(w->midend().chronogram() != nullptr);
    QVERIFY(QTest::qWaitFor([c] { return QApplication::activeWindow() == c; }));
    QCOMPARE(QApplication::focusWidget(), c->table());
    QTest::keyClick(c, Qt::Key_F2);
    QVERIFY(!c->isVisible());
    QCOMPARE(w->chronogramWindow(), nullptr);
    QCOMPARE(w->midend().chronogram(), nullptr);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&*w));
    QTest::keyClick(&*w, Qt::Key_F2);
    QVERIFY(w->chronogramWindow() != nullptr);
  }

  // Check that the table shows each column of the midend's chronogram, headers and cells in the
  // form's words, and draws each trace at its level's place, its edges where the level changes:
  // while its columns fill, and once each new step moves them left.
  void tableShowsTheChronogramAndItsTraces() {
    fixture::SteppedWindow w;
    w->openChronogram();
    // No cell drawn in the highlight, which the check would not find ink on.
    w->chronogramWindow()->table()->clearSelection();
    w->chronogramWindow()->table()->setCurrentIndex({});
    QVERIFY(fixture::alimentation(*w, "bipolaire"));
    fixture::click(*w, "Command1");
    fixture::moveBar(*w, "HScroll2", 10);
    w.advance(2000);
    QCOMPARE(w->midend().chronogram()->size(), std::size_t(11));
    checkTable(*w);
    if (QTest::currentTestFailed()) return;
    w.advance(1000);
    QCOMPARE(w->midend().chronogram()->size(), form::kChronogramColumns);
    checkTable(*w);
  }

  // Check that the window as its steps drew it, each new one moving the columns left, is the
  // window drawn afresh, pixel for pixel: no change of level left behind at the oldest column,
  // with the keyboard's cell or with none.
  void stepsDrawTheWindowAsDrawnAfresh() {
    for (const bool marked : {false, true}) {
      fixture::SteppedWindow w;
      w->openChronogram();
      QTableView* table = w->chronogramWindow()->table();
      table->clearSelection();
      table->setCurrentIndex(marked ? table->model()->index(2, 15) : QModelIndex());
      QVERIFY(fixture::alimentation(*w, "bipolaire"));
      fixture::click(*w, "Command1");
      fixture::moveBar(*w, "HScroll2", 10);
      for (int step = 0; step < 40; ++step) {
        w.advance(100);
        QApplication::processEvents();
      }
      ui::ChronogramWindow* c = w->chronogramWindow();
      const QImage drawn = c->screen()->grabWindow(c->winId()).toImage();
      QCOMPARE(drawn, c->grab().toImage());
    }
  }

  // Check that "Pas suivant" is disabled with its reason until the motor stands still, then
  // makes one step, and that Tab goes from the table to it.
  void nextStepStepsOnceWhenStill() {
    fixture::SteppedWindow w;
    w->openChronogram();
    ui::ChronogramWindow* c = w->chronogramWindow();
    QPushButton* next = c->nextStepButton();
    QCOMPARE(next->text(), QStringLiteral("Pas suivant"));
    QVERIFY(!next->isEnabled());
    QCOMPARE(next->accessibleDescription().toStdString(), std::string(form::kNextStepBeforeRun));
    QVERIFY(fixture::unipolarRunning(*w));
    QVERIFY(!next->isEnabled());
    QCOMPARE(next->accessibleDescription().toStdString(), std::string(form::kNextStepRunning));
    w.advance(1100);
    fixture::click(*w, "Command4");
    QVERIFY(next->isEnabled());
    QCOMPARE(next->accessibleDescription().toStdString(), std::string(form::kNextStepDescription));
    const std::size_t before = w->midend().chronogram()->size();
    const int pas = w->form().pas;
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(w->form().pas, pas + 2);
    QCOMPARE(w->midend().chronogram()->size(), before + 1);
    QCOMPARE(c->table()->model()->headerData(int(before), Qt::Horizontal).toString(),
             QStringLiteral("%1 ms").arg(w.now()));
    QVERIFY(!w->waking());

    c->activateWindow();
    QVERIFY(QTest::qWaitFor([c] { return QApplication::activeWindow() == c; }));
    c->table()->setFocus();
    QTest::keyClick(c->table(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(next));
  }

  // Check that the form's client area is drawn the same, pixel for pixel, with the chronogram
  // open during a run as with it closed.
  void theFormIsDrawnTheSameOpenOrClosed() {
    const auto run = [](bool open) {
      fixture::SteppedWindow w;
      if (open) w->openChronogram(false);
      if (!fixture::unipolarRunning(*w)) qFatal("no run");
      w.advance(1500);
      return w->client()->grab().toImage();
    };
    QCOMPARE(run(true), run(false));
  }

  // Check that a screen reader reads the chronogram as a table with its French headers.
  void readAsATableWithHeaders() {
    fixture::SteppedWindow w;
    w->openChronogram();
    QVERIFY(fixture::unipolarRunning(*w));
    w.advance(1000);
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(w->chronogramWindow()->table());
    QVERIFY(table != nullptr);
    QCOMPARE(table->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells != nullptr);
    QAccessibleInterface* cell = cells->cellAt(1, 0);
    QVERIFY(cell != nullptr);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    QVERIFY(place != nullptr);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("1"));
    // The toolkit makes each header cell's interface anew for the caller, unregistered: it is
    // registered here so that it can be deleted once read.
    QAccessibleInterface* row = place->rowHeaderCells().value(0);
    QAccessibleInterface* column = place->columnHeaderCells().value(0);
    QVERIFY(row != nullptr && column != nullptr);
    const QString rowName = row->text(QAccessible::Name);
    const QString columnName = column->text(QAccessible::Name);
    QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(row));
    QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(column));
    QCOMPARE(rowName, QStringLiteral("A"));
    QCOMPARE(columnName, QStringLiteral("1000 ms"));
  }
};

QTEST_MAIN(ChronogramWindowTest)
#include "chronogram_window_test.moc"
