// How the motor view and its drawings write numbers, times and coil lines.
#pragma once

#include "drive/CoilOutputs.h"
#include "drive/MotorModel.h"

#include <QString>

#include <string_view>

namespace ravelin {

// value in the user's locale with decimals places; never "-0.00".
QString Number(double value, int decimals);
// A text with a coil line as %1 and its connector pin as %2.
// For a GPIO chip's line, the line's own name stands where the pin would.
QString Lines(std::string_view text, int line, const CoilOutputs& outputs);
double Seconds(MotorModel::Clock::duration d);

} // namespace ravelin
