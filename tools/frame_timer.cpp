// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// frame-timer: starts a program on an Xvfb display and tells, from outside it, how long it takes
// from exec to the first complete frame of its window: the first moment the screen shows the
// view it settles on.
//
//   frame-timer --framebuffer FILE [--quiet MS] [--timeout MS] [--first OUT.ppm] -- program [args]
//
// FILE is the screen that Xvfb keeps in a file when started with -fbdir (Xvfb_screen0, in the XWD
// format). It is read in place every 0.5 ms, and no request goes to the X server, so the watching
// adds nothing to the server's work while the program starts. Every screen that differs from the
// one before and stays the same for 2 ms is kept with the time it was first seen: a read that
// caught the server in the middle of drawing, even when it was preempted there, is no frame,
// and a screen shown for less than 2 ms is none that anyone sees. Once nothing has changed for
// --quiet ms (default 1500), the settled view is known, and the first time it was seen is the first
// complete frame. The program is then sent SIGTERM. Printed on one line:
//   change_ms=<exec to the first change of the screen> frame_ms=<exec to the first complete
//   frame> frames=<screens seen after the empty one> view=<hash of the settled view>
//   first=<hash of the first screen that changed> vmhwm_kib=<peak resident memory then>
//   cpu_ms=<CPU of all its threads, user and system, until it was sent SIGTERM>
//   minflt=<its minor page faults until then>
// --first writes the settled view, as the whole screen, to a binary PPM file.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start, Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t - start).count();
}

// The screen inside Xvfb's file: an XWD header of big-endian 32-bit fields, a colour map, then
// the pixels, bytes_per_line to a row.
struct Screen {
  const unsigned char* pixels = nullptr;
  size_t size = 0;  // bytes of pixels
  uint32_t width = 0, height = 0, bytesPerLine = 0, bitsPerPixel = 0;
};

uint32_t field(const unsigned char* header, size_t index) {
  const unsigned char* p = header + 4 * index;
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Maps the framebuffer file; false with a message when it is no 32-bit XWD screen.
bool mapScreen(const char* file, Screen& screen) {
  const int fd = open(file, O_RDONLY);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || st.st_size < 100) {
    std::fprintf(stderr, "frame-timer: cannot read the framebuffer %s\n", file);
    return false;
  }
  void* map = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
  close(fd);
  if (map == MAP_FAILED) {
    std::fprintf(stderr, "frame-timer: cannot map the framebuffer %s\n", file);
    return false;
  }
  const auto* header = static_cast<const unsigned char*>(map);
  const uint32_t headerSize = field(header, 0), version = field(header, 1);
  screen.width = field(header, 4);
  screen.height = field(header, 5);
  screen.bitsPerPixel = field(header, 11);
  screen.bytesPerLine = field(header, 12);
  const uint32_t colours = field(header, 19);
  const size_t offset = size_t(headerSize) + size_t(colours) * 12;  // an XWDColor is 12 bytes
  screen.size = size_t(screen.bytesPerLine) * screen.height;
  if (version != 7 || screen.bitsPerPixel != 32 || offset + screen.size > size_t(st.st_size)) {
    std::fprintf(stderr, "frame-timer: %s is no 32-bit XWD screen\n", file);
    return false;
  }
  screen.pixels = header + offset;
  return true;
}

uint64_t hashOf(const std::vector<unsigned char>& pixels) {
  uint64_t h = 1469598103934665603ULL;
  for (const unsigned char b : pixels) h = (h ^ b) * 1099511628211ULL;
  return h;
}

bool writePpm(const char* file, const Screen& screen, const std::vector<unsigned char>& pixels) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << screen.width << ' ' << screen.height << "\n255\n";
  std::vector<char> row(size_t(screen.width) * 3);
  for (uint32_t y = 0; y < screen.height; ++y) {
    const unsigned char* from = pixels.data() + size_t(y) * screen.bytesPerLine;
    for (size_t x = 0; x < screen.width; ++x) {
      // 0x00RRGGBB in the X server's own (little-endian) order.
      row[3 * x] = char(from[4 * x + 2]);
      row[3 * x + 1] = char(from[4 * x + 1]);
      row[3 * x + 2] = char(from[4 * x]);
    }
    out.write(row.data(), std::streamsize(row.size()));
  }
  return bool(out);
}

long vmHwmKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmHWM:") return (status >> value) ? value : -1;
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

int usage() {
  std::fprintf(stderr,
               "usage: frame-timer --framebuffer FILE [--quiet MS] [--timeout MS] "
               "[--first OUT.ppm] -- program [arguments]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long quietMs = 1500, timeoutMs = 30000;
  const char* framebuffer = nullptr;
  const char* firstOut = nullptr;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string_view a = argv[first];
    if (a == "--") {
      ++first;
      break;
    }
    if (first + 1 >= argc) return usage();
    if (a == "--quiet") {
      quietMs = std::atol(argv[++first]);
    } else if (a == "--timeout") {
      timeoutMs = std::atol(argv[++first]);
    } else if (a == "--framebuffer") {
      framebuffer = argv[++first];
    } else if (a == "--first") {
      firstOut = argv[++first];
    } else {
      return usage();
    }
  }
  if (first >= argc || framebuffer == nullptr || quietMs <= 0 || timeoutMs <= 0) return usage();

  Screen screen;
  if (!mapScreen(framebuffer, screen)) return 1;
  // Every distinct screen in order, with the time it was first seen; the first is the screen
  // before the program's window.
  std::vector<std::pair<std::vector<unsigned char>, double>> views;
  views.emplace_back(std::vector<unsigned char>(screen.pixels, screen.pixels + screen.size), 0.0);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[first], argv + first);
    std::perror("frame-timer: exec");
    _exit(127);
  }

  Clock::time_point lastChange = start;
  // A screen different from the last one kept, until it has stayed for kStableMs.
  constexpr double kStableMs = 2;
  std::vector<unsigned char> pending;
  double pendingMs = 0;
  int status = 0;
  bool exited = false;
  while (true) {
    const Clock::time_point now = Clock::now();
    if (msSince(start, now) > static_cast<double>(timeoutMs)) break;
    if (views.size() > 1 && msSince(lastChange, now) >= static_cast<double>(quietMs)) break;
    if (waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      break;
    }
    if (std::memcmp(views.back().first.data(), screen.pixels, screen.size) == 0) {
      pending.clear();
    } else if (!pending.empty() && std::memcmp(pending.data(), screen.pixels, screen.size) == 0) {
      if (msSince(start, now) - pendingMs >= kStableMs) {
        views.emplace_back(std::move(pending), pendingMs);
        pending.clear();
      }
    } else {
      pending.assign(screen.pixels, screen.pixels + screen.size);
      pendingMs = msSince(start, now);
      lastChange = now;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }

  const long hwm = vmHwmKib(child);
  struct rusage usage {};
  if (!exited) {
    kill(child, SIGTERM);
    wait4(child, &status, 0, &usage);
  }
  if (views.size() < 2 || exited) {
    std::fprintf(stderr, "frame-timer: %s\n",
                 exited ? "the program ended before its window settled" : "no window seen");
    return 1;
  }
  const auto& settled = views.back().first;
  double frameMs = views.back().second;
  for (size_t i = 1; i < views.size(); ++i) {
    if (views[i].first == settled) {
      frameMs = views[i].second;
      break;
    }
  }
  if (firstOut != nullptr && !writePpm(firstOut, screen, settled)) {
    std::fprintf(stderr, "frame-timer: cannot write %s\n", firstOut);
    return 1;
  }
  const auto msOf = [](const timeval& t) {
    return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
  };
  std::printf(
      "change_ms=%.1f frame_ms=%.1f frames=%zu view=%016llx first=%016llx vmhwm_kib=%ld "
      "cpu_ms=%.1f minflt=%ld\n",
      views[1].second, frameMs, views.size() - 1, static_cast<unsigned long long>(hashOf(settled)),
      static_cast<unsigned long long>(hashOf(views[1].first)), hwm,
      msOf(usage.ru_utime) + msOf(usage.ru_stime), usage.ru_minflt);
  return 0;
}
