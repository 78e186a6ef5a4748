#include "panel/MotorColours.h"

#include <QPalette>

#include <cmath>
#include <optional>
#include <utility>

namespace ravelin {
namespace {

double Luminance(const QColor& c) {
  const auto channel = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The warning's hue: a red that reads as one on light and dark alike once its lightness is set.
const QColor kWarningHue(0xd0, 0x20, 0x20);

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Standing(const QColor& colour, const QColor& background, double ratio) {
  if (ContrastRatio(colour, background) >= ratio)
    return colour;
  // Away from the background's lightness: darker on a light one, lighter on a dark one.
  const bool darker = Luminance(background) > 0.18;
  const QColor hsl = colour.toHsl();
  for (int step = 1; step <= 100; ++step) {
    const double l = darker ? hsl.lightnessF() * (1 - step / 100.0)
                            : hsl.lightnessF() + (1 - hsl.lightnessF()) * step / 100.0;
    // In whole 8-bit channels, as a screen shows it.
    const QColor tried(QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), l).rgb());
    if (ContrastRatio(tried, background) >= ratio)
      return tried;
  }
  return darker ? QColor(Qt::black) : QColor(Qt::white);
}

MotorColours ColoursOf(const QPalette& palette) {
  constexpr double kRatio = 3.0;
  const QColor window = palette.color(QPalette::Window);
  const QColor base = palette.color(QPalette::Base);
  // 4.5:1 for the texts, as for any text; 3:1 is enough for a mark or a line.
  return {Standing(kWarningHue, window, 4.5), Standing(kWarningHue, base, 4.5),
          Standing(palette.color(QPalette::Highlight), window, kRatio),
          Standing(palette.color(QPalette::Highlight), base, kRatio),
          Standing(palette.color(QPalette::Highlight), base, kRatio)};
}

// Worked out again only when the palette changes: a paint runs 30 times a second.
const MotorColours& Colours(const QPalette& palette) {
  static std::optional<std::pair<qint64, MotorColours>> cache;
  if (!cache || cache->first != palette.cacheKey())
    cache.emplace(palette.cacheKey(), ColoursOf(palette));
  return cache->second;
}

} // namespace ravelin
