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
#include <stop_token>
#include <string>
#include <string_view>

#include "form/layout.h"

namespace ui {

// Looks up an embedded file by name: its bytes, or an empty span when there is none.
using Finder = std::function<std::span<const unsigned char>(std::string_view)>;

// Pictures by picture box name, Indexed8; null for a picture not decoded yet.
using Pictures = std::map<std::string, QImage, std::less<>>;

// The family that the build gives both embedded faces (see assets/font_rename.cpp): the window's
// fonts name it before the faces are registered, so that the window can be built meanwhile.
inline constexpr std::string_view kFaceFamily = "Simulateur Sans";

// What the window is made of besides its layout: the nineteen pictures, each decoded once, the
// two embedded faces and the program's icon.
struct Resources {
  Pictures pictures;
  QString bold, boldItalic;  // registered font families, kFaceFamily both
  QIcon icon;

  // The face of a stored font at its pixel size, so that no caption depends on the user's fonts;
  // it may be made before the faces are registered, and used once they are.
  QFont font(form::Font font) const;
};

// The pictures decoded, or an error: one line naming the first picture missing or unreadable.
struct Decoded {
  Pictures pictures;
  QString error;
};

// Finds the picture of every picture box and decodes those that decodeNow names, the others
// left null; stops early once stop is requested. Needs no application object and may run on
// any thread.
Decoded decodePictures(const Finder& find, const std::function<bool(std::string_view)>& decodeNow,
                       const std::stop_token& stop = {});

// Registers both embedded faces into resources: an empty string, or the line naming the face
// missing, unreadable or not of kFaceFamily. Needs a QGuiApplication and fontconfig initialised,
// on any thread, while no other thread uses fonts.
QString registerFaces(const Finder& find, Resources& resources);

// Reads the program's icon into icon: an empty string, or the line saying that it is missing or
// unreadable. Needs a QGuiApplication, on its thread.
QString readIcon(const Finder& find, QIcon& icon);

// The resources, or an error: one line saying which embedded file is missing or unreadable.
struct Loaded {
  Resources resources;
  QString error;
};

// Every picture decoded, both faces registered and the icon read, in one go, through find.
// Needs a QGuiApplication, since fonts are registered with it.
Loaded loadResources(const Finder& find);

}  // namespace ui
