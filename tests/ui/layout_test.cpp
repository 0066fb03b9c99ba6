// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as laid out at 96 dpi: places, stacking, captions, fonts, colours, menus, names.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "form/descriptions.h"
#include "form/layout.h"
#include "tests/ui/fixture.h"
#include "ui/captions.h"

// Compares a freshly opened window with literal pixel positions, captions, font sizes and colours,
// so that a change in the layout table or in the drawing code shows up as a failed row. A slot
// ending in _data fills a table, and Qt Test runs the slot of the same name once per row, where
// QFETCH reads the columns by name. The class holds no fields, so no row depends on what another
// row did to its window. Two tests open no window: one measures the stored labels through the font
// resources, the other compares two ways of painting a caption into images.
class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void windowHasItsCaptionIconAndClientArea();
  // Qt Test finds this slot by its name, the test's own plus "_data", and does not run it as a
  // test. Renaming one of the two without the other leaves the test without its rows.
  void controlsStandAtTheirStoredPixels_data();
  void controlsStandAtTheirStoredPixels();
  void theControlStoredFirstIsSeenWhereTheyOverlap_data();
  void theControlStoredFirstIsSeenWhereTheyOverlap();
  void menuBarHoldsQuestionMarkEmptyEntryAndAlimentation();
  void captionsBreakAtSpacesAndAreNeverCut_data();
  void captionsBreakAtSpacesAndAreNeverCut();
  void captionsUseTheEmbeddedFacesAtTheirPixelSizes_data();
  void captionsUseTheEmbeddedFacesAtTheirPixelSizes();
  void storedColoursAreShown_data();
  void storedColoursAreShown();
  void label3GrowsCentredUnderTheHeading_data();
  void label3GrowsCentredUnderTheHeading();
  void anAutoSizedLabelsStoredSizeFitsItsStoredCaption();
  void aCaptionLaidOutAheadDrawsTheSamePixels_data();
  void aCaptionLaidOutAheadDrawsTheSamePixels();
  void everyControlHasAnAccessibleName();
};

// Check the title, the icon and the 655 x 478 client area under the menu bar.
void LayoutTest::windowHasItsCaptionIconAndClientArea() {
  auto w = fixture::openWindow();
  QCOMPARE(w->windowTitle(), QString("Simulateur Moteur Pas à Pas"));
  QVERIFY(!w->windowIcon().isNull());
  // An icon can scale a picture to a requested size, so the test asks which sizes it really holds.
  QVERIFY(w->windowIcon().availableSizes().contains(QSize(16, 16)));
  QVERIFY(w->windowIcon().availableSizes().contains(QSize(32, 32)));
  QCOMPARE(w->client()->size(), QSize(655, 478));
  // The menu bar's height depends on style and font, so it is read from the widget, while the
  // client area's 655 x 478 is fixed. The window must therefore be exactly 478 pixels taller than
  // its menu bar.
  QCOMPARE(w->client()->mapTo(w.get(), QPoint(0, 0)), QPoint(0, w->menuBar()->height()));
  QCOMPARE(w->size(), QSize(655, w->menuBar()->height() + 478));
}

