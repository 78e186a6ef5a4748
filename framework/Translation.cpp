#include "framework/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

namespace framework {
namespace {

std::vector<std::unique_ptr<QTranslator>>& Catalogues() {
  static std::vector<std::unique_ptr<QTranslator>> catalogues;
  return catalogues;
}

bool Load(const QLocale& locale, const QString& name, const QString& folder) {
  auto catalogue = std::make_unique<QTranslator>();
  // Tries de_DE, then de, for each language the locale lists.
  if (!catalogue->load(locale, name, QStringLiteral("_"), folder))
    return false;
  Catalogues().push_back(std::move(catalogue));
  return true;
}

} // namespace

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

void LoadTranslations(const QString& name, const QStringList& folders, const QLocale& locale) {
  Catalogues().clear();
  if (locale.language() == QLocale::C)
    return;
  for (const QString& folder : folders)
    if (Load(locale, name, folder))
      break;
  Load(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString Translate(const char* context, std::string_view source) {
  const std::string text(source); // the catalogue looks texts up as C strings
  for (const auto& catalogue : Catalogues()) {
    const QString translated = catalogue->translate(context, text.c_str());
    if (!translated.isEmpty())
      return translated;
  }
  return QString::fromUtf8(source);
}

void InstallTranslations() {
  for (const auto& catalogue : Catalogues())
    QCoreApplication::installTranslator(catalogue.get());
}

} // namespace framework
