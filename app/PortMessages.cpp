#include "app/PortMessages.h"

#include "framework/PlainText.h"
#include "res/Texts.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace ravelin {
namespace {

QString Name(int number) { return QString::fromStdString(ParportName(number)); }

// Text from another process or a file of the kernel's, as it may be shown.
QString Outside(std::string_view text, qsizetype maxLength = 40) {
  return framework::Printable(QString::fromUtf8(text), maxLength);
}

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Each text's placeholders are filled by one arg() call with all of them: in one pass, so that
// nothing in what is put in (a command name) is taken for a placeholder.
QString Listed(const Parport& port) {
  const QString address = QString::fromStdString(HexAddress(port.baseAddress));
  return QString::fromUtf8(res::kPortListed).arg(Name(port.number), address);
}

std::string NotFound(const PortRefusal& refusal) {
  QString text;
  if (const auto* address = std::get_if<BaseAddress>(&refusal.wanted))
    text = QString::fromUtf8(res::kPortNotFoundAt)
               .arg(QString::fromStdString(HexAddress(address->value)));
  else
    text = QString::fromUtf8(res::kPortNotFoundNamed)
               .arg(Name(std::get<ParportNumber>(refusal.wanted).value));
  // Entries that were not taken may be why the port is not found.
  if (!refusal.skipped.empty()) {
    QString entries;
    for (const auto& name : refusal.skipped)
      entries += (entries.isEmpty() ? QString() : QStringLiteral(", ")) + Outside(name);
    text += QString::fromUtf8(res::kPortSkipped)
                .arg(QString::fromStdString(refusal.listDir.string()), entries);
  }
  text += u'\n';
  if (refusal.ports.empty())
    return (text + QString::fromUtf8(res::kPortNoneKnown)).toStdString();
  const QString ports = QString::fromStdString(DescribePorts(refusal.ports));
  const QString example = Name(refusal.ports.front().number);
  return (text + QString::fromUtf8(res::kPortOthersKnown).arg(ports, example)).toStdString();
}

QString HeldOpenBy(const std::vector<PortHolder>& holders) {
  if (holders.empty())
    return {};
  QString list;
  for (const auto& holder : holders) {
    if (!list.isEmpty())
      list += QStringLiteral(", ");
    list += QString::fromUtf8(res::kPortHolder)
                .arg(Outside(holder.command), QString::number(holder.pid));
  }
  return QString::fromUtf8(res::kPortHeldOpenBy).arg(list);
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
  const QString device = QString::fromStdString(refusal.device.string());
  const QString active = Outside(refusal.activeDevice);
  const QString holders = HeldOpenBy(refusal.holders);
  QString text;
  if (IsPrinterDriver(refusal.activeDevice))
    text = QString::fromUtf8(res::kPortBusyPrinter).arg(device, active, holders);
  else if (!refusal.activeDevice.empty())
    text = QString::fromUtf8(res::kPortBusyDevice).arg(device, active, holders);
  else
    text = QString::fromUtf8(res::kPortBusy).arg(device, holders);
  return text.toStdString();
}

QString Found(const FoundNode& found) {
  auto device = [&](std::string_view text) {
    return QString::fromUtf8(text).arg(found.major).arg(found.minor);
  };
  switch (found.kind) {
  case FoundNode::Symlink:
    return QString::fromUtf8(res::kFoundSymlink);
  case FoundNode::RegularFile:
    return QString::fromUtf8(res::kFoundRegularFile);
  case FoundNode::Directory:
    return QString::fromUtf8(res::kFoundDirectory);
  case FoundNode::Fifo:
    return QString::fromUtf8(res::kFoundFifo);
  case FoundNode::Socket:
    return QString::fromUtf8(res::kFoundSocket);
  case FoundNode::BlockDevice:
    return device(res::kFoundBlockDevice);
  case FoundNode::CharDevice:
    return device(res::kFoundCharDevice);
  case FoundNode::Unknown:
    break;
  }
  return QString::fromUtf8(res::kFoundUnknown);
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
    list += Listed(port).toStdString();
  }
  return list;
}

std::string DescribeRefusal(const PortRefusal& refusal) {
  const QString device = QString::fromStdString(refusal.device.string());
  switch (refusal.kind) {
  case PortRefusalKind::NoPort:
    return NotFound(refusal);
  case PortRefusalKind::ListUnreadable:
    return QString::fromUtf8(res::kPortListUnreadable)
        .arg(QString::fromStdString(refusal.listDir.string()), Reason(refusal.error))
        .toStdString();
  case PortRefusalKind::NoDevice:
    return QString::fromUtf8(res::kPortNoDevice).arg(device).toStdString();
  case PortRefusalKind::NotADevice:
    return QString::fromUtf8(res::kPortNotADevice).arg(device, Found(refusal.found)).toStdString();
  case PortRefusalKind::PermissionDenied:
    return QString::fromUtf8(res::kPortPermission).arg(device).toStdString();
  case PortRefusalKind::Busy:
    return Busy(refusal);
  case PortRefusalKind::Other:
    return QString::fromUtf8(res::kPortOther).arg(device, Reason(refusal.error)).toStdString();
  }
  return {};
}

} // namespace ravelin