// Rectangles are left, top, width, height. Several controls share the main area at 0, 0, 537 x
// 425, but Picture10 is 8 pixels shorter. Picture18 ends at 432 + 49 = 481, past the client's 478;
// geometry() is not clipped by the parent, so the full 49 is still expected.
void LayoutTest::controlsStandAtTheirStoredPixels_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("pixels");
  // clang-format off
  const struct { const char* name = nullptr; QRect pixels; } rows[] = {
      {"Picture18", {16, 432, 49, 49}},   {"Picture9", {40, 80, 465, 265}},
      {"pagechoix", {0, 0, 537, 425}},    {"Command4", {560, 288, 73, 41}},
      {"HScroll3", {552, 392, 89, 33}},   {"HScroll2", {552, 152, 89, 33}},
      {"Command2", {568, 72, 65, 33}},    {"HScroll1", {144, 440, 345, 33}},
      {"Command1", {560, 232, 73, 49}},   {"Picture8", {0, 0, 537, 425}},
      {"Picture7", {0, 0, 537, 425}},     {"Picture6", {0, 0, 537, 425}},
      {"Picture5", {0, 0, 537, 425}},     {"Picture4", {0, 0, 537, 425}},
      {"Picture3", {0, 0, 537, 425}},     {"Picture17", {0, 0, 537, 425}},
      {"Picture16", {0, 0, 537, 425}},    {"Picture15", {0, 0, 537, 425}},
      {"Picture14", {0, 0, 537, 425}},    {"Picture13", {0, 0, 537, 425}},
      {"Picture12", {0, 0, 537, 425}},    {"Picture11", {0, 0, 537, 425}},
      {"Picture10", {0, 0, 537, 417}},    {"Picture2", {0, 0, 537, 425}},
      {"Picture1", {0, 0, 537, 425}},     {"Label3", {584, 32, 25, 24}},
      {"affalim", {544, 0, 105, 65}},     {"Label8", {480, 448, 65, 25}},
      {"Label7", {72, 448, 73, 33}},      {"Label6", {616, 192, 25, 17}},
      {"Label5", {552, 192, 33, 17}},     {"Label4", {544, 112, 105, 105}},
      {"Label2", {544, 336, 105, 113}},
  };
  // clang-format on
  for (const auto& row : rows) QTest::newRow(row.name) << QString(row.name) << row.pixels;
}

// Check each control's place and size in pixels of the client area, at load.
void LayoutTest::controlsStandAtTheirStoredPixels() {
  QFETCH(QString, name);
  QFETCH(QRect, pixels);
  auto w = fixture::openWindow();
  QWidget* widget = fixture::widget(*w, name.toStdString());
  // geometry() is relative to the parent, so the numbers mean client pixels only if the client
  // area is the direct parent.
  QCOMPARE(widget->parentWidget(), w->client());
  QCOMPARE(widget->geometry(), pixels);
}

// The points follow from the rectangles of the placement test. A point has to be moved when a
// control it relies on is moved or resized, or it may no longer lie in the overlap.
void LayoutTest::theControlStoredFirstIsSeenWhereTheyOverlap_data() {
  QTest::addColumn<QPoint>("point");
  QTest::addColumn<QString>("seen");
  QTest::newRow("the about panel over the choice page") << QPoint(300, 200) << "Picture9";
  QTest::newRow("the choice page over the step pictures") << QPoint(10, 10) << "pagechoix";
  QTest::newRow("the photo below the main area") << QPoint(30, 450) << "Picture18";
  // Label7 covers x 72 to 144 and HScroll1 starts at 144, so they share a single column. At 144
  // the bar must win, and at 143 only the label is there.
  QTest::newRow("the speed bar over the right edge of Rapide") << QPoint(144, 456) << "HScroll1";
  QTest::newRow("Rapide left of the speed bar") << QPoint(143, 456) << "Label7";
  // HScroll1 covers x 144 to 488 and Label8 starts at 480, so 485 lies in both and 490 in the
  // label alone.
  QTest::newRow("the speed bar over the left of Lent") << QPoint(485, 456) << "HScroll1";
  QTest::newRow("Lent right of the speed bar") << QPoint(490, 456) << "Label8";
  QTest::newRow("Label3 over the heading") << QPoint(596, 44) << "Label3";
  QTest::newRow("the heading around Label3") << QPoint(596, 5) << "affalim";
  QTest::newRow("the step mode bar in Mode PAS") << QPoint(596, 168) << "HScroll2";
  QTest::newRow("Entier over Mode PAS") << QPoint(560, 200) << "Label5";
  QTest::newRow("1/2 over Mode PAS") << QPoint(620, 200) << "Label6";
  QTest::newRow("the direction bar in SENS de rotation") << QPoint(596, 408) << "HScroll3";
  // HScroll3 ends at y 424 and Label2 at y 448, so 440 falls below the bar but still on the label.
  QTest::newRow("SENS de rotation around its bar") << QPoint(596, 440) << "Label2";
}

