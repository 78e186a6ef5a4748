// Writes the icon theme's PNG files: the small sizes from the images the program's window
// carries, the launcher sizes drawn from the scalable icon.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {
#include "res/icons/ravelin-16.xpm"
#include "res/icons/ravelin-32.xpm"

// The hand-drawn images stay sharp where a scaled drawing would blur.
struct Image {
  int sizePx;
  const char* const* xpm;
};
constexpr Image kDrawnImages[] = {{16, ravelin_16_xpm}, {32, ravelin_32_xpm}};
constexpr int kRenderedSizesPx[] = {48, 64, 128, 256};

bool g_svgComplained = false;

// An SVG feature the renderer skips would leave the icon wrong without failing: it fails here.
void NoteWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  std::fprintf(stderr, "%s\n", qPrintable(message));
  if (type != QtDebugMsg && type != QtInfoMsg)
    g_svgComplained = true;
}

QString OutputPath(const char* directory, int sizePx) {
  return QStringLiteral("%1/icon-%2.png").arg(QString::fromLocal8Bit(directory)).arg(sizePx);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ICON.svg OUTPUT-DIRECTORY\n", argv[0]);
    return 2;
  }
  qInstallMessageHandler(NoteWarnings);

  for (const Image& image : kDrawnImages) {
    const QImage drawn(image.xpm);
    if (drawn.width() != image.sizePx || !drawn.save(OutputPath(argv[2], image.sizePx), "PNG"))
      return 1;
  }

  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid() || g_svgComplained) {
    std::fprintf(stderr, "%s: cannot draw %s\n", argv[0], argv[1]);
    return 1;
  }
  for (int sizePx : kRenderedSizesPx) {
    QImage image(sizePx, sizePx, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    if (g_svgComplained || !image.save(OutputPath(argv[2], sizePx), "PNG"))
      return 1;
  }
  return 0;
}
