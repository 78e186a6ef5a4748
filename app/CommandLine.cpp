#include "app/CommandLine.h"

#include "app/GpioMessages.h"
#include "app/PortMessages.h"
#include "framework/PlainText.h"
#include "framework/Translation.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "res/version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace ravelin {
namespace {

bool IsDigit(QChar c, bool hex) {
  const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  return (c >= u'0' && c <= u'9') || (hex && hexLetter);
}

// What is echoed of a typed value.
constexpr qsizetype kEchoed = 60;

// "parport" and digits: a port's name, whether or not the kernel could have written it.
bool LooksLikeParportName(const QString& name) {
  const QString prefix = QStringLiteral("parport");
  return name.size() > prefix.size() && name.startsWith(prefix) &&
         std::all_of(name.begin() + prefix.size(), name.end(),
                     [](QChar c) { return IsDigit(c, false); });
}

// 0x followed by hex digits, or decimal digits.
std::optional<unsigned long> Address(const QString& text) {
  const bool hex = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive);
  const QString digits = hex ? text.mid(2) : text;
  if (digits.isEmpty() ||
      !std::all_of(digits.begin(), digits.end(), [hex](QChar c) { return IsDigit(c, hex); }))
    return std::nullopt;
  bool ok = false;
  const qulonglong value = digits.toULongLong(&ok, hex ? 16 : 10);
  if (!ok || value > 0xffffffffULL)
    return std::nullopt;
  return static_cast<unsigned long>(value);
}

// Decimal digits alone, within the model's range.
std::optional<int> StepsPerRev(const QString& text) {
  if (text.isEmpty() || text.size() > 6 ||
      !std::all_of(text.begin(), text.end(), [](QChar c) { return IsDigit(c, false); }))
    return std::nullopt;
  const int value = text.toInt();
  if (value < kMinStepsPerRev || value > kMaxStepsPerRev)
    return std::nullopt;
  return value;
}

struct PortArgument {
  std::optional<PortChoice> choice;
  std::string_view problem; // when there is no choice
};

// A device is taken by its name alone, and only as one of the ports the kernel lists: the path
// given is never opened. A list that cannot be read decides nothing: opening the port then says
// why it cannot be had.
PortArgument ReadPortArgument(const QString& value, const ParportList& list,
                              const std::filesystem::path& deviceDir) {
  auto has = [&](const PortChoice& choice) {
    return list.error != 0 || FindParport(list.ports, choice).has_value();
  };
  QString name = value;
  if (value.startsWith(u'/')) {
    name = value.mid(value.lastIndexOf(u'/') + 1);
    if (!LooksLikeParportName(name) ||
        value.toStdString() != (deviceDir / name.toStdString()).string())
      return {std::nullopt, res::kPortArgNotAPort};
  }
  if (LooksLikeParportName(name)) {
    // parport10000 or parport01 is a name no port of this kernel has.
    const auto number = ParportNumberOf(name.toStdString());
    if (!number || !has(ParportNumber{*number}))
      return {std::nullopt, res::kPortArgNoSuchDevice};
    return {ParportNumber{*number}, {}};
  }
  if (const auto address = Address(value)) {
    const BaseAddress choice{*address};
    if (!has(choice))
      return {std::nullopt, res::kPortArgNoAddress};
    return {choice, {}};
  }
  return {std::nullopt, res::kPortArgNotAPort};
}

// Qt's own messages end in a full stop; the line goes on after the problem.
QString WithoutFullStop(QString text) {
  if (text.endsWith(u'.'))
    text.chop(1);
  return text;
}

QString Quoting(std::string_view text, const QString& value) {
  return res::Text(text).arg(framework::Printable(value, kEchoed));
}

EndProgram Refused(const QString& problem) {
  const QString line = res::Text(res::kCommandLineRefused).arg(problem);
  return {kBadCommandLine, {}, framework::OneLine(line)};
}

EndProgram PortRefused(const QString& problem, const ParportList& list) {
  const QString known =
      list.error ? res::Text(res::kPortsUnreadable).arg(framework::SystemErrorText(list.error))
                 : QString::fromStdString(DescribePorts(list.ports));
  // One pass: the problem may quote what was typed, and nothing in it is taken for a placeholder.
  const QString line = res::Text(res::kPortArgRefused).arg(problem, known);
  return {kBadCommandLine, {}, framework::OneLine(line)};
}

