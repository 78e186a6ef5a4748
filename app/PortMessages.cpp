#include "app/PortMessages.h"

#include "res/Texts.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace ravelin {
namespace {

using res::Substitute;

std::string ParportName(int number) { return "parport" + std::to_string(number); }

std::string Listed(const Parport& port) {
  return Substitute(Substitute(res::kPortListed, "name", ParportName(port.number)), "address",
                    HexAddress(port.baseAddress));
}

std::string NotFound(const PortRefusal& refusal) {
  std::string text;
  if (const auto* address = std::get_if<BaseAddress>(&refusal.wanted))
    text = Substitute(res::kPortNotFoundAt, "address", HexAddress(address->value));
  else
    text = Substitute(res::kPortNotFoundNamed, "name",
                      ParportName(std::get<ParportNumber>(refusal.wanted).value));
  text += '\n';
  if (refusal.ports.empty())
    return text + std::string(res::kPortNoneKnown);
  const std::string others =
      Substitute(res::kPortOthersKnown, "ports", DescribePorts(refusal.ports));
  return text + Substitute(others, "example", ParportName(refusal.ports.front().number));
}

std::string HeldOpenBy(const std::vector<PortHolder>& holders) {
  if (holders.empty())
    return {};
  std::string list;
  for (const auto& holder : holders) {
    if (!list.empty())
      list += ", ";
    list += Substitute(Substitute(res::kPortHolder, "command", holder.command), "pid",
                       std::to_string(holder.pid));
  }
  return Substitute(res::kPortHeldOpenBy, "holders", list);
}

// lp registers itself with the port as "lp" (some kernels number it: "lp0").
bool IsPrinterDriver(std::string_view device) {
  if (!device.starts_with("lp"))
    return false;
  for (char c : device.substr(2))
    if (c < '0' || c > '9')
      return false;
  return true;
}

std::string Busy(const PortRefusal& refusal) {
  std::string_view text = res::kPortBusy;
  if (IsPrinterDriver(refusal.activeDevice))
    text = res::kPortBusyPrinter;
  else if (!refusal.activeDevice.empty())
    text = res::kPortBusyDevice;
  // The command names come from other processes: put in last, so nothing in them is replaced.
  std::string out = Substitute(text, "dev", refusal.device.string());
  out = Substitute(out, "active", refusal.activeDevice);
  return Substitute(out, "holders", HeldOpenBy(refusal.holders));
}

} // namespace

std::string HexAddress(unsigned long address) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%lx", address);
  return text;
}

std::string DescribePorts(const std::vector<Parport>& ports) {
  if (ports.empty())
    return std::string(res::kNoPortsListed);
  std::string list;
  for (const auto& port : ports) {
    if (!list.empty())
      list += ", ";
    list += Listed(port);
  }
  return list;
}

std::string DescribeRefusal(const PortRefusal& refusal) {
  std::string text;
  switch (refusal.kind) {
  case PortRefusalKind::NoPort:
    return NotFound(refusal);
  case PortRefusalKind::NoDevice:
    text = res::kPortNoDevice;
    break;
  case PortRefusalKind::PermissionDenied:
    text = res::kPortPermission;
    break;
  case PortRefusalKind::Busy:
    return Busy(refusal);
  case PortRefusalKind::Other:
    text = Substitute(res::kPortOther, "error", std::strerror(refusal.error));
    break;
  }
  return Substitute(text, "dev", refusal.device.string());
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n')
      c = ' ';
  return text;
}

} // namespace ravelin
