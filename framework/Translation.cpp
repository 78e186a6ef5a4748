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

bool Load(const QString& name, const QString& folder) {
  auto catalogue = std::make_unique<QTranslator>();
  // Tries de_DE, then de, for each language the locale lists.
  if (!catalogue->load(QLocale(), name, QStringLiteral("_"), folder))
    return false;
  Catalogues().push_back(std::move(catalogue));
  return true;
}

} // namespace

void LoadTranslations(const QString& name, const QStringList& folders) {
  Catalogues().clear();
  for (const QString& folder : folders)
    if (Load(name, folder))
      break;
  Load(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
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
