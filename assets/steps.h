// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The switch values of every step picture: what the pictures are drawn from, and what the window
// tells a screen reader they show. Plain data, readable without the toolkit.
namespace assets {

// A step picture by name and the value (0 open, 1 closed) of each of its N switches.
template <std::size_t N>
struct StepSwitches {
  std::string_view picture;
  std::array<int, N> values;
};

// The unipolar steps: values of A, B, C, D.
inline constexpr std::array<StepSwitches<4>, 8> kUnipolarSwitches = {{
    {"Picture1", {1, 0, 0, 0}},
    {"Picture2", {1, 0, 1, 0}},
    {"Picture3", {0, 0, 1, 0}},
    {"Picture4", {0, 1, 1, 0}},
    {"Picture5", {0, 1, 0, 0}},
    {"Picture6", {0, 1, 0, 1}},
    {"Picture7", {0, 0, 0, 1}},
    {"Picture8", {1, 0, 0, 1}},
}};

// The bipolar steps: values of k1, k2, k3, k4 (bridge of Ph1), k5, k6, k7, k8 (bridge of Ph2).
inline constexpr std::array<StepSwitches<8>, 8> kBipolarSwitches = {{
    {"Picture10", {1, 0, 0, 1, 0, 0, 0, 0}},
    {"Picture11", {1, 0, 0, 1, 1, 0, 0, 1}},
    {"Picture12", {0, 0, 0, 0, 1, 0, 0, 1}},
    {"Picture13", {0, 1, 1, 0, 1, 0, 0, 1}},
    {"Picture14", {0, 1, 1, 0, 0, 0, 0, 0}},
    {"Picture15", {0, 1, 1, 0, 0, 1, 1, 0}},
    {"Picture16", {0, 0, 0, 0, 0, 1, 1, 0}},
    {"Picture17", {1, 0, 0, 1, 0, 1, 1, 0}},
}};

}  // namespace assets
