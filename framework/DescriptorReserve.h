// A few file descriptors held back for message boxes. A program that has run out of descriptors
// (a timer refused for want of one) must still be able to show the box that says so: the window
// system needs descriptors of its own to draw a new window, and without them the box would map
// but never paint, and the program would wait for it for good.
#pragma once

#include <optional>

namespace framework {

class DescriptorReserve {
public:
  // The reserve, taken the first time it is asked for.
  static DescriptorReserve& Instance();

  // Gives the descriptors back to the system while a box is up...
  void Release();
  // ...and takes them again once it is gone, as far as the system has them.
  void Retake();

  // How many descriptors the reserve holds back.
  static constexpr int kCount = 8;

private:
  DescriptorReserve();
  int fds_[kCount];
  int held_ = 0;
};

// Whether the process can have the descriptors that the window system, the toolkit's threads,
// the port and the reserve need, the limit on open files raised towards that as far as it may be.
// Without them the toolkit aborts in one of its threads, after the port is claimed. Returns the
// limit when it is too low.
struct DescriptorLimit {
  long limit = 0;
  long needed = 0;
};
std::optional<DescriptorLimit> TooFewDescriptors();

} // namespace framework
