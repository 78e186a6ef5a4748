#include "framework/PlainText.h"

#include <QStringList>

namespace framework {
namespace {

// Controls move a terminal's cursor; format characters (U+202E) and the line and paragraph
// separators (U+2028) reorder or break the text around them, on screen as on a terminal.
bool Hidden(char32_t c) {
  switch (QChar::category(c)) {
  case QChar::Other_Control:
  case QChar::Other_Format:
  case QChar::Separator_Line:
  case QChar::Separator_Paragraph:
  case QChar::Other_Surrogate: // a lone half of a pair
    return true;
  default:
    return false;
  }
}

QString Escaped(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (pair)
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
    if (!Hidden(c))
      out += pair ? text.mid(i, 2) : QString(text[i]);
    else if (c < 0x100)
      out += QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QChar(u'0'));
    else if (c < 0x10000)
      out += QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0'));
    else
      out += QStringLiteral("\\U%1").arg(static_cast<uint>(c), 8, 16, QChar(u'0'));
    if (pair)
      ++i;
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