// Check which control is seen at points where stored controls overlap, at load.
void LayoutTest::theControlStoredFirstIsSeenWhereTheyOverlap() {
  QFETCH(QPoint, point);
  QFETCH(QString, seen);
  auto w = fixture::openWindow();
  // childAt takes client coordinates, passes over hidden children and gives the topmost one at the
  // point. It returns null where there is none, hence the check before the name is read.
  QWidget* top = w->client()->childAt(point);
  QVERIFY(top);
  QCOMPARE(top->objectName(), seen);
}

// Check the menu bar's entries in stored order, their captions, and the items of Alimentation.
void LayoutTest::menuBarHoldsQuestionMarkEmptyEntryAndAlimentation() {
  auto w = fixture::openWindow();
  // A native menu bar may be shown outside the window by the desktop, and the client area would
  // then not start below it.
  QVERIFY(!w->menuBar()->isNativeMenuBar());
  QStringList entries;
  for (QAction* a : w->menuBar()->actions()) entries << a->text();
  // The empty entry counts as a position, which is why Alimentation is found at index 2 below.
  QCOMPARE(entries, (QStringList{"?", "", "Alimentation"}));
  QCOMPARE(w->menuBar()->actions().at(2)->menu(), w->alimMenu());
  QStringList items;
  for (QAction* a : w->alimMenu()->actions()) {
    items << a->text();
    QVERIFY(a->shortcut().isEmpty());
  }
  QCOMPARE(items, (QStringList{"Unipolaire", "Bipolaire"}));
}

// A space where a line breaks belongs to neither line, as in "SENS de" and "rotation", while a
// space ending the caption stays, as in "1/2 ".
void LayoutTest::captionsBreakAtSpacesAndAreNeverCut_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("Lancer Démo breaks into two centred lines")
      << "Command1" << QStringList{"Lancer", "Démo"};
  QTest::newRow("Stop") << "Command4" << QStringList{"Stop"};
  QTest::newRow("Quitter") << "Command2" << QStringList{"Quitter"};
  QTest::newRow("SENS de rotation breaks above its bar")
      << "Label2" << QStringList{"SENS de", "rotation"};
  QTest::newRow("Mode PAS") << "Label4" << QStringList{"Mode PAS"};
  QTest::newRow("Alimentation") << "affalim" << QStringList{"Alimentation"};
  QTest::newRow("Entier") << "Label5" << QStringList{"Entier"};
  QTest::newRow("1/2 keeps its trailing space") << "Label6" << QStringList{"1/2 "};
  QTest::newRow("Rapide") << "Label7" << QStringList{"Rapide"};
  QTest::newRow("Lent") << "Label8" << QStringList{"Lent"};
  QTest::newRow("?") << "Label3" << QStringList{"?"};
}

// Check each caption's lines and that every line fits the control's width and all lines its
// height (a button's inner area, a label's area inside its border).
void LayoutTest::captionsBreakAtSpacesAndAreNeverCut() {
  QFETCH(QString, name);
  QFETCH(QStringList, lines);
  auto w = fixture::openWindow();
  QWidget* widget = fixture::widget(*w, name.toStdString());
  // Reading the text as a Qt property lets the same line serve both buttons and labels.
  const QString caption = widget->property("text").toString();
  const QFontMetrics metrics(widget->font());
  // One pixel of border on either side: Label2, 105 wide, leaves 103. A button's frame and margins
  // depend on the style, so the style is asked for the inner width instead.
  int room = widget->width() - 2;  // inside a label's border
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
  }
  QCOMPARE(ui::breakAtSpaces(caption, metrics, room), lines);
  // The width is taken without outer spaces, because a trailing space draws nothing and may run
  // past the edge.
  for (const QString& line : lines) QVERIFY(metrics.horizontalAdvance(line.trimmed()) <= room);
  QVERIFY(int(lines.size()) * metrics.lineSpacing() <= widget->height());
}

