/*
 * Builds the text an operator reads when a port could not be had. DescribeRefusal chooses by the
 * refusal's kind; a port that is not found or is in use has more to tell, so NotFound and Busy put
 * those texts together from the ports, skipped entries or holders the refusal carries. Entry,
 * device and command names that come from outside the program go through Outside before they are
 * put in. Nothing is kept between calls: each text comes from the arguments and the resource texts
 * alone.
 */
#include "app/PortMessages.h"

#include "framework/PlainText.h"
#include "res/Resources.h"
#include "res/Texts.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace ravelin {
namespace {

QString Name(int number) { return QString::fromStdString(ParportName(number)); }

// Text from another process or a file of the kernel's, as it may be shown.
QString Outside(std::string_view text, qsizetype maxLength = 40) {
  // fromUtf8 turns bytes that are not valid UTF-8 into replacement characters, so Printable gets
  // well-formed text whatever the name held.
  return framework::Printable(QString::fromUtf8(text), maxLength);
}

QString Reason(int error) { return framework::SystemErrorText(error); }

// Each text's placeholders are filled by one arg() call with all of them: in one pass, so that
// nothing in what is put in (a command name) is taken for a placeholder.
QString Listed(const Parport& port) {
  const QString address = QString::fromStdString(HexAddress(port.baseAddress));
  return res::Text(res::kPortListed).arg(Name(port.number), address);
}

std::string NotFound(const PortRefusal& refusal) {
  QString text;
  // wanted holds either an address or a port number. The else branch relies on that: std::get
  // throws if the variant ever holds a third kind.
  if (const auto* address = std::get_if<BaseAddress>(&refusal.wanted))
    text = res::Text(res::kPortNotFoundAt).arg(QString::fromStdString(HexAddress(address->value)));
  else
    text =
        res::Text(res::kPortNotFoundNamed).arg(Name(std::get<ParportNumber>(refusal.wanted).value));
  // Entries that were not taken may be why the port is not found.
  if (!refusal.skipped.empty()) {
    QString entries;
    // The separator goes in only once something is in the list, so two skipped names a and b give
    // "a, b".
    for (const auto& name : refusal.skipped)
      entries += (entries.isEmpty() ? QString() : QStringLiteral(", ")) + Outside(name);
    text +=
        res::Text(res::kPortSkipped).arg(QString::fromStdString(refusal.listDir.string()), entries);
  }
  text += u'\n';
  if (refusal.ports.empty())
    return (text + res::Text(res::kPortNoneKnown)).toStdString();
  const QString ports = QString::fromStdString(DescribePorts(refusal.ports));
  // front() needs a port in the list, which the return above for an empty one ensures. The example
  // is then a port that was really found.
  const QString example = Name(refusal.ports.front().number);
  return (text + res::Text(res::kPortOthersKnown).arg(ports, example)).toStdString();
}

// Enough to tell whose port it is; hundreds would make a box taller than the screen.
constexpr std::size_t kHoldersNamed = 5;

// Empty when no holder is known; Busy then fills its placeholder with nothing and the rest of the
// text still stands.
QString HeldOpenBy(const std::vector<PortHolder>& holders) {
  if (holders.empty())
    return {};
  QString list;
  for (std::size_t i = 0; i < std::min(holders.size(), kHoldersNamed); ++i) {
    if (!list.isEmpty())
      list += QStringLiteral(", ");
    list += res::Text(res::kPortHolder)
                .arg(Outside(holders[i].command), QString::number(holders[i].pid));
  }
  // Seven holders give five names and a remainder of 7 - 5 = 2. The sizes are unsigned, so the
  // subtraction must stay behind this test or it would wrap.
  if (holders.size() > kHoldersNamed)
    list =
        res::Text(res::kPortHoldersMore).arg(list, QString::number(holders.size() - kHoldersNamed));
  return res::Text(res::kPortHeldOpenBy).arg(list);
}

// lp registers itself with the port as "lp" (some kernels number it: "lp0").
bool IsPrinterDriver(std::string_view device) {
  if (!device.starts_with("lp"))
    return false;
  // "lp" leaves nothing to check and passes, as do "lp0" and "lp12"; "lpx" does not. substr(2)
  // cannot throw, since the prefix test has assured two characters.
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
  // The tests use the raw device name, not the form made for display. The printer comes first
  // because its name is not empty either and would otherwise get the general device text.
  if (IsPrinterDriver(refusal.activeDevice))
    text = res::Text(res::kPortBusyPrinter).arg(device, active, holders);
  else if (!refusal.activeDevice.empty())
    text = res::Text(res::kPortBusyDevice).arg(device, active, holders);
  else
    text = res::Text(res::kPortBusy).arg(device, holders);
  return text.toStdString();
}

QString Found(const FoundNode& found) {
  auto device = [&](std::string_view text) {
    // The first arg() fills the lowest-numbered placeholder and the second the next. Chaining does
    // no harm here, as both values are plain numbers and cannot contain a placeholder.
    return res::Text(text).arg(found.major).arg(found.minor);
  };
  switch (found.kind) {
  case FoundNode::Symlink:
    return res::Text(res::kFoundSymlink);
  case FoundNode::RegularFile:
    return res::Text(res::kFoundRegularFile);
  case FoundNode::Directory:
    return res::Text(res::kFoundDirectory);
  case FoundNode::Fifo:
    return res::Text(res::kFoundFifo);
  case FoundNode::Socket:
    return res::Text(res::kFoundSocket);
  case FoundNode::BlockDevice:
    return device(res::kFoundBlockDevice);
  case FoundNode::CharDevice:
    return device(res::kFoundCharDevice);
  case FoundNode::Unknown:
    // Leaves the switch for the general text below, which also serves a value outside the
    // enumeration.
    break;
  }
  return res::Text(res::kFoundUnknown);
}

} // namespace

std::string DescribeFoundNode(const FoundNode& found) { return Found(found).toStdString(); }

std::string HexAddress(unsigned long address) {
  // Room for the longest 64-bit value: "0x", 16 digits and the terminator make 19. An address of
  // 888 gives "0x378".
  char text[24];
  std::snprintf(text, sizeof text, "0x%lx", address);
  return text;
}

std::string DescribePorts(const std::vector<Parport>& ports) {
  if (ports.empty())
    return res::Text(res::kNoPortsListed).toStdString();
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
    return res::Text(res::kPortListUnreadable)
        .arg(QString::fromStdString(refusal.listDir.string()), Reason(refusal.error))
        .toStdString();
  case PortRefusalKind::NoDevice:
    return res::Text(res::kPortNoDevice).arg(device).toStdString();
  case PortRefusalKind::NotADevice:
    return res::Text(res::kPortNotADevice).arg(device, Found(refusal.found)).toStdString();
  case PortRefusalKind::PermissionDenied:
    return res::Text(res::kPortPermission).arg(device).toStdString();
  case PortRefusalKind::Busy:
    return Busy(refusal);
  case PortRefusalKind::Other:
    return res::Text(res::kPortOther).arg(device, Reason(refusal.error)).toStdString();
  }
  // Reached only when kind holds none of the values above; the caller then gets an empty string.
  return {};
}

} // namespace ravelin
