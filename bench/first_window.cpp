// The real ride log, from its start to its first window on a private Xvfb, against a bare SDL
// window in the same run: each round starts one and then the other, and the figures are the
// medians and the median of the rounds' ratios, which a busy machine disturbs least. The ride log
// loads a ride file of 16,380 or 100,000 rides.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_installation.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// An Xvfb of the benchmark's own, ended when the object goes.
class PrivateX {
 public:
  PrivateX() {
    int fds[2];
    if (pipe(fds) != 0) {
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 3);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    const ssize_t got = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (got > 0) {
      name_ = ":" + std::to_string(std::atoi(number));
      display_ = XOpenDisplay(name_.c_str());
    }
  }
  ~PrivateX() {
    if (display_ != nullptr) {
      XCloseDisplay(display_);
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  PrivateX(const PrivateX&) = delete;
  PrivateX& operator=(const PrivateX&) = delete;

  Display* display() const { return display_; }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

bool Named(Display* display, Window window, const std::string& title) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return false;
  }
  char* name = nullptr;
  const bool same = XFetchName(display, window, &name) != 0 && name != nullptr && title == name;
  XFree(name);
  return same;
}

int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

// Milliseconds from the start of `program` to its first viewable top-level window named `title`;
// the program is ended afterwards. Negative when no such window came within a minute.
double MillisecondsToWindow(const PrivateX& x, const std::string& program,
                            const std::string& title) {
  Display* display = x.display();
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    setenv("DISPLAY", x.name().c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(pid, pid);
  double found = -1;
  while (found < 0 && Clock::now() - start < std::chrono::minutes(1)) {
    while (found < 0 && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      Window window = 0;
      if (event.type == CreateNotify) {
        XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
      } else if (event.type == MapNotify && event.xmap.event == root) {
        window = event.xmap.window;
      } else if (event.type == PropertyNotify) {
        window = event.xproperty.window;
      }
      if (window != 0 && Named(display, window, title)) {
        found = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      }
    }
    if (found < 0 && waitpid(pid, nullptr, WNOHANG) == pid) {
      return -1;
    }
    pollfd wait{ConnectionNumber(display), POLLIN, 0};
    poll(&wait, 1, found < 0 ? 20 : 0);
  }
  kill(-pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XSelectInput(display, root, NoEventMask);
  XSync(display, True);
  return found;
}

void BM_FirstWindowAgainstBareSdl(benchmark::State& state) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
    state.SkipWithError("Xvfb is not installed");
    return;
  }
  BenchInstallation installation(static_cast<int>(state.range(0)));
  const std::string program = installation.ProgramDir() + "/ryda";
  std::filesystem::copy_file(RYDA_PROGRAM, program);
  const std::string home = installation.ProgramDir() + "/../../home";
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  unsetenv("RYDA_BACKEND");
  unsetenv("XDG_RUNTIME_DIR");
  PrivateX x;
  if (x.display() == nullptr) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  XSetErrorHandler(IgnoreErrors);
  // The first start writes win.ini, which later starts find.
  MillisecondsToWindow(x, program, "Ryda v 2.00");
  std::vector<double> ryda;
  std::vector<double> sdl;
  std::vector<double> ratios;
  for (auto _ : state) {
    const double program_ms = MillisecondsToWindow(x, program, "Ryda v 2.00");
    const double sdl_ms = MillisecondsToWindow(x, BARE_SDL_WINDOW, "Bare SDL");
    if (program_ms < 0 || sdl_ms <= 0) {
      state.SkipWithError("a window did not come");
      break;
    }
    state.SetIterationTime(program_ms / 1000);
    ryda.push_back(program_ms);
    sdl.push_back(sdl_ms);
    ratios.push_back(program_ms / sdl_ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  state.counters["ryda_ms"] = Median(ryda);
  state.counters["sdl_ms"] = Median(sdl);
  state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_FirstWindowAgainstBareSdl)
    ->Arg(16380)
    ->Arg(100000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
