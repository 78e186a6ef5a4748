/* port-holder: another ppdev program on /dev/parport0, one that knows nothing of Ravelin's lock.
 * It claims the port, prints "claimed", then writes 80 and 160 in turn every 10 ms, timing each
 * PPWDATA, until SIGTERM or SIGINT; then it prints "writes N slowest-ms X" and lets go. */
#include <fcntl.h>
#include <linux/ppdev.h>
#include <signal.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

static volatile sig_atomic_t stop;

static void Stop(int signal) {
  (void)signal;
  stop = 1;
}

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(void) {
  const int fd = open("/dev/parport0", O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    perror("port-holder: open /dev/parport0");
    return 1;
  }
  if (ioctl(fd, PPCLAIM) != 0) {
    perror("port-holder: PPCLAIM");
    return 1;
  }
  struct sigaction action = {0};
  action.sa_handler = Stop;
  sigaction(SIGTERM, &action, NULL);
  sigaction(SIGINT, &action, NULL);
  printf("claimed\n");
  fflush(stdout);

  long writes = 0;
  double slowest = 0;
  while (!stop) {
    unsigned char byte = writes % 2 ? 160 : 80;
    const double start = Now();
    if (ioctl(fd, PPWDATA, &byte) != 0) {
      perror("port-holder: PPWDATA");
      return 1;
    }
    const double took = Now() - start;
    if (took > slowest)
      slowest = took;
    ++writes;
    usleep(10000);
  }
  printf("writes %ld slowest-ms %.1f\n", writes, slowest * 1000);
  ioctl(fd, PPRELEASE);
  close(fd);
  return 0;
}
