// A control that counts the changes of its content, whoever makes them.
#pragma once

#include <cstdint>

namespace framework {

// A control that counts the changes of its content, whoever makes them, so that a load can
// tell a control that nothing touched since it last loaded it.
class Revised {
public:
  std::uint64_t Revision() const { return revision_; }

protected:
  void Revise() { ++revision_; }

private:
  std::uint64_t revision_ = 0;
};

} // namespace framework
