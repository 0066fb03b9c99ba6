#include "simulateur.h"

#include <array>

namespace sim {
namespace {

using F = Simulateur;

constexpr std::array<PictureBox F::*, 19> kByNumber = {
    nullptr,       &F::Picture1,  &F::Picture2,  &F::Picture3,  &F::Picture4,
    &F::Picture5,  &F::Picture6,  &F::Picture7,  &F::Picture8,  &F::Picture9,
    &F::Picture10, &F::Picture11, &F::Picture12, &F::Picture13, &F::Picture14,
    &F::Picture15, &F::Picture16, &F::Picture17, &F::Picture18,
};

constexpr std::array<Timer F::*, 6> kTimers = {nullptr,    &F::Timer1, &F::Timer2,
                                               &F::Timer3, &F::Timer4, &F::Timer5};

}  // namespace

PictureBox& Simulateur::Picture(int n) {
  return this->*kByNumber.at(n);
}

Timer& Simulateur::timer(int n) {
  return this->*kTimers.at(n);
}

const Timer& Simulateur::timer(int n) const {
  return this->*kTimers.at(n);
}

}  // namespace sim
