#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>

#include <optional>
#include <unordered_map>

class QGlyphRun;
class QSizeF;

namespace framework {

// One font's glyphs for plain single-line texts (Latin and common characters, left to right,
// each with a glyph of the font's own), placed where the full text layout places them but
// without shaping each new text: a readout showing a new number 30 times a second costs a
// lookup a character. Each character's glyph and each pair's kerned advance is learnt once
// from the full layout, so a text looks the same either way. It refuses any other text.
class SimpleTextLayout {
public:
  explicit SimpleTextLayout(const QFont& font);
  // The text's glyphs at their places (the top left corner at 0, 0) and the size the full
  // layout gives it; nothing for a text that needs the full layout.
  bool Lay(QStringView text, QGlyphRun& run, QSizeF& size);

private:
  enum class Script { Common, Latin }; // a text's script, as the full layout itemises it
  struct Glyph {
    quint32 index = 0;
    qreal advance = 0;
  };
  std::optional<Glyph> Single(char16_t c, Script script);
  std::optional<qreal> Kerned(char16_t first, char16_t second, Script script);
  // The glyphs of text, shaped in the script's context; nothing unless one glyph a character
  // of this font, each at its advance (no offsets) on the baseline.
  std::optional<QList<Glyph>> Shaped(const QString& text, Script script) const;

  QFont font_;
  QRawFont raw_; // the font's own glyphs, as the full layout draws them
  qreal baseline_ = 0;
  qreal height_ = 0;
  // Learnt from the full layout as texts come, by script; an unusable one as nothing.
  std::unordered_map<char16_t, std::optional<Glyph>> singles_[2];
  std::unordered_map<quint32, std::optional<qreal>> pairs_[2];
};

} // namespace framework