// What the parser found wrong but an unknown option. Its own texts are English only before the
// toolkit starts, so the usual ones are worded from ours, with the option as the parser quotes it.
QString ParserProblem(const QCommandLineParser& parser) {
  const QString error = parser.errorText();
  const qsizetype open = error.indexOf(u'\'');
  const qsizetype close = error.lastIndexOf(u'\'');
  const QString option =
      open >= 0 && close > open ? error.sliced(open + 1, close - open - 1) : QString();
  if (!option.isEmpty() && error.startsWith(QStringLiteral("Missing value after")))
    return res::Text(res::kMissingValue).arg(option);
  if (!option.isEmpty() && error.startsWith(QStringLiteral("Unexpected value after")))
    return res::Text(res::kUnexpectedValue).arg(option);
  return WithoutFullStop(error);
}

// The option as it was typed that the parser did not know. For "-port" the parser names the
// letters p, o, r and t, each an unknown short option; the operator meant one word.
std::optional<QString> UnknownOption(const QStringList& arguments) {
  static const QStringList known = {QStringLiteral("help"),          QStringLiteral("version"),
                                    QStringLiteral("port"),          QStringLiteral("motor-view"),
                                    QStringLiteral("steps-per-rev"), QStringLiteral("remote"),
                                    QStringLiteral("call"),          QStringLiteral("verbose")};
  static const QString shortOnes = QStringLiteral("hv");
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QStringLiteral("--"))
      break;
    if (!argument.startsWith(u'-') || argument == QStringLiteral("-"))
      continue;
    const bool longForm = argument.startsWith(QStringLiteral("--"));
    const QString name = argument.mid(longForm ? 2 : 1).section(u'=', 0, 0);
    if (longForm && known.contains(name))
      continue;
    if (!longForm &&
        std::all_of(name.begin(), name.end(), [](QChar c) { return shortOnes.contains(c); }))
      continue;
    return argument.section(u'=', 0, 0);
  }
  return std::nullopt;
}

// As GNU programs give it: name and version, copyright, licence and warranty.
QString VersionText() {
  return QStringLiteral("%1 %2\n%3\n%4\n")
      .arg(QString::fromUtf8(res::kInternalName), QString::fromUtf8(res::kVersion),
           res::Text(res::kLegalNotice), res::Text(res::kVersionLicence));
}

// The toolkit's own options, which QApplication takes from the same command line: a session
// manager restarts programs with -session, and -style, -platform or -display are the user's.
// They are left to the toolkit, with their values.
QStringList WithoutToolkitOptions(const QStringList& arguments) {
  static const QStringList withValue = {
      QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
      QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
      QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
      QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
      QStringLiteral("style"),           QStringLiteral("stylesheet"),
      QStringLiteral("display"),         QStringLiteral("geometry"),
      QStringLiteral("title"),           QStringLiteral("name"),
      QStringLiteral("qmljsdebugger")};
  static const QStringList alone = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                    QStringLiteral("nograb"), QStringLiteral("dograb"),
                                    QStringLiteral("sync")};
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (i == 0 || !argument.startsWith(u'-') || argument.startsWith(QStringLiteral("--port"))) {
      kept.push_back(argument);
      continue;
    }
    QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(u'=');
    const bool inlineValue = equals >= 0;
    if (inlineValue)
      name.truncate(equals);
    if (withValue.contains(name)) {
      if (!inlineValue)
        ++i; // its value
      continue;
    }
    if (alone.contains(name) && !inlineValue)
      continue;
    kept.push_back(argument);
  }
  return kept;
}

} // namespace

