// Writes the program's icon images as PNG files for the desktop's icon theme.
#include <QImage>

#include <cstdio>

namespace {
#include "res/icons/ravelin-16.xpm"
#include "res/icons/ravelin-32.xpm"
} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUT16.png OUT32.png\n", argv[0]);
    return 2;
  }
  const bool written = QImage(ravelin_16_xpm).save(argv[1], "PNG") &&
                       QImage(ravelin_32_xpm).save(argv[2], "PNG");
  return written ? 0 : 1;
}
