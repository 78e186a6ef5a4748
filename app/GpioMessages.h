// The operator's words for GPIO lines that could not be had, as PortMessages has them for the
// parallel port: what happened, then on a new line what to do. The texts are in res/GpioTexts.h.
#pragma once

#include "drive/GpioPort.h"

#include <QString>

#include <string>

namespace ravelin {

std::string DescribeGpioRefusal(const GpioRefusal& refusal);

// The one line of a --port gpio:... that is refused before anything is requested, or none when
// the value can be tried. value is what was typed after --port.
std::optional<QString> GpioArgumentRefusal(const GpioRefusal& refusal, const QString& value);
QString GpioArgumentRefusal(GpioArgProblem problem, const QString& value,
                            const GpioChipList& chips);

// A coil's line as the motor view names it: the line's name, else its offset.
QString GpioLineLabel(const GpioLine& line);

} // namespace ravelin
