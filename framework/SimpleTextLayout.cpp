#include "framework/SimpleTextLayout.h"

#include <QGlyphRun>
#include <QSizeF>
#include <QStaticText>
#include <QTextLayout>

#include <limits>

namespace framework {

namespace {

// Longer texts are not a readout's, and the full layout's cost is then worth its generality.
constexpr qsizetype kLongest = 200;
// Pairs learnt, by script: bounded, however many characters come by.
constexpr std::size_t kPairsKept = 4096;

// A character the full layout would shape as it shapes it alone: of the common or Latin script,
// no mark, control or format character, no line or paragraph break, nothing that turns the
// direction; the text's script is Latin once one of them is.
bool Plain(QChar c, bool& latin) {
  switch (c.script()) {
  case QChar::Script_Common:
    break;
  case QChar::Script_Latin:
    latin = true;
    break;
  default:
    return false;
  }
  switch (c.category()) {
  case QChar::Mark_NonSpacing:
  case QChar::Mark_SpacingCombining:
  case QChar::Mark_Enclosing:
  case QChar::Separator_Line:
  case QChar::Separator_Paragraph:
  case QChar::Other_Control:
  case QChar::Other_Format:
  case QChar::Other_Surrogate:
  case QChar::Other_PrivateUse:
  case QChar::Other_NotAssigned:
    return false;
  default:
    break;
  }
  if (c == QChar::ObjectReplacementCharacter)
    return false;
  switch (c.direction()) {
  case QChar::DirL:
  case QChar::DirEN:
  case QChar::DirES:
  case QChar::DirET:
  case QChar::DirCS:
  case QChar::DirON:
  case QChar::DirWS:
    return true;
  default:
    return false;
  }
}

// The same face at the same size and hinting: the full layout may hold the font for the Latin
// script apart from the font for common characters, and both draw the same glyphs.
bool SameFont(const QRawFont& a, const QRawFont& b) {
  return a == b || (a.familyName() == b.familyName() && a.styleName() == b.styleName() &&
                    a.pixelSize() == b.pixelSize() && a.weight() == b.weight() &&
                    a.style() == b.style() && a.hintingPreference() == b.hintingPreference());
}

// A text laid out on one line as QStaticText lays out a text of no width.
struct LaidOutLine {
  LaidOutLine(const QString& text, const QFont& font) : layout(text, font) {
    layout.beginLayout();
    line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(std::numeric_limits<qreal>::max());
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
  }
  QTextLayout layout;
  QTextLine line;
};

} // namespace

SimpleTextLayout::SimpleTextLayout(const QFont& font) : font_(font) {
  LaidOutLine zero(QStringLiteral("0"), font);
  const QList<QGlyphRun> runs = zero.layout.glyphRuns();
  if (runs.size() != 1 || runs.front().positions().size() != 1)
    return; // raw_ stays invalid: every text goes to the full layout
  raw_ = runs.front().rawFont();
  baseline_ = runs.front().positions().front().y();
  QStaticText reference(QStringLiteral("0"));
  reference.setTextFormat(Qt::PlainText);
  reference.prepare(QTransform(), font);
  height_ = reference.size().height(); // one line's, whatever its characters
}

std::optional<QList<SimpleTextLayout::Glyph>> SimpleTextLayout::Shaped(const QString& text,
                                                                       Script script) const {
  // A Latin letter before it, so that common characters are shaped as in a Latin text.
  const QString context = script == Script::Latin ? u'x' + text : text;
  const LaidOutLine laidOut(context, font_);
  const QList<QGlyphRun> runs = laidOut.layout.glyphRuns();
  if (runs.size() != 1 || !SameFont(runs.front().rawFont(), raw_))
    return std::nullopt;
  const QList<quint32> indexes = runs.front().glyphIndexes();
  const QList<QPointF> positions = runs.front().positions();
  if (indexes.size() != context.size() || positions.size() != context.size())
    return std::nullopt; // a ligature, or a glyph made of several
  QList<Glyph> glyphs;
  const auto from = static_cast<int>(context.size() - text.size());
  for (int i = from; i < context.size(); ++i) {
    const qreal x = laidOut.line.cursorToX(i);
    if (positions[i] != QPointF(x, baseline_))
      return std::nullopt; // an offset, which a pair's advance cannot carry
    glyphs.push_back({indexes[i], laidOut.line.cursorToX(i + 1) - x});
  }
  return glyphs;
}

std::optional<SimpleTextLayout::Glyph> SimpleTextLayout::Single(char16_t c, Script script) {
  auto& singles = singles_[static_cast<int>(script)];
  if (auto it = singles.find(c); it != singles.end())
    return it->second;
  std::optional<Glyph> glyph;
  if (raw_.supportsCharacter(QChar(c))) {
    if (auto shaped = Shaped(QString(QChar(c)), script))
      glyph = shaped->front();
  }
  return singles.emplace(c, glyph).first->second;
}

std::optional<qreal> SimpleTextLayout::Kerned(char16_t first, char16_t second, Script script) {
  auto& pairs = pairs_[static_cast<int>(script)];
  const quint32 key = (quint32{first} << 16) | second;
  if (auto it = pairs.find(key); it != pairs.end())
    return it->second;
  if (pairs.size() >= kPairsKept)
    pairs.clear();
  std::optional<qreal> advance;
  const QChar both[] = {QChar(first), QChar(second)};
  const auto shaped = Shaped(QString(both, 2), script);
  const auto a = Single(first, script);
  const auto b = Single(second, script);
  // Each glyph as alone: no substitution by its neighbour.
  if (shaped && a && b && (*shaped)[0].index == a->index && (*shaped)[1].index == b->index)
    advance = (*shaped)[0].advance;
  return pairs.emplace(key, advance).first->second;
}

bool SimpleTextLayout::Lay(QStringView text, QGlyphRun& run, QSizeF& size) {
  if (!raw_.isValid() || text.isEmpty() || text.size() > kLongest)
    return false;
  // The full layout leaves trailing spaces out of a line's width.
  if (text.front().isSpace() || text.back().isSpace())
    return false;
  bool latin = false;
  for (const QChar c : text) {
    if (!Plain(c, latin))
      return false;
  }
  const Script script = latin ? Script::Latin : Script::Common;
  QList<quint32> indexes(text.size());
  QList<QPointF> positions(text.size());
  qreal x = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const auto glyph = Single(text[i].unicode(), script);
    if (!glyph)
      return false;
    indexes[i] = glyph->index;
    positions[i] = QPointF(x, baseline_);
    if (i + 1 < text.size()) {
      const auto kerned = Kerned(text[i].unicode(), text[i + 1].unicode(), script);
      if (!kerned)
        return false;
      x += *kerned;
    } else {
      x += glyph->advance;
    }
  }
  run.setRawFont(raw_);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  run.setUnderline(font_.underline());
  run.setOverline(font_.overline());
  run.setStrikeOut(font_.strikeOut());
  size = QSizeF(x, height_);
  return true;
}

} // namespace framework
