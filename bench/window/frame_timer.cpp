// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// frame-timer: starts a program on the X display and tells, from outside it, how long it takes
// from exec to the first frame of its top-level window that shows the view it settles on.
//
//   frame-timer [--quiet MS] [--timeout MS] -- program [arguments]
//
// It watches the display with the DAMAGE extension: from the window's map on, every change of
// the window's pixels is read back and hashed. Once nothing has changed for --quiet ms (default
// 1500), the settled view is known, and the first time it was seen is the first complete frame.
// The program is then sent SIGTERM. Printed on one line:
//   map_ms=<exec to map> frame_ms=<exec to first complete frame> frames=<changes seen>
//   view=<hash of the settled view> vmhwm_kib=<peak resident memory at that moment>
// The same watcher serves Simulateur and the empty baseline window, so both figures carry the
// same small cost of reading the pixels back.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start, Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t - start).count();
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> reply(T* r) {
  return Reply<T>(r, &std::free);
}

xcb_atom_t atom(xcb_connection_t* c, std::string_view name) {
  auto r = reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr));
  return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The _NET_WM_PID that a toolkit stores on its windows, or 0.
uint32_t windowPid(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netWmPid) {
  auto r = reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, w, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
  if (!r || xcb_get_property_value_length(r.get()) != 4) return 0;
  uint32_t pid = 0;
  std::memcpy(&pid, xcb_get_property_value(r.get()), sizeof pid);
  return pid;
}

// FNV-1a over the window's pixels, or 0 when they cannot be read (window gone or unmapped).
uint64_t viewHash(xcb_connection_t* c, xcb_window_t w) {
  auto g = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
  if (!g) return 0;
  auto image = reply(xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, g->width, g->height, ~0U), nullptr));
  if (!image) return 0;
  uint64_t h = 1469598103934665603ULL;
  const uint8_t* data = xcb_get_image_data(image.get());
  const int length = xcb_get_image_data_length(image.get());
  for (int i = 0; i < length; ++i) h = (h ^ data[i]) * 1099511628211ULL;
  h = (h ^ g->width) * 1099511628211ULL;
  return (h ^ g->height) * 1099511628211ULL;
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
  std::fprintf(stderr, "usage: frame-timer [--quiet MS] [--timeout MS] -- program [arguments]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long quietMs = 1500, timeoutMs = 30000;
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
    } else {
      return usage();
    }
  }
  if (first >= argc || quietMs <= 0 || timeoutMs <= 0) return usage();

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "frame-timer: cannot open the display\n");
    return 1;
  }
  const xcb_query_extension_reply_t* damageExt = xcb_get_extension_data(c, &xcb_damage_id);
  if (!damageExt || !damageExt->present) {
    std::fprintf(stderr, "frame-timer: the display has no DAMAGE extension\n");
    return 1;
  }
  reply(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t netWmPid = atom(c, "_NET_WM_PID");
  const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootEvents);
  xcb_flush(c);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[first], argv + first);
    std::perror("frame-timer: exec");
    _exit(127);
  }

  xcb_window_t window = XCB_NONE;
  double mapMs = -1;
  // Every distinct view in order, with the time it was first seen.
  std::vector<std::pair<uint64_t, double>> views;
  Clock::time_point lastChange = start;
  const auto see = [&](Clock::time_point t) {
    const uint64_t h = viewHash(c, window);
    if (h != 0 && (views.empty() || views.back().first != h)) {
      views.emplace_back(h, msSince(start, t));
      lastChange = t;
    }
  };

  int status = 0;
  bool exited = false;
  while (true) {
    const Clock::time_point now = Clock::now();
    if (msSince(start, now) > static_cast<double>(timeoutMs)) break;
    if (!views.empty() && msSince(lastChange, now) >= static_cast<double>(quietMs)) break;
    if (waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      break;
    }
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      const Clock::time_point t = Clock::now();
      const uint8_t type = e->response_type & 0x7f;
      if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
        if (!map->override_redirect &&
            windowPid(c, map->window, netWmPid) == static_cast<uint32_t>(child)) {
          window = map->window;
          mapMs = msSince(start, t);
          const xcb_damage_damage_t damage = xcb_generate_id(c);
          xcb_damage_create(c, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
          see(t);  // whatever was drawn before the damage object existed
        }
      } else if (type == damageExt->first_event + XCB_DAMAGE_NOTIFY) {
        const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
        xcb_damage_subtract(c, d->damage, XCB_NONE, XCB_NONE);
        see(t);
      }
      std::free(e);
    }
    if (xcb_connection_has_error(c)) break;
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&p, 1, 10);
  }

  const long hwm = vmHwmKib(child);
  if (!exited) {
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
  }
  if (views.empty() || exited) {
    std::fprintf(stderr, "frame-timer: %s\n",
                 exited ? "the program ended before its window settled" : "no window seen");
    return 1;
  }
  const uint64_t settled = views.back().first;
  double frameMs = views.back().second;
  for (const auto& [h, t] : views) {
    if (h == settled) {
      frameMs = t;
      break;
    }
  }
  std::printf("map_ms=%.1f frame_ms=%.1f frames=%zu view=%016llx vmhwm_kib=%ld\n", mapMs, frameMs,
              views.size(), static_cast<unsigned long long>(settled), hwm);
  return 0;
}
