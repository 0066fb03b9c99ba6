// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QString>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "layout.h"

namespace ui {

// Looks up an embedded file by name: its bytes, or an empty span when there is none.
using Finder = std::function<std::span<const unsigned char>(std::string_view)>;

// What the window is made of besides its layout: the nineteen pictures, each decoded once, the
// two embedded faces and the program's icon.
struct Resources {
  // By picture box name, Indexed8; null for a picture whose bytes are checked but not decoded.
  std::map<std::string, QImage, std::less<>> pictures;
  // The checked bytes of the pictures that decodeRemaining() decodes, by picture box name.
  std::map<std::string, std::span<const unsigned char>, std::less<>> undecoded;
  QString bold, boldItalic;  // registered font families
  QIcon icon;

  // The face of a stored font at its pixel size, so that no caption depends on the user's fonts.
  QFont font(form::Font font) const;
};

// The resources, or an error: one line saying which embedded file is missing or unreadable.
struct Loaded {
  Resources resources;
  QString error;
};

// Checks the bytes of every picture (length and MD5 as built), decodes the three seen at load
// (pagechoix, Picture9, Picture18), registers both fonts and reads the icon through find. Needs
// a QGuiApplication, since fonts are registered with it.
Loaded loadResources(const Finder& find);

// Decodes the pictures left undecoded: an empty string, or the line naming one that fails.
QString decodeRemaining(Resources& resources);

// The pictures seen at load, decoded before the first frame.
bool seenAtLoad(std::string_view box);

}  // namespace ui
