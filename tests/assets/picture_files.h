// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <stdexcept>
#include <string>

// The files that simulateur-draw wrote at build time into ASSET_DIR.
namespace picture_files {

// The bytes of the file, or an exception naming it when it cannot be read.
inline QByteArray bytes(const std::string& name) {
  QFile file(QStringLiteral(ASSET_DIR "/") + QString::fromStdString(name));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + name);
  return file.readAll();
}

// The picture as Qt's own GIF reader decodes it, in ARGB32 so that transparency would show.
inline QImage decoded(const std::string& gifName) {
  QImage image = QImage::fromData(bytes(gifName), "GIF");
  if (image.isNull()) throw std::runtime_error("Qt cannot decode " + gifName);
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace picture_files
