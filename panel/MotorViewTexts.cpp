/*
 * Formats numbers and coil lines for display, and turns clock durations into seconds as a double.
 */
#include "panel/MotorViewTexts.h"

#include "res/GpioTexts.h"
#include "res/Resources.h"
#include "res/Texts.h"

#include <QLocale>

#include <chrono>
#include <cmath>

namespace ravelin {

// Every text in the user's language.
using res::Text;

// With 2 decimals, -0.004 is written as 0.00, while -0.006 keeps its sign and gives -0.01.
QString Number(double value, int decimals) {
  // No "-0.00" for a value that rounds to nothing.
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
    value = 0;
  return QLocale().toString(value, 'f', decimals);
}

QString Lines(std::string_view text, int line, const CoilOutputs& outputs) {
  if (outputs.gpio) {
    // With GPIO, any text other than kMotorCoilLabel gets the kMotorCoilGpioOn wording; line must
    // be an index into gpioLines.
    const std::string_view gpio =
        text == res::kMotorCoilLabel ? res::kMotorCoilGpioLabel : res::kMotorCoilGpioOn;
    return Text(gpio).arg(QString::number(line),
                          QString::fromStdString(outputs.gpioLines[std::size_t(line)]));
  }
  return Text(text).arg(line).arg(ConnectorPin(line));
}

double Seconds(MotorModel::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

} // namespace ravelin
