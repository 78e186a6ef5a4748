#include "framework/Translation.h"

#include "framework/AppNames.h"
#include "framework/FrameworkTexts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <memory>
#include <string>
#include <vector>

namespace framework {
namespace {

struct Catalogue {
  QByteArray data; // what the translator reads: it keeps no copy of its own
  std::unique_ptr<QTranslator> translator = std::make_unique<QTranslator>();
};

std::vector<Catalogue>& Catalogues() {
  static std::vector<Catalogue> catalogues;
  return catalogues;
}

// Whether the texts are shown as written, in English: the system's reasons then are too.
bool g_sourceLanguage = true;

// Far beyond any catalogue of this program's texts.
constexpr qint64 kLargestCatalogue = 16 << 20;

enum class Found { None, Loaded, Refused };

// The program's own catalogue, used only when it is byte for byte the one the build made: the
// toolkit trusts a catalogue's offsets, and a damaged one crashes it at the first lookup. The
// bytes that are checked are the bytes it reads.
Found LoadChecked(const QString& path, std::span<const CatalogueSum> known) {
  QFile file(path);
  if (!file.exists())
    return Found::None;
  const QByteArray fileName = QFileInfo(path).fileName().toUtf8();
  const auto sum = std::ranges::find_if(known, [&](const CatalogueSum& s) {
    return fileName == QByteArray(s.file.data(), static_cast<qsizetype>(s.file.size()));
  });
  if (!file.open(QIODevice::ReadOnly))
    return Found::None; // not readable: as if it were not there, as the toolkit takes it
  Catalogue catalogue;
  // As much as its size says and one byte more: a file that is not what it says is refused
  // for its hash, and nothing is read without bound (a device in its place).
  if (file.size() <= kLargestCatalogue)
    catalogue.data = file.read(file.size() + 1);
  const QByteArray hash =
      QCryptographicHash::hash(catalogue.data, QCryptographicHash::Sha256).toHex();
  if (sum == known.end() || file.size() > kLargestCatalogue ||
      catalogue.data.size() > kLargestCatalogue ||
      hash != QByteArray(sum->sha256.data(), sum->sha256.size()) ||
      !catalogue.translator->load(reinterpret_cast<const uchar*>(catalogue.data.constData()),
                                  static_cast<int>(catalogue.data.size())))
    return Found::Refused;
  Catalogues().push_back(std::move(catalogue));
  return Found::Loaded;
}

// "de-DE" as the catalogues are named: de_DE, then de.
QStringList Candidates(QString language) {
  language.replace(u'-', u'_');
  QStringList candidates;
  for (; !language.isEmpty(); language.truncate(std::max<qsizetype>(language.lastIndexOf(u'_'), 0)))
    candidates.push_back(language);
  return candidates;
}

} // namespace

void UseUserLocale() { std::setlocale(LC_ALL, ""); }

QLocale MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QByteArray value = qgetenv(name);
    if (value.isEmpty())
      continue;
    if (value == "C" || value == "POSIX" || value.startsWith("C."))
      return QLocale::c();
    break;
  }
  return QLocale::system();
}

void LoadTranslations(const QString& name, const QStringList& folders, const QLocale& locale,
                      std::span<const CatalogueSum> known) {
  Catalogues().clear();
  g_sourceLanguage = true;
  if (locale.language() == QLocale::C)
    return;
  QStringList refused;
  // The user's languages in order (LANGUAGE=fr:de:en): the first that has a catalogue wins, and
  // English, the texts' own, has it without one.
  for (const QString& language : locale.uiLanguages()) {
    if (QLocale(language).language() == QLocale::English)
      break;
    QString chosen;
    for (const QString& candidate : Candidates(language)) {
      for (const QString& folder : folders) {
        const QString path = folder + u'/' + name + u'_' + candidate + QStringLiteral(".qm");
        const Found found = LoadChecked(path, known);
        if (found == Found::Refused && !refused.contains(path))
          refused.push_back(path);
        if (found == Found::Loaded) {
          chosen = candidate;
          break;
        }
      }
      if (!chosen.isEmpty())
        break;
    }
    if (chosen.isEmpty())
      continue;
    g_sourceLanguage = false;
    Catalogue toolkit;
    if (toolkit.translator->load(QLocale(chosen), QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      Catalogues().push_back(std::move(toolkit));
    break;
  }
  // Said once the language is settled, in it.
  for (const QString& path : refused)
    std::fprintf(stderr, "%s: %s\n", qPrintable(AfxGetAppName()),
                 qPrintable(texts::Tr(texts::kCatalogueRefused).arg(path)));
}

QString Translate(const char* context, std::string_view source) {
  const std::string text(source); // the catalogue looks texts up as C strings
  for (const auto& catalogue : Catalogues()) {
    const QString translated = catalogue.translator->translate(context, text.c_str());
    if (!translated.isEmpty())
      return translated;
  }
  return QString::fromUtf8(source);
}

QString SystemErrorText(int error) {
  if (!g_sourceLanguage)
    return QString::fromLocal8Bit(std::strerror(error));
  // The C library would go on down LANGUAGE's list past English and answer in German.
  static const locale_t english = newlocale(LC_ALL_MASK, "C", locale_t{});
  return QString::fromLocal8Bit(english ? strerror_l(error, english) : std::strerror(error));
}

void InstallTranslations() {
  for (const auto& catalogue : Catalogues())
    QCoreApplication::installTranslator(catalogue.translator.get());
}

} // namespace framework