// At 96 dpi a point is 96/72 of a pixel, so 12 pt gives 16 pixels, 9.75 pt gives 13 and 8.25 pt
// gives 11.
void LayoutTest::captionsUseTheEmbeddedFacesAtTheirPixelSizes_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<bool>("italic");
  QTest::newRow("Lancer Démo, 12 pt") << "Command1" << 16 << false;
  QTest::newRow("Stop, 12 pt") << "Command4" << 16 << false;
  QTest::newRow("Quitter, 12 pt") << "Command2" << 16 << false;
  QTest::newRow("Label3, 12 pt italic") << "Label3" << 16 << true;
  QTest::newRow("Alimentation, 12 pt") << "affalim" << 16 << false;
  QTest::newRow("Mode PAS, 12 pt") << "Label4" << 16 << false;
  QTest::newRow("SENS de rotation, 12 pt") << "Label2" << 16 << false;
  QTest::newRow("Lent, 9.75 pt") << "Label8" << 13 << false;
  QTest::newRow("Rapide, 9.75 pt") << "Label7" << 13 << false;
  QTest::newRow("1/2, 8.25 pt") << "Label6" << 11 << false;
  QTest::newRow("Entier, 8.25 pt") << "Label5" << 11 << false;
}

// Check that every caption is bold in the embedded face at its pixel size.
void LayoutTest::captionsUseTheEmbeddedFacesAtTheirPixelSizes() {
  QFETCH(QString, name);
  QFETCH(int, pixelSize);
  QFETCH(bool, italic);
  auto w = fixture::openWindow();
  const QFont font = fixture::widget(*w, name.toStdString())->font();
  // pixelSize() is -1 for a font set in points, so this also proves that the size was given in
  // pixels.
  QCOMPARE(font.pixelSize(), pixelSize);
  QCOMPARE(font.weight(), QFont::Bold);
  QCOMPARE(font.italic(), italic);
  const QString family = italic ? fixture::resources().boldItalic : fixture::resources().bold;
  // QFont repeats the family asked for, while QFontInfo tells which one was matched. Only the
  // latter reveals a system font standing in for the embedded face.
  QCOMPARE(QFontInfo(font).family(), family);
  QCOMPARE(QFontInfo(font).italic(), italic);
}

// Window is the background and WindowText the caption's colour. Only the Window rows are also
// checked on painted pixels.
void LayoutTest::storedColoursAreShown_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QPalette::ColorRole>("role");
  QTest::addColumn<QColor>("colour");
  QTest::newRow("Label3 on light pink") << "Label3" << QPalette::Window << QColor(255, 192, 192);
  QTest::newRow("Label3 in red") << "Label3" << QPalette::WindowText << QColor(255, 0, 0);
  QTest::newRow("Lent in blue") << "Label8" << QPalette::WindowText << QColor(0, 0, 255);
  QTest::newRow("Rapide in red") << "Label7" << QPalette::WindowText << QColor(255, 0, 0);
  QTest::newRow("1/2 on lavender") << "Label6" << QPalette::Window << QColor(128, 128, 255);
  QTest::newRow("Entier on lavender") << "Label5" << QPalette::Window << QColor(128, 128, 255);
  QTest::newRow("Mode PAS on lavender") << "Label4" << QPalette::Window << QColor(128, 128, 255);
  QTest::newRow("SENS de rotation on orange")
      << "Label2" << QPalette::Window << QColor(255, 192, 128);
}

