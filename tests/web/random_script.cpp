// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a seeded random script for simulateur-replay: clicks, menu choices, bar moves (within,
// between and far beyond the ranges), time, queries, and now and then a line the driver must
// refuse or "Quitter", so that both the output and the exit status are put to the test.
#include <array>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace {

constexpr std::array<const char*, 12> kProcedures = {
    "Command1_Click",  "Command4_Click", "alim_Click",   "Unipolaire_Click",
    "bipolaire_Click", "m2_Click",       "Timer1_Timer", "Timer2_Timer",
    "Timer4_Timer",    "Timer5_Timer",   "Timer3_Timer", "Command1_Click"};

constexpr std::array<const char*, 8> kRefused = {
    "advance -1", "set HScroll4 10",  "bogus",     "advance 1.5",
    "seen 1",     "set HScroll1 +-5", "state now", "advance 99999999999999999999"};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: random_script <seed> <lines>\n";
    return 2;
  }
  std::mt19937_64 rng(std::strtoull(argv[1], nullptr, 10));
  const long lines = std::strtol(argv[2], nullptr, 10);
  auto pick = [&rng](long long n) { return static_cast<long long>(rng() % std::uint64_t(n)); };
  for (long i = 0; i < lines; ++i) {
    const long long kind = pick(100);
    if (kind < 35) {
      std::cout << kProcedures.at(pick(kProcedures.size())) << '\n';
    } else if (kind < 55) {
      std::cout << "advance " << (pick(4) == 0 ? pick(100000) : pick(2500)) << '\n';
    } else if (kind < 70) {
      const long long bar = 1 + pick(3);
      long long value = -200 + pick(2500);
      if (pick(8) == 0) value = pick(2) ? 9000000000000000000LL : -9000000000000000000LL;
      if (pick(3) == 0) value = pick(2) ? 0 : 10;
      std::cout << "set HScroll" << bar << ' ' << value << '\n';
    } else if (kind < 82) {
      std::cout << "seen " << pick(10000) << ' ' << pick(7500) << '\n';
    } else if (kind < 96) {
      std::cout << "state\n";
    } else if (kind < 97) {
      std::cout << "# comment\n\n";
    }
  }
  // One script in four ends on "Quitter" and one in four on a refused line.
  switch (pick(4)) {
    case 0:
      std::cout << "Command2_Click\nstate\n";
      break;
    case 1:
      std::cout << kRefused.at(pick(kRefused.size())) << "\nstate\n";
      break;
    default:
      std::cout << "state\n";
  }
  return 0;
}
