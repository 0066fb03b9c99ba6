// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up reads every embedded file once and names, in one line, the one it cannot use.
#include <QTest>

#include <array>
#include <string>

#include "assets.h"
#include "layout.h"
#include "resources.h"

namespace {

constexpr std::array<unsigned char, 16> kGarbage = {'n', 'o', 't', ' ', 'a', 'n', 'y', ' ',
                                                    'f', 'o', 'r', 'm', 'a', 't', '!', '\n'};

enum Spoil { Missing, Garbage, CutShort };

// The embedded files, with one of them missing, replaced by garbage or cut in the middle.
ui::Finder spoiling(const std::string& file, Spoil how) {
  return [file, how](std::string_view name) -> std::span<const unsigned char> {
    if (name != file) return assets::find(name);
    if (how == Missing) return {};
    if (how == Garbage) return kGarbage;
    const auto whole = assets::find(name);
    return whole.first(whole.size() / 2);
  };
}

}  // namespace

class ResourcesTest : public QObject {
  Q_OBJECT

 private slots:
  void everyEmbeddedFileIsRead();
  void aFileThatCannotBeUsedIsNamedInOneLine_data();
  void aFileThatCannotBeUsedIsNamedInOneLine();
};

// Check that the nineteen pictures decode at their sizes and with their pixels, the faces register
// and the icon has its 16 and 32 pixel images.
void ResourcesTest::everyEmbeddedFileIsRead() {
  const ui::Loaded loaded = ui::loadResources(assets::find);
  QCOMPARE(loaded.error, QString());
  const ui::Resources& r = loaded.resources;
  QCOMPARE(int(r.pictures.size()), 19);
  for (const form::Control& c : form::kControls) {
    if (c.kind != form::PictureBox) continue;
    const auto it = r.pictures.find(c.name);
    QVERIFY(it != r.pictures.end());
    const QSize expected = c.name == "Picture9"    ? QSize(465, 263)
                           : c.name == "Picture18" ? QSize(44, 44)
                                                   : QSize(533, 419);
    QCOMPARE(it->second.size(), expected);
    // Kept a byte a pixel, and the very pixels that the toolkit's own GIF reader finds.
    QCOMPARE(it->second.format(), QImage::Format_Indexed8);
    const auto bytes = assets::find(std::string(c.name) + ".gif");
    const QImage reference =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "GIF");
    QCOMPARE(it->second.convertToFormat(QImage::Format_RGB32),
             reference.convertToFormat(QImage::Format_RGB32));
  }
  QVERIFY(!r.bold.isEmpty());
  QVERIFY(!r.boldItalic.isEmpty());
  QVERIFY(r.icon.availableSizes().contains(QSize(16, 16)));
  QVERIFY(r.icon.availableSizes().contains(QSize(32, 32)));
}

void ResourcesTest::aFileThatCannotBeUsedIsNamedInOneLine_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("how");
  QTest::addColumn<QString>("error");
  QTest::newRow("a missing step picture")
      << "Picture3.gif" << int(Missing) << "simulateur : image intégrée « Picture3.gif » absente";
  QTest::newRow("a choice page that is no GIF")
      << "pagechoix.gif" << int(Garbage)
      << "simulateur : image intégrée « pagechoix.gif » illisible";
  QTest::newRow("a step picture cut in the middle of its pixels")
      << "Picture12.gif" << int(CutShort)
      << "simulateur : image intégrée « Picture12.gif » illisible";
  QTest::newRow("a missing photo")
      << "Picture18.gif" << int(Missing) << "simulateur : image intégrée « Picture18.gif » absente";
  QTest::newRow("a missing bold face")
      << "SimulateurSans-Bold.ttf" << int(Missing)
      << "simulateur : police intégrée « SimulateurSans-Bold.ttf » absente";
  QTest::newRow("a bold italic face that is no font")
      << "SimulateurSans-BoldItalic.ttf" << int(Garbage)
      << "simulateur : police intégrée « SimulateurSans-BoldItalic.ttf » illisible";
  QTest::newRow("a missing icon") << "simulateur.ico" << int(Missing)
                                  << "simulateur : icône intégrée « simulateur.ico » absente";
  QTest::newRow("an icon that is no ICO")
      << "simulateur.ico" << int(Garbage)
      << "simulateur : icône intégrée « simulateur.ico » illisible";
}

// Check that a missing or unreadable file stops loading with a one-line message naming it.
void ResourcesTest::aFileThatCannotBeUsedIsNamedInOneLine() {
  QFETCH(QString, file);
  QFETCH(int, how);
  QFETCH(QString, error);
  const ui::Loaded loaded = ui::loadResources(spoiling(file.toStdString(), Spoil(how)));
  QCOMPARE(loaded.error, error);
}

QTEST_MAIN(ResourcesTest)
#include "resources_test.moc"