// Check the colours of the labels that store them, as painted.
void LayoutTest::storedColoursAreShown() {
  QFETCH(QString, name);
  QFETCH(QPalette::ColorRole, role);
  QFETCH(QColor, colour);
  auto w = fixture::openWindow();
  QWidget* widget = fixture::widget(*w, name.toStdString());
  QCOMPARE(widget->palette().color(role), colour);
  if (role == QPalette::Window) {
    // A pixel just inside the border and below the caption shows the background.
    const QImage image = widget->grab().toImage();
    QCOMPARE(image.pixelColor(2, image.height() - 2), colour);
  }
}

// The item is the name handed to the fixture and the caption is what Label3 must show; they can
// differ in case, as "bipolaire" and "Bipolaire" do.
void LayoutTest::label3GrowsCentredUnderTheHeading_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("caption");
  QTest::newRow("Unipolaire") << "Unipolaire"
                              << "Unipolaire";
  QTest::newRow("Bipolaire") << "bipolaire"
                             << "Bipolaire";
}

// Check that the supply type written by the poller fits Label3, which stays centred on its
// stored place, under the heading "Alimentation" and inside the window.
void LayoutTest::label3GrowsCentredUnderTheHeading() {
  QFETCH(QString, item);
  QFETCH(QString, caption);
  auto w = fixture::openWindow();
  QVERIFY(fixture::alimentation(*w, item.toStdString()));
  fixture::click(*w, "Command1");
  QWidget* label = fixture::widget(*w, "Label3");
  // The caption arrives some time after the click, so the comparison is retried while events are
  // processed. Reading the geometry before it succeeds could give the stored 25 x 24.
  QTRY_COMPARE(label->property("text").toString(), caption);
  const QRect r = label->geometry();
  QVERIFY(r.width() > 25);
  QVERIFY(r.height() >= 24);
  QVERIFY(QFontMetrics(label->font()).boundingRect(caption).width() <= r.width() - 2);
  // Doubled centres avoid halves: the stored one is 584 * 2 + 25 = 1193. QRect::right() is left +
  // width - 1, hence the + 1. A label 83 wide can match exactly, but one 84 wide gives an even sum
  // and is off by 1, which the tolerance allows.
  QVERIFY(qAbs((r.left() + r.right() + 1) - (584 * 2 + 25)) <= 1);  // centred on 584 + 12.5
  QVERIFY(fixture::widget(*w, "affalim")->geometry().contains(r));
  // The label grows sideways about its centre, but its top stays at the stored 32.
  QCOMPARE(r.top(), 32);
}

// Check that each auto-sized label's stored size is the one that fits its stored caption, as
// measured in its font: the label at load takes that size without measuring.
void LayoutTest::anAutoSizedLabelsStoredSizeFitsItsStoredCaption() {
  for (const form::Control& c : form::kControls) {
    // Labels of fixed size are skipped, since their stored size need not match their caption.
    if (c.kind != form::Label || !has(c.look, form::kAutoSize)) continue;
    const QFontMetrics metrics(fixture::resources().font(c.font));
    const QString caption = QString::fromUtf8(c.Caption.data(), qsizetype(c.Caption.size()));
    // Both widths are passed because they can differ: the advance is where the next character
    // would start, while the bounding rectangle covers the ink, which may overhang in an italic.
    const form::PixelRect fitted =
        form::autoSized(c, metrics.horizontalAdvance(caption),
                        metrics.boundingRect(caption).width(), metrics.height());
    QCOMPARE(QRect(fitted.left, fitted.top, fitted.width, fitted.height),
             QRect(form::pixels(c.Left), form::pixels(c.Top), form::pixels(c.Width),
                   form::pixels(c.Height)));
  }
}