CommandLine ReadCommandLine(const QStringList& arguments, const PortLocation& location,
                            const QString& command, const GpioLocation& gpio,
                            GpioSystem& gpioSystem) {
  QCommandLineParser parser;
  parser.setApplicationDescription(res::Text(res::kProgramSummary));
  // Our own, not addHelpOption(): that one brings --help-all, which lists the toolkit's options.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                res::Text(res::kHelpOptionHelp));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   res::Text(res::kVersionOptionHelp));
  const QCommandLineOption port(QStringLiteral("port"), res::Text(res::kPortOptionHelp),
                                res::Text(res::kPortOptionValue));
  const QCommandLineOption motorView(QStringLiteral("motor-view"),
                                     res::Text(res::kMotorViewOptionHelp));
  const QCommandLineOption stepsPerRev(QStringLiteral("steps-per-rev"),
                                       res::Text(res::kStepsPerRevOptionHelp),
                                       res::Text(res::kStepsPerRevOptionValue));
  const QCommandLineOption remote(QStringLiteral("remote"), res::Text(res::kRemoteOptionHelp));
  const QCommandLineOption call(QStringLiteral("call"), res::Text(res::kCallOptionHelp),
                                res::Text(res::kCallOptionValue));
  const QCommandLineOption verbose(QStringLiteral("verbose"), res::Text(res::kVerboseOptionHelp));
  parser.addOptions({help, version, port, motorView, stepsPerRev, remote, call, verbose});

  // What follows --call is the method's, even where it looks like an option (Move -5).
  QStringList ownArguments = arguments;
  std::optional<CallRemote> calling;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QStringLiteral("--"))
      break;
    if (argument == QStringLiteral("--call") || argument.startsWith(QStringLiteral("--call="))) {
      CallRemote read;
      qsizetype rest = i + 1;
      if (argument != QStringLiteral("--call"))
        read.method = argument.mid(7);
      else if (rest < arguments.size())
        read.method = arguments[rest++];
      read.arguments = arguments.mid(rest);
      ownArguments = arguments.mid(0, i);
      calling = read;
      break;
    }
  }

  // The kernel's list is read only for a --port: a plain start reads nothing more than before.
  auto ports = [&] { return ListParports(location.parportInfoDir); };
  const QStringList ours = WithoutToolkitOptions(ownArguments);
  if (!parser.parse(ours)) {
    if (const auto unknown = UnknownOption(ours); unknown && !parser.unknownOptionNames().isEmpty())
      return Refused(Quoting(res::kUnknownOption, *unknown));
    // The parser's own words quote what was typed.
    const QString problem = framework::Printable(ParserProblem(parser), 2 * kEchoed);
    if (problem.contains(QStringLiteral("'--port'"))) // a --port without its value
      return PortRefused(problem, ports());
    return Refused(problem);
  }
  if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
    return Refused(Quoting(res::kUnexpectedArgument, extra.front()));
  if (parser.isSet(help)) {
    // The parser's own first line names the program after whatever started it, or before the
    // toolkit starts, after nothing at all; its heading is English only before the toolkit starts.
    QString options = parser.helpText();
    const QString heading = u'\n' + res::Text(res::kOptionsHeading) + u'\n';
    options.replace(QStringLiteral("\nOptions:\n"), heading);
    const QString usage = res::Text(res::kUsageLine).arg(command);
    return EndProgram{0, usage + options.mid(options.indexOf(u'\n')), {}};
  }
  if (parser.isSet(version))
    return EndProgram{0, VersionText(), {}};

  if (calling)
    return *calling;

  RunPanel run;
  run.openMotorView = parser.isSet(motorView);
  run.remote = parser.isSet(remote);
  run.verbose = parser.isSet(verbose);
  if (parser.isSet(stepsPerRev)) {
    const QStringList values = parser.values(stepsPerRev);
    if (values.size() > 1)
      return Refused(res::Text(res::kStepsPerRevArgTwice));
    const auto read = StepsPerRev(values.front());
    if (!read)
      return Refused(Quoting(res::kStepsPerRevArgBad, values.front()));
    run.stepsPerRev = *read;
  }
  if (!parser.isSet(port))
    return run;

  const QStringList values = parser.values(port);
  if (values.size() == 1 && IsGpioArgument(values.front().toStdString())) {
    const QString& value = values.front();
    auto refused = [](QString line) { return EndProgram{kBadCommandLine, {}, std::move(line)}; };
    const auto parsed = ParseGpioArgument(value.toStdString().substr(kGpioPrefix.size()));
    if (const auto* problem = std::get_if<GpioArgProblem>(&parsed))
      return refused(GpioArgumentRefusal(
          *problem, value, ListGpioChips(gpio.deviceDir, gpio.procDevices, gpioSystem)));
    GpioLocation wanted = gpio;
    wanted.choice = std::get<GpioChoice>(parsed);
    // What cannot be had for other reasons (permission, a line in use) is the panel's to say.
    const auto resolved = ResolveGpio(wanted, gpioSystem);
    if (const auto* refusal = std::get_if<GpioRefusal>(&resolved))
      if (auto line = GpioArgumentRefusal(*refusal, value))
        return refused(*line);
    run.gpio = wanted.choice;
    return run;
  }
  const ParportList known = ports();
  if (values.size() > 1)
    return PortRefused(res::Text(res::kPortArgTwice), known);
  const PortArgument read = ReadPortArgument(values.front(), known, location.deviceDir);
  if (!read.choice)
    return PortRefused(Quoting(read.problem, values.front()), known);
  run.port = *read.choice;
  return run;
}

} // namespace ravelin
