// The texts a user reads, in the user's language: Qt's own catalogues (.qm files that lrelease
// makes from the .ts files lupdate keeps), chosen by the locale of the messages. Without a
// catalogue for that language, as with LANG=C or English, every text is its source, unchanged.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <span>
#include <string_view>

namespace framework {

// A catalogue as the build made it: its file name ("ravelin_de.qm") and its SHA-256, in hex.
struct CatalogueSum {
  std::string_view file;
  std::string_view sha256;
};

// The C library's locale from the environment, as the toolkit sets it when it starts: first of
// all, so that the system's own texts (strerror) are in one language from the start.
void UseUserLocale();

// The locale the user reads messages in, as gettext finds it: C when the first of LC_ALL,
// LC_MESSAGES and LANG that is set says C or POSIX (the language list LANGUAGE then counts for
// nothing), else the system's.
QLocale MessagesLocale();
// Loads the program's catalogue for locale (name_de.qm for German, say) from the first folder
// that has one, and the toolkit's own (qtbase_de.qm) for its buttons and menus. The locale's
// languages are taken in turn; English, the texts' own, needs no catalogue. A catalogue that is
// not one of known, byte for byte, is not used, and one line on standard error says so. Before
// the toolkit starts: the command line is answered in the same language.
void LoadTranslations(const QString& name, const QStringList& folders, const QLocale& locale,
                      std::span<const CatalogueSum> known);
// The text of source in the user's language; works before the toolkit starts.
QString Translate(const char* context, std::string_view source);
// The system's reason for errno error (strerror), in the language of the texts.
QString SystemErrorText(int error);
// Hands the loaded catalogues to the application once it exists, for what the toolkit says.
void InstallTranslations();

} // namespace framework
