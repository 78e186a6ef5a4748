// The texts a user reads, in the user's language: Qt's own catalogues (.qm files that lrelease
// makes from the .ts files lupdate keeps), chosen by the locale of the messages. Without a
// catalogue for that language, as with LANG=C or English, every text is its source, unchanged.
#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

namespace framework {

// Loads the program's catalogue (name_de.qm for German, say) from the first folder that has one,
// and the toolkit's own (qtbase_de.qm) for its buttons and menus. Before the toolkit starts:
// the command line is answered in the same language.
void LoadTranslations(const QString& name, const QStringList& folders);
// The text of source in the user's language; works before the toolkit starts.
QString Translate(const char* context, std::string_view source);
// Hands the loaded catalogues to the application once it exists, for what the toolkit says.
void InstallTranslations();

} // namespace framework