// Widths are the room given to the lines, such as 23 for Label3's 25 less its border. The font
// travels as an int and is cast back to form::Font in the test.
void LayoutTest::aCaptionLaidOutAheadDrawsTheSamePixels_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("font");
  QTest::addColumn<int>("width");
  QTest::addColumn<bool>("centred");
  QTest::newRow("? in 12 pt italic") << "?" << int(form::BoldItalic12) << 23 << true;
  QTest::newRow("Unipolaire in 12 pt italic")
      << "Unipolaire" << int(form::BoldItalic12) << 81 << true;
  QTest::newRow("Alimentation") << "Alimentation" << int(form::Bold12) << 105 << true;
  QTest::newRow("SENS de rotation on two lines")
      << "SENS de rotation" << int(form::Bold12) << 103 << true;
  QTest::newRow("Lancer Démo on two lines") << "Lancer Démo" << int(form::Bold12) << 69 << true;
  QTest::newRow("Lent in 9.75 pt") << "Lent" << int(form::Bold975) << 65 << true;
  QTest::newRow("Rapide on an odd width") << "Rapide" << int(form::Bold975) << 72 << true;
  QTest::newRow("1/2 from the left, its space kept") << "1/2 " << int(form::Bold825) << 25 << false;
  QTest::newRow("Entier in 8.25 pt") << "Entier" << int(form::Bold825) << 33 << true;
}

// Check that a caption laid out ahead and drawn as laid out gives the very pixels of its lines
// drawn as they are broken, at whole and at odd places.
void LayoutTest::aCaptionLaidOutAheadDrawsTheSamePixels() {
  QFETCH(QString, caption);
  QFETCH(int, font);
  QFETCH(int, width);
  QFETCH(bool, centred);
  const QFont f = fixture::resources().font(form::Font(font));
  const Qt::Alignment across = centred ? Qt::AlignHCenter : Qt::AlignLeft;
  const ui::LaidCaption laid = ui::layCaption(caption, f, width);
  // The height computed from the laid caption must equal the one computed from metrics and line
  // count, or a caller centring by one would place the text differently from the other.
  QCOMPARE(ui::blockHeight(laid), ui::blockHeight(QFontMetrics(f), qsizetype(laid.lines.size())));
  // The widest row is 105 and the furthest place is 7, 4, so the area ends by x 112 and y 64,
  // inside the 160 x 80 image. No difference can be hidden by clipping.
  for (const QPoint at : {QPoint(0, 0), QPoint(3, 1), QPoint(7, 4)}) {
    const QRect area(at, QSize(width, 60));
    QImage drawn(160, 80, QImage::Format_RGB32), laidOut(160, 80, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so both must be filled before they can be compared.
    drawn.fill(Qt::white);
    laidOut.fill(Qt::white);
    {
      // The inner block ends the painter before the image is compared. The font is set first
      // because p.fontMetrics() below measures with the painter's current font.
      QPainter p(&drawn);
      p.setFont(f);
      ui::drawLines(p, ui::breakAtSpaces(caption, p.fontMetrics(), width), area, at.y(), across);
    }
    {
      QPainter p(&laidOut);
      p.setFont(f);
      ui::drawLaid(p, laid, area, at.y(), across);
    }
    // The comparison is exact, so even a slightly different shade on a smoothed glyph edge fails
    // it.
    QCOMPARE(laidOut, drawn);
  }
}

// Check that every control has a name for screen readers and every picture box a description.
void LayoutTest::everyControlHasAnAccessibleName() {
  auto w = fixture::openWindow();
  for (const form::Control& c : form::kControls) {
    // Timers are in the control table but have no place on screen to be named.
    if (c.kind == form::Timer) continue;
    QWidget* widget = fixture::widget(*w, c.name);
    // These checks run in a loop without row names, so the control's name is given as the failure
    // message.
    QVERIFY2(!widget->accessibleName().isEmpty(), c.name.data());
    if (c.kind == form::PictureBox) {
      QVERIFY2(!widget->accessibleDescription().isEmpty(), c.name.data());
    }
  }
  // The loop only asks for some text; this one sample pins the actual wording for a picture.
  QCOMPARE(fixture::widget(*w, "Picture1")->accessibleDescription(),
           QString("A=1, B=0, C=0, D=0 ; pôle haut s, pôle bas n ; rotor N vers le haut"));
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because a Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
