/*
 * Words GPIO refusals for the operator in two shapes: GpioArgumentRefusal gives one line for a
 * command-line value turned down at startup, and DescribeGpioRefusal gives the fuller message for
 * a panel that runs without its lines. Both switch on the refusal's kind and fill translated
 * templates with lists built by the small helpers above them. Typed values, paths, labels and line
 * names go through framework::Printable with a length limit before they enter a template. Nothing
 * is stored between calls; all facts come from the refusal passed in.
 */
#include "app/GpioMessages.h"

#include "app/PortMessages.h"
#include "framework/PlainText.h"
#include "framework/Translation.h"
#include "res/GpioTexts.h"
#include "res/Resources.h"
#include "res/Texts.h"

#include <cstring>

namespace ravelin {
namespace {

// What is echoed of a typed value, as for the port.
constexpr qsizetype kEchoed = 60;

// Text from the kernel or a driver (labels, line names, consumers), as it may be shown.
QString Outside(std::string_view text, qsizetype maxLength = 40) {
  // The length is passed along because a string_view need not end in a null character.
  return framework::Printable(QString::fromUtf8(text.data(), qsizetype(text.size())), maxLength);
}
QString Typed(const QString& text) { return framework::Printable(text, kEchoed); }
QString Typed(const std::string& text) { return Typed(QString::fromStdString(text)); }
// A path cut short no longer names a device, hence the limit of 200 instead of 40.
QString Path(const std::filesystem::path& path) { return Outside(path.string(), 200); }
QString Reason(int error) { return framework::SystemErrorText(error); }

// none names the text that replaces an empty list, so the sentence around it does not end in a
// gap.
QString Joined(const QStringList& items, std::string_view none) {
  return items.isEmpty() ? res::Text(none) : items.join(QStringLiteral(", "));
}

// Offset and name go into one arg call: a name that contains "%1" or "%2" is then shown as it is
// and not filled in.
QString Line(const GpioLine& line) {
  const QString offset = QString::number(line.offset);
  return line.name.empty() ? res::Text(res::kGpioLineUnnamed).arg(offset)
                           : res::Text(res::kGpioLineListed).arg(offset, Outside(line.name));
}

QString Consumer(const GpioLine& line) {
  return line.consumer.empty() ? res::Text(res::kGpioUnnamedConsumer) : Outside(line.consumer);
}

QString Lines(const std::vector<GpioLine>& lines) {
  QStringList items;
  // The inner arg fills only the used-by part. Line(line) is joined on afterwards, so a percent
  // sign in a line's name is out of its reach.
  for (const auto& line : lines)
    items << (line.used ? Line(line) + res::Text(res::kGpioLineUsedBy).arg(Consumer(line))
                        : Line(line));
  return Joined(items, res::kGpioNoChips);
}

// Chips that could be read come first, then the unread ones. A node that is not a chip is listed
// without a reason; the others carry the system's text for their error.
QString Chips(const std::vector<GpioChip>& chips, const std::vector<UnreadChip>& unread) {
  QStringList items;
  for (const auto& chip : chips)
    items << res::Text(res::kGpioChipListed)
                 .arg(Path(chip.device), Outside(chip.label), QString::number(chip.lines));
  for (const auto& chip : unread)
    items << (IsNotAChip(chip)
                  ? res::Text(res::kGpioChipNotAChip).arg(Path(chip.device))
                  : res::Text(res::kGpioChipUnread).arg(Path(chip.device), Reason(chip.error)));
  return Joined(items, res::kGpioNoChips);
}

// With no default case the compiler can warn when a new problem has no text here.
std::string_view ProblemText(GpioArgProblem problem) {
  switch (problem) {
  case GpioArgProblem::NoChip:
    return res::kGpioArgNoChip;
  case GpioArgProblem::NoLines:
    return res::kGpioArgNoLines;
  case GpioArgProblem::EmptyLine:
    return res::kGpioArgEmptyLine;
  case GpioArgProblem::NotFourLines:
    return res::kGpioArgNotFour;
  case GpioArgProblem::SameLine:
    return res::kGpioArgTwice;
  }
  // Reached only by a value outside the enumerators; the function still has to return something.
  return res::kGpioArgNotFour;
}

// problemLine is an index into the typed lines. A negative or too large one gives an empty string,
// so kinds that concern no single line can call this too.
QString Problem(const GpioRefusal& refusal) {
  return refusal.problemLine >= 0 && refusal.problemLine < int(refusal.wanted.lines.size())
             ? Typed(refusal.wanted.lines[refusal.problemLine])
             : QString();
}

// The offset the problem line turned out to be: the one before it that is the same line.
QString SameOffset(const GpioRefusal& refusal) {
  const QString given = Problem(refusal);
  for (const auto& line : refusal.lines)
    if (QString::number(line.offset) == given || Outside(line.name) == given)
      return QString::number(line.offset);
  return given;
}

QString Held(const std::vector<GpioLine>& holders) {
  QStringList items;
  for (const auto& line : holders)
    items << res::Text(res::kGpioHeldLine).arg(Line(line), Consumer(line));
  return Joined(items, res::kGpioUnnamedConsumer);
}

} // namespace

// Shorter than in the messages: a name is limited to 20 characters here, against 40 there.
QString GpioLineLabel(const GpioLine& line) {
  return line.name.empty() ? res::Text(res::kMotorGpioOffset).arg(line.offset)
                           : Outside(line.name, 20);
}

QString GpioArgumentRefusal(GpioArgProblem problem, const QString& value,
                            const GpioChipList& chips) {
  // The typed value is filled in first, and the result then shares a single arg call with the chip
  // list, so placeholders in what was typed stay untouched.
  const QString what = res::Text(ProblemText(problem)).arg(Typed(value));
  return framework::OneLine(
      res::Text(res::kGpioChipsRefused).arg(what, Chips(chips.chips, chips.unread)));
}

std::optional<QString> GpioArgumentRefusal(const GpioRefusal& refusal, const QString& value) {
  const QString typed = Typed(value);
  // For refusals about the chip: the line ends with the chips that were found.
  auto chips = [&](std::string_view text) {
    return framework::OneLine(
        res::Text(res::kGpioChipsRefused)
            .arg(res::Text(text).arg(typed), Chips(refusal.chips, refusal.unread)));
  };
  // For refusals about a line: the chip is already known, so its device, label and lines are
  // listed instead of the other chips.
  auto lines = [&](const QString& what) {
    return framework::OneLine(res::Text(res::kGpioLinesRefused)
                                  .arg(what, Path(refusal.chip.device), Outside(refusal.chip.label),
                                       Lines(refusal.lines)));
  };
  switch (refusal.kind) {
  case GpioRefusalKind::BadArgument:
    return GpioArgumentRefusal(refusal.argProblem, value, {refusal.chips, refusal.unread});
  case GpioRefusalKind::NoChip:
    return chips(res::kGpioArgNoSuchChip);
  case GpioRefusalKind::SameLabel:
    return chips(res::kGpioArgSameLabel);
  case GpioRefusalKind::NoLine:
    return lines(res::Text(res::kGpioArgNoSuchLine).arg(typed, Problem(refusal)));
  case GpioRefusalKind::SameName:
    return lines(res::Text(res::kGpioArgSameName).arg(typed, Problem(refusal)));
  case GpioRefusalKind::SameLine:
    return lines(
        res::Text(res::kGpioArgSameLine).arg(typed, Problem(refusal), SameOffset(refusal)));
  // No line for these kinds: ReadCommandLine takes the empty result as leave to start the panel,
  // and the text then comes from DescribeGpioRefusal once opening fails.
  case GpioRefusalKind::NotAChip:
  case GpioRefusalKind::PermissionDenied:
  case GpioRefusalKind::Busy:
  case GpioRefusalKind::Other:
    break; // the panel runs and says so, as for the port
  }
  return std::nullopt;
}

std::string DescribeGpioRefusal(const GpioRefusal& refusal) {
  const QString device = Path(refusal.device);
  const QString chip = Typed(refusal.wanted.chip);
  QString text;
  switch (refusal.kind) {
  case GpioRefusalKind::BadArgument:
    // wanted.chip comes without the prefix, so it is put back to resemble what was typed. The
    // limit of 60 then covers prefix and chip together.
    text = res::Text(res::kGpioBadArgument)
               .arg(res::Text(ProblemText(refusal.argProblem))
                        .arg(Typed(QString::fromUtf8(kGpioPrefix) + chip)));
    break;
  case GpioRefusalKind::NoChip:
    text = res::Text(res::kGpioNoChip).arg(chip, Chips(refusal.chips, refusal.unread));
    break;
  case GpioRefusalKind::SameLabel: {
    // Only the chips that share the typed label are listed: of three chips with two labelled
    // alike, the operator sees those two and can tell them apart by device path. Unread chips are
    // left out.
    std::vector<GpioChip> same;
    for (const auto& c : refusal.chips)
      if (c.label == refusal.wanted.chip)
        same.push_back(c);
    text = res::Text(res::kGpioSameLabel).arg(chip, Chips(same, {}));
    break;
  }
  case GpioRefusalKind::NoLine:
    text = res::Text(res::kGpioNoLine).arg(device, Problem(refusal), Lines(refusal.lines));
    break;
  case GpioRefusalKind::SameName:
    text = res::Text(res::kGpioSameName).arg(device, Problem(refusal), Lines(refusal.lines));
    break;
  case GpioRefusalKind::SameLine:
    text = res::Text(res::kGpioSameLine).arg(device, Problem(refusal), Lines(refusal.lines));
    break;
  case GpioRefusalKind::NotAChip:
    // With an error code the message gives the system's reason; with 0 it describes what was found
    // at the path.
    text = refusal.error
               ? res::Text(res::kGpioNotAChipAnswer).arg(device, Reason(refusal.error))
               : res::Text(res::kGpioNotAChip)
                     .arg(device, QString::fromStdString(DescribeFoundNode(refusal.found)));
    break;
  case GpioRefusalKind::PermissionDenied: {
    QStringList devices;
    // A refusal without a device of its own concerns the chips that could not be read. Only those
    // denied by EACCES or EPERM are named, as advice on permissions would not help with other
    // errors.
    if (!refusal.device.empty())
      devices << device;
    else
      for (const auto& unread : refusal.unread)
        if (unread.error == EACCES || unread.error == EPERM)
          devices << Path(unread.device);
    text = res::Text(res::kGpioPermission).arg(devices.join(QStringLiteral(", ")));
    break;
  }
  case GpioRefusalKind::Busy:
    text = res::Text(res::kGpioBusy).arg(device, Held(refusal.holders));
    break;
  case GpioRefusalKind::Other:
    text = res::Text(res::kGpioOther).arg(device, Reason(refusal.error));
    break;
  }
  return text.toStdString();
}

} // namespace ravelin
