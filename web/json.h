// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The JSON text that the page reads the stored form from.
namespace web {

// Appends text as a JSON string: quoted, with quotes, backslashes and control characters escaped
// so that any text reads back whole; UTF-8 passes through as it is.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace web
