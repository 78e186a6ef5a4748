// The operator's words for a port that could not be had: what happened, then on a new line what
// to do, from the facts the drive reports. The texts themselves are in res/Texts.h.
#pragma once

#include "drive/PpdevPort.h"

#include <string>
#include <vector>

namespace ravelin {

std::string DescribeRefusal(const PortRefusal& refusal);

// "parport0 at 0x378, parport1 at 0xd010", or that there are none.
std::string DescribePorts(const std::vector<Parport>& ports);

// What is at a device's path that is no device of the kind wanted: "a symbolic link".
std::string DescribeFoundNode(const FoundNode& found);

// An address as the kernel's ports are known by: "0x378".
std::string HexAddress(unsigned long address);

} // namespace ravelin
