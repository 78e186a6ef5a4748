// Stands between the drive and its port while the motor is watched: every byte that got
// through goes on to the motor model, with the time of its write. A failed write is no move,
// but the model hears of it.
#pragma once

#include "drive/MotorModel.h"
#include "drive/PortWriter.h"

#include <functional>

namespace ravelin {

class MotorTap final : public PortWriter {
public:
  // seen: called after the model has taken a byte or heard of a failed write.
  MotorTap(PortWriter& port, MotorModel& model, std::function<void()> seen = {})
      : port_(port), model_(model), seen_(std::move(seen)) {}

  std::optional<PortError> Write(std::uint8_t byte) override {
    auto error = port_.Write(byte);
    if (error)
      model_.Failed(byte, MotorModel::Clock::now(), error->error);
    else
      model_.See(byte, MotorModel::Clock::now());
    if (seen_)
      seen_();
    return error;
  }

private:
  PortWriter& port_;
  MotorModel& model_;
  std::function<void()> seen_;
};

} // namespace ravelin
