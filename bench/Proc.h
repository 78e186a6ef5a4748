// What the kernel counts for a process, read from /proc: CPU time and context switches, thread
// by thread, wake-ups apart from preemptions. The step bench takes these from its own process and
// from its X server.
#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace ravelin::bench {

struct ThreadCounts {
  std::string name;   // comm: "QXcbEventQueue" for Qt's xcb reader, the program's name for main
  double cpuMs = 0;   // time on a CPU, from schedstat (nanoseconds, unlike stat's 10 ms ticks)
  long woken = 0;     // voluntary switches: each time it slept, to be woken again
  long preempted = 0; // involuntary switches: put aside for another thread (a busy machine)
};

inline std::map<pid_t, ThreadCounts> ThreadsOf(pid_t pid) {
  std::map<pid_t, ThreadCounts> threads;
  const std::string base = "/proc/" + std::to_string(pid) + "/task/";
  DIR* dir = opendir(base.c_str());
  if (!dir)
    return threads;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
      continue;
    const std::string task = base + entry->d_name + "/";
    ThreadCounts& t = threads[static_cast<pid_t>(std::atol(entry->d_name))];
    std::ifstream(task + "comm") >> t.name;
    double ns = 0;
    if (std::ifstream(task + "schedstat") >> ns)
      t.cpuMs = ns / 1e6;
    std::ifstream status(task + "status");
    for (std::string key; status >> key;) {
      long value = 0;
      if (key == "voluntary_ctxt_switches:") {
        status >> value;
        t.woken += value;
      } else if (key == "nonvoluntary_ctxt_switches:") {
        status >> value;
        t.preempted += value;
      }
      status.ignore(1 << 10, '\n');
    }
  }
  closedir(dir);
  return threads;
}

// Before schedstat, where a kernel lacks it: utime + stime of the whole process.
inline double StatCpuMs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  std::getline(stat, field, ')'); // the name may hold blanks
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && stat >> field; ++i) {
    if (i == 14)
      utime = std::atof(field.c_str());
    if (i == 15)
      stime = std::atof(field.c_str());
  }
  return (utime + stime) * 10; // USER_HZ is 100 on Linux
}

// One moment's counts of a process: its threads sorted into main, Qt's xcb reader and others.
// Wake-ups are voluntary switches only: a preemption is the machine's load, not the program's.
struct ProcessCounts {
  double cpuMs = 0;
  long mainSwitches = 0;
  long xcbSwitches = 0;
  long otherSwitches = 0;
  long mainPreempted = 0;
  long Switches() const { return mainSwitches + xcbSwitches + otherSwitches; }
};

inline ProcessCounts CountsOf(pid_t pid) {
  ProcessCounts c;
  bool schedstat = false;
  for (const auto& [tid, t] : ThreadsOf(pid)) {
    c.cpuMs += t.cpuMs;
    schedstat = schedstat || t.cpuMs > 0;
    if (tid == pid) {
      c.mainSwitches += t.woken;
      c.mainPreempted += t.preempted;
    } else if (t.name.rfind("QXcb", 0) == 0) {
      c.xcbSwitches += t.woken;
    } else {
      c.otherSwitches += t.woken;
    }
  }
  if (!schedstat)
    c.cpuMs = StatCpuMs(pid);
  return c;
}

} // namespace ravelin::bench
