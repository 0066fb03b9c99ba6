// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up reads every embedded file once and names, in one line, the one it cannot use.
#include <QTest>

#include <array>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "form/layout.h"
#include "form/present.h"
#include "ui/resources.h"

namespace {

constexpr std::array<unsigned char, 16> kGarbage = {'n', 'o', 't', ' ', 'a', 'n', 'y', ' ',
                                                    'f', 'o', 'r', 'm', 'a', 't', '!', '\n'};

enum Spoil { Missing, Garbage, CutShort, OneByteChanged };

// The embedded files, with one of them missing, replaced by garbage, cut in the middle, or of
// its length with one byte of its pixels changed.
ui::Finder spoiling(const std::string& file, Spoil how) {
  static std::vector<unsigned char> changed;
  return [file, how](std::string_view name) -> std::span<const unsigned char> {
    if (name != file) return assets::find(name);
    if (how == Missing) return {};
    if (how == Garbage) return kGarbage;
    const auto whole = assets::find(name);
    if (how == CutShort) return whole.first(whole.size() / 2);
    changed.assign(whole.begin(), whole.end());
    changed[changed.size() / 2] ^= 0x5A;
    return changed;
  };
}

}  // namespace

class ResourcesTest : public QObject {
  Q_OBJECT

 private slots:
  void onlyThePicturesSeenAtLoadAreDecodedFirst();
  void everyEmbeddedFileIsRead();
  void aFileThatCannotBeUsedIsNamedInOneLine_data();
  void aFileThatCannotBeUsedIsNamedInOneLine();
  void aPictureThatFailsToDecodeAfterTheFirstFrameIsNamed();
};

// Check that the pictures seen at load are decoded on their own, every other one left null, and
// that the second pass decodes exactly the sixteen others; both find all nineteen.
void ResourcesTest::onlyThePicturesSeenAtLoadAreDecodedFirst() {
  const ui::Decoded first = ui::decodePictures(assets::find, form::paintedAtLoad);
  QCOMPARE(first.error, QString());
  QCOMPARE(int(first.pictures.size()), 19);
  const ui::Decoded later = ui::decodePictures(
      assets::find, [](std::string_view box) { return !form::paintedAtLoad(box); });
  QCOMPARE(later.error, QString());
  QCOMPARE(int(later.pictures.size()), 19);
  int seen = 0;
  for (const auto& [name, picture] : first.pictures) {
    QCOMPARE(!picture.isNull(), form::paintedAtLoad(name));
    QCOMPARE(later.pictures.at(name).isNull(), form::paintedAtLoad(name));
    seen += form::paintedAtLoad(name) ? 1 : 0;
  }
  QCOMPARE(seen, 3);
}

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
  QTest::newRow("a step picture of its length with one byte changed")
      << "Picture5.gif" << int(OneByteChanged)
      << "simulateur : image intégrée « Picture5.gif » illisible";
  QTest::newRow("an about panel of its length with one byte changed")
      << "Picture9.gif" << int(OneByteChanged)
      << "simulateur : image intégrée « Picture9.gif » illisible";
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

// Check that a missing or unreadable file stops loading, before any picture not seen at load is
// decoded, with a one-line message naming it.
void ResourcesTest::aFileThatCannotBeUsedIsNamedInOneLine() {
  QFETCH(QString, file);
  QFETCH(int, how);
  QFETCH(QString, error);
  const ui::Loaded loaded = ui::loadResources(spoiling(file.toStdString(), Spoil(how)));
  QCOMPARE(loaded.error, error);
}

// Check that a picture not seen at load that does not decode leaves the pictures of the first
// frame alone, and is named in the same one line when the others are decoded after it.
void ResourcesTest::aPictureThatFailsToDecodeAfterTheFirstFrameIsNamed() {
  const ui::Finder find = spoiling("Picture7.gif", Garbage);
  const ui::Decoded first = ui::decodePictures(find, form::paintedAtLoad);
  QCOMPARE(first.error, QString());
  QVERIFY(!first.pictures.at("pagechoix").isNull());
  const ui::Decoded later =
      ui::decodePictures(find, [](std::string_view box) { return !form::paintedAtLoad(box); });
  QCOMPARE(later.error, QString("simulateur : image intégrée « Picture7.gif » illisible"));
}

QTEST_MAIN(ResourcesTest)
#include "resources_test.moc"
