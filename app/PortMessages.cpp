#include "app/PortMessages.h"

#include "res/Texts.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace ravelin {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
QString Text(const std::string& text) { return QString::fromStdString(text); }

std::string ParportName(int number) { return "parport" + std::to_string(number); }

// Each text's placeholders are filled by one arg() call with all of them: in one pass, so that
// nothing in what is put in (a command name) is taken for a placeholder.
std::string Listed(const Parport& port) {
  return Text(res::kPortListed)
      .arg(Text(ParportName(port.number)), Text(HexAddress(port.baseAddress)))
      .toStdString();
}

std::string NotFound(const PortRefusal& refusal) {
  QString text;
  if (const auto* address = std::get_if<BaseAddress>(&refusal.wanted))
    text = Text(res::kPortNotFoundAt).arg(Text(HexAddress(address->value)));
  else
    text = Text(res::kPortNotFoundNamed)
               .arg(Text(ParportName(std::get<ParportNumber>(refusal.wanted).value)));
  text += u'\n';
  if (refusal.ports.empty())
    return (text + Text(res::kPortNoneKnown)).toStdString();
  return (text + Text(res::kPortOthersKnown)
                     .arg(Text(DescribePorts(refusal.ports)),
                          Text(ParportName(refusal.ports.front().number))))
      .toStdString();
}

QString HeldOpenBy(const std::vector<PortHolder>& holders) {
  if (holders.empty())
    return {};
  QString list;
  for (const auto& holder : holders) {
    if (!list.isEmpty())
      list += QStringLiteral(", ");
    list += Text(res::kPortHolder).arg(Text(holder.command), QString::number(holder.pid));
  }
  return Text(res::kPortHeldOpenBy).arg(list);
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
  const QString device = Text(refusal.device.string());
  const QString holders = HeldOpenBy(refusal.holders);
  QString text;
  if (IsPrinterDriver(refusal.activeDevice))
    text = Text(res::kPortBusyPrinter).arg(device, Text(refusal.activeDevice), holders);
  else if (!refusal.activeDevice.empty())
    text = Text(res::kPortBusyDevice).arg(device, Text(refusal.activeDevice), holders);
  else
    text = Text(res::kPortBusy).arg(device, holders);
  return text.toStdString();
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
  const QString device = Text(refusal.device.string());
  switch (refusal.kind) {
  case PortRefusalKind::NoPort:
    return NotFound(refusal);
  case PortRefusalKind::NoDevice:
    return Text(res::kPortNoDevice).arg(device).toStdString();
  case PortRefusalKind::PermissionDenied:
    return Text(res::kPortPermission).arg(device).toStdString();
  case PortRefusalKind::Busy:
    return Busy(refusal);
  case PortRefusalKind::Other:
    return Text(res::kPortOther)
        .arg(device, QString::fromLocal8Bit(std::strerror(refusal.error)))
        .toStdString();
  }
  return {};
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n')
      c = ' ';
  return text;
}

} // namespace ravelin
