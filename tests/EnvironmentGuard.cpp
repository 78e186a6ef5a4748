// Loaded into a program with LD_PRELOAD: once the program has started a thread, any change to
// its environment ends it with status 97 and a line on standard error. Another thread may be
// reading the environment (getenv has no lock against setenv), so a change then is a race.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<bool> g_threadStarted{false};

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void RefuseOnceThreadsRun(const char* call, const char* name) {
  if (!g_threadStarted)
    return;
  dprintf(2, "environment guard: %s(%s) while other threads may read the environment\n", call,
          name ? name : "");
  ::_exit(97);
}

} // namespace

extern "C" {

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                   void* arg) {
  static const auto next = Next<decltype(&pthread_create)>("pthread_create");
  g_threadStarted = true;
  return next(thread, attr, start, arg);
}

int setenv(const char* name, const char* value, int overwrite) {
  static const auto next = Next<decltype(&setenv)>("setenv");
  RefuseOnceThreadsRun("setenv", name);
  return next(name, value, overwrite);
}

int unsetenv(const char* name) {
  static const auto next = Next<decltype(&unsetenv)>("unsetenv");
  RefuseOnceThreadsRun("unsetenv", name);
  return next(name);
}

int putenv(char* assignment) {
  static const auto next = Next<decltype(&putenv)>("putenv");
  RefuseOnceThreadsRun("putenv", assignment);
  return next(assignment);
}

int clearenv() {
  static const auto next = Next<decltype(&clearenv)>("clearenv");
  RefuseOnceThreadsRun("clearenv", nullptr);
  return next();
}

} // extern "C"
