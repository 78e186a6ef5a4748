/* What the GPIO VM test asks of the kernel beside Ravelin, through the GPIO v2 uAPI:
 *   gpio-probe label CHIP                 the chip's label
 *   gpio-probe consumers CHIP OFFSET...   each line's consumer, or "-" when free
 *   gpio-probe hold CHIP OFFSET CONSUMER  requests the line as an output and holds it until killed
 *   gpio-probe time CHIP O0 O1 O2 O3 N    N four-line writes: the ioctl's time, min/median/max
 *   gpio-probe ppwdata DEVICE N           N PPWDATA on a claimed parallel port, the same figures */
#include <fcntl.h>
#include <linux/gpio.h>
#include <linux/ppdev.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

/* Ends the program on failure, so callers use the descriptor unchecked. It stays open until the
   process exits. */
static int open_chip(const char* path) {
  int fd = open(path, O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    perror(path);
    exit(1);
  }
  return fd;
}
/* The monotonic clock is not set back or forward while a write is timed. The LL constant makes the
   multiplication 64-bit even where time_t is narrower. */
static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}
/* Compares instead of subtracting: a 64-bit difference cut down to int could come out with the
   wrong sign. */
static int by_value(const void* a, const void* b) {
  long long x = *(const long long*)a, y = *(const long long*)b;
  return (x > y) - (x < y);
}
/* Sorts the caller's array in place, so the order of the writes is lost. With an even n the median
   is the upper of the two middle values: for n = 4, ns[2]. */
static void report(const char* what, long long* ns, int n) {
  qsort(ns, n, sizeof *ns, by_value);
  printf("%s: %d writes, min %.1f us, median %.1f us, max %.1f us\n", what, n, ns[0] / 1e3,
         ns[n / 2] / 1e3, ns[n - 1] / 1e3);
}
/* On success the kernel puts a new descriptor in req->fd, and the lines stay requested while it is
   open. The position in offsets, not the offset itself, decides which bit of a later write drives
   a line. */
static void request(int chip, const unsigned* offsets, int n, const char* consumer,
                    struct gpio_v2_line_request* req) {
  /* The kernel refuses a request whose padding is not zero. The zeros also end the consumer name,
     of which strncpy fills at most all but the last byte. */
  memset(req, 0, sizeof *req);
  for (int i = 0; i < n; i++)
    req->offsets[i] = offsets[i];
  req->num_lines = n;
  strncpy(req->consumer, consumer, sizeof req->consumer - 1);
  req->config.flags = GPIO_V2_LINE_FLAG_OUTPUT;
  if (ioctl(chip, GPIO_V2_GET_LINE_IOCTL, req) < 0) {
    perror("GPIO_V2_GET_LINE_IOCTL");
    exit(1);
  }
}

int main(int argc, char** argv) {
  if (argc >= 3 && !strcmp(argv[1], "label")) {
    struct gpiochip_info info = {0};
    if (ioctl(open_chip(argv[2]), GPIO_GET_CHIPINFO_IOCTL, &info) < 0) {
      perror("chip info");
      return 1;
    }
    printf("%s\n", info.label);
    return 0;
  }
  if (argc >= 4 && !strcmp(argv[1], "consumers")) {
    int chip = open_chip(argv[2]);
    for (int i = 3; i < argc; i++) {
      struct gpio_v2_line_info info = {0};
      info.offset = (unsigned)atoi(argv[i]);
      if (ioctl(chip, GPIO_V2_GET_LINEINFO_IOCTL, &info) < 0) {
        perror("line info");
        return 1;
      }
      /* The flag decides, not the name, as a line in use may have an empty consumer. One free line
         and one held by "x" print as "- x". */
      printf("%s%s", i > 3 ? " " : "", (info.flags & GPIO_V2_LINE_FLAG_USED) ? info.consumer : "-");
    }
    printf("\n");
    return 0;
  }
  if (argc == 5 && !strcmp(argv[1], "hold")) {
    struct gpio_v2_line_request req;
    unsigned offset = (unsigned)atoi(argv[3]);
    request(open_chip(argv[2]), &offset, 1, argv[4], &req);
    printf("held\n");
    /* Into a pipe, stdout is buffered in full; without the flush a waiting script would not see
       "held" while the program pauses. */
    fflush(stdout);
    /* No handler is installed, so a signal ends the process here, and the kernel then frees the
       line. */
    pause();
    return 0;
  }
  if (argc == 8 && !strcmp(argv[1], "time")) {
    unsigned offsets[4];
    for (int i = 0; i < 4; i++)
      offsets[i] = (unsigned)atoi(argv[3 + i]);
    int n = atoi(argv[7]);
    long long* ns = calloc(n, sizeof *ns);
    struct gpio_v2_line_request req;
    request(open_chip(argv[2]), offsets, 4, "ravelin-bench", &req);
    /* Two neighbouring bits are set in each pattern: 0011, 0110, 1100, 1001. From one write to the
       next, one line goes off and another comes on. */
    static const unsigned patterns[] = {3, 6, 12, 9};
    for (int i = 0; i < n; i++) {
      /* The mask covers all four lines, so one ioctl sets them together. */
      struct gpio_v2_line_values v = {.bits = patterns[i % 4], .mask = 0xF};
      long long t = now_ns();
      if (ioctl(req.fd, GPIO_V2_LINE_SET_VALUES_IOCTL, &v) < 0) {
        perror("SET_VALUES");
        return 1;
      }
      ns[i] = now_ns() - t;
    }
    report("GPIO_V2_LINE_SET_VALUES_IOCTL (4 lines, gpio-sim)", ns, n);
    return 0;
  }
  if (argc == 4 && !strcmp(argv[1], "ppwdata")) {
    int fd = open(argv[2], O_RDWR | O_CLOEXEC);
    /* The claim has to come first: ppdev refuses PPWDATA on a port that is not claimed. */
    if (fd < 0 || ioctl(fd, PPCLAIM) < 0) {
      perror(argv[2]);
      return 1;
    }
    int n = atoi(argv[3]);
    long long* ns = calloc(n, sizeof *ns);
    static const unsigned char patterns[] = {3, 6, 12, 9};
    for (int i = 0; i < n; i++) {
      unsigned char b = patterns[i % 4];
      long long t = now_ns();
      if (ioctl(fd, PPWDATA, &b) < 0) {
        perror("PPWDATA");
        return 1;
      }
      ns[i] = now_ns() - t;
    }
    report("PPWDATA (parport_pc at 0x378)", ns, n);
    ioctl(fd, PPRELEASE);
    return 0;
  }
  fprintf(stderr, "usage: see the comment at the top of gpio-probe.c\n");
  /* 2 stands for wrong arguments, 1 for a call that failed. */
  return 2;
}
