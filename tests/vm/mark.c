/* mark N: cuts the VM's register trace into phases. QEMU traces each write to its fw_cfg selector
 * port (0x510) in the same log and order as the parallel port's register writes; selecting a key
 * that does not exist changes nothing, and nothing in the guest uses fw_cfg after boot. */
#include <stdio.h>
#include <stdlib.h>
#include <sys/io.h>

enum { kSelector = 0x510, kMarkBase = 0x3a00 };

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: mark N (0-255)\n", stderr);
    return 2;
  }
  const unsigned n = (unsigned)strtoul(argv[1], NULL, 0) & 0xffu;
  if (ioperm(kSelector, 2, 1) != 0) {
    perror("mark: ioperm");
    return 1;
  }
  outw((unsigned short)(kMarkBase | n), kSelector);
  return 0;
}
