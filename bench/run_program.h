// What the benchmarks that start programs share: one program started with
// some descriptors sent to files, waited for, timed and measured; and the
// median of a set of times.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

extern char** environ;

namespace tq::bench {

// A descriptor of the started program opened on a file.
struct Redirect {
  int fd;
  const char* path;
  int flags;
};

struct ProgramRun {
  bool started = false;
  int status = -1;     // the exit status; -1 when it did not exit
  double seconds = 0;  // from the start to the end of the wait
  double cpuSeconds = 0;
  double peakMiB = 0;
};

// Starts args[0] with args, its descriptors redirected, and waits for it.
// The clock runs from just before the start to just after the wait.
inline ProgramRun RunProgram(const std::vector<std::string>& args,
                             std::initializer_list<Redirect> redirects) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const Redirect& r : redirects) {
    posix_spawn_file_actions_addopen(&actions, r.fd, r.path, r.flags, 0644);
  }
  ProgramRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  run.started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!run.started) {
    return run;
  }
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0) {
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The middle value (the upper of the two middle ones), 0 for none.
inline double Median(std::vector<double> v) {
  if (v.empty()) {
    return 0;
  }
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace tq::bench
