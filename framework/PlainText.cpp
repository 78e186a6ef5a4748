#include "framework/PlainText.h"

#include <QStringList>

namespace framework {
namespace {

QString Escaped(QString text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c.category() != QChar::Other_Control)
      out += c;
    else if (c.unicode() < 0x100)
      out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
    else
      out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
  }
  return out;
}

} // namespace

QString Printable(const QString& outside, qsizetype maxLength) {
  QString text = outside;
  const bool cut = text.size() > maxLength;
  if (cut)
    text.truncate(maxLength);
  // A surrogate pair cut in two would be half a character.
  if (cut && !text.isEmpty() && text.back().isHighSurrogate())
    text.chop(1);
  text = Escaped(text);
  if (cut)
    text += QChar(0x2026);
  return text;
}

std::string Printable(std::string_view outsideUtf8, qsizetype maxLength) {
  return Printable(QString::fromUtf8(outsideUtf8), maxLength).toStdString();
}

QString OneLine(const QString& text) {
  QStringList parts;
  for (const QString& line : text.split(u'\n')) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty())
      parts.push_back(trimmed);
  }
  return Escaped(parts.join(u' '));
}

} // namespace framework
