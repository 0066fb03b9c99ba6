// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// simulateur-draw: draws the nineteen pictures and the icon of Simulateur (its resource, and a PNG
// for each size of the desktop's icon theme) and writes them, with a contact sheet for looking
// them over, into the directory given first. The font files given after it are loaded first, so
// that the lettering is the same on every machine.

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "assets/contact_sheet.h"
#include "assets/drawing.h"
#include "assets/gif.h"
#include "assets/ico.h"
#include "assets/palette.h"
#include "form/switches.h"

namespace {

void write(const QDir& directory, const QString& name, const QByteArray& bytes) {
  QSaveFile file(directory.filePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error("cannot write " + file.fileName().toStdString());
  }
}

void run(const QStringList& arguments) {
  if (arguments.size() < 2) {
    throw std::runtime_error("usage: simulateur-draw OUTPUT-DIRECTORY [FONT-FILE...]");
  }
  for (const QString& font : arguments.mid(2)) {
    if (QFontDatabase::addApplicationFont(font) < 0) {
      throw std::runtime_error("cannot load the font " + font.toStdString());
    }
  }
  const QDir out(arguments[1]);
  if (!out.mkpath(QStringLiteral("."))) throw std::runtime_error("cannot create the output");

  std::vector<draw::Named> pictures;
  // Writes the file and keeps the picture as it reads back, for the contact sheet.
  const auto keep = [&](std::string_view name, const QByteArray& gif) {
    const QString file =
        QString::fromLatin1(name.data(), qsizetype(name.size())) + QStringLiteral(".gif");
    write(out, file, gif);
    const QImage decoded = QImage::fromData(gif, "GIF");
    if (decoded.isNull()) throw std::runtime_error("cannot read back " + file.toStdString());
    pictures.push_back({file, decoded});
  };
  for (const auto& [name, abcd] : form::kUnipolarSwitches) {
    keep(name, encode::gif(draw::unipolarStep(abcd), palette::table));
  }
  for (const auto& [name, k] : form::kBipolarSwitches) {
    keep(name, encode::gif(draw::bipolarStep(k), palette::table));
  }
  keep("pagechoix", encode::gif(draw::choicePage(), palette::table));
  const QImage about = draw::aboutPanel();
  keep("Picture9", encode::gif(about, encode::ownColours(about)));
  const QImage photograph = draw::photograph();
  keep("Picture18", encode::gif(photograph, encode::ownColours(photograph)));

  const draw::IconImages icon = draw::icon();
  write(out, QStringLiteral("simulateur.ico"), encode::ico(icon));
  // The desktop's icon theme, one PNG a size: icon-16.png .. icon-256.png.
  for (const int size : draw::themeIconSizes()) {
    const QString file = out.filePath(QStringLiteral("icon-%1.png").arg(size));
    if (!draw::themeIcon(size).save(file, "PNG")) {
      throw std::runtime_error("cannot write " + file.toStdString());
    }
  }

  const QString sheet = out.filePath(QStringLiteral("contact-sheet.png"));
  if (!draw::contactSheet(pictures, icon).save(sheet, "PNG")) {
    throw std::runtime_error("cannot write " + sheet.toStdString());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  try {
    run(QGuiApplication::arguments());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "simulateur-draw: %s\n", error.what());
    return 1;
  }
  return 0;
}
