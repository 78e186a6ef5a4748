#include "panel/MotorDrawing.h"

#include "panel/MotorColours.h"
#include "panel/MotorViewTexts.h"

#include "res/Resources.h"
#include "res/Texts.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace ravelin {

// Every text in the user's language.
using res::Text;

MotorDrawing::MotorDrawing(const MotorModel& model, const CoilOutputs& outputs, QWidget* parent)
    : QWidget(parent), model_(model), outputs_(outputs) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(Text(res::kMotorDrawingName));
  // Its picture of the still parts covers it whole: nothing beneath is painted with it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize MotorDrawing::minimumSizeHint() const {
  // The labels round a stator that still reads.
  const QSize label = LabelSize();
  const int side = 2 * (label.height() + label.width() / 2) + 6 * fontMetrics().height();
  return {side, side};
}

void MotorDrawing::Changed() {
  // Only the parts that moved: the ring, the labels, the poles that stay as they were and the
  // rest of the rotor's face are neither painted nor sent to the screen again. Small parts
  // also keep the painting on this thread: Qt hands a blit of a hundred rows or more to its
  // pool of threads and waits for them, at a cost that a small window's paint never repays.
  const Geometry& g = Measure();
  const Shown now = FromModel();
  QRegion changed;
  for (int k = 0; k < kCoilLines; ++k)
    if (!shown_ || ((shown_->lit ^ now.lit) >> k & 1))
      changed += PoleRect(g, k);
  if (!shown_ || shown_->known != now.known) {
    changed += RotorRect(g);
  } else {
    if (now.known && shown_->angle != now.angle)
      changed += QRegion(PointerRect(g, shown_->angle)) + PointerRect(g, now.angle);
    if (shown_->field != now.field) {
      if (shown_->field)
        changed += MarkRect(g, *shown_->field);
      if (now.field)
        changed += MarkRect(g, *now.field);
    }
  }
  shown_ = now;
  if (!changed.isEmpty())
    update(changed);
}

MotorDrawing::Shown MotorDrawing::FromModel() const {
  return {model_.Seen() ? model_.Pattern() : CoilPattern(0), model_.Known(),
          model_.Known() ? model_.AngleDegrees() : 0.0, model_.Field()};
}

QRect MotorDrawing::Turned(const QRectF& part, qreal degrees) const {
  return QTransform()
      .translate(width() / 2.0, height() / 2.0)
      .rotate(degrees)
      .mapRect(part)
      .toAlignedRect();
}

QRect MotorDrawing::PoleRect(const Geometry& g, int k) const {
  // Coil line k at k x 90 degrees clockwise from the top: forward runs clockwise.
  const qreal edge = g.line / 2 + 1; // the pen's half and the smoothing beyond it
  const QRectF pole(-g.outer * 0.2 - edge, -g.outer * 0.84 - edge, g.outer * 0.4 + 2 * edge,
                    g.outer * 0.84 - g.bore + 2 * edge);
  return Turned(pole, 90.0 * k);
}

QRect MotorDrawing::RotorRect(const Geometry& g) const {
  const qreal r = g.rotor + g.line / 2 + 1;
  return QRectF(width() / 2.0 - r, height() / 2.0 - r, 2 * r, 2 * r).toAlignedRect();
}

QRectF MotorDrawing::Pointer(const Geometry& g) {
  const qreal half = g.line * 2;
  return {-half, -g.rotor * 0.7 - half, 2 * half, g.rotor * 0.7 + 2 * half};
}

QPolygonF MotorDrawing::Mark(const Geometry& g) {
  const qreal w = g.rotor * 0.14;
  return QPolygonF() << QPointF(0, -g.rotor * 0.78) << QPointF(-w, -g.rotor + g.line)
                     << QPointF(w, -g.rotor + g.line);
}

QRect MotorDrawing::PointerRect(const Geometry& g, double angle) const {
  const qreal dot = g.line * 3;
  // A pixel beyond for the smoothing.
  return (Turned(Pointer(g), angle) | Turned(QRectF(-dot, -dot, 2 * dot, 2 * dot), 0))
      .adjusted(-1, -1, 1, 1);
}

QRect MotorDrawing::MarkRect(const Geometry& g, int octant) const {
  const qreal edge = g.line / 2 + 1; // the pen's half and the smoothing beyond it
  return Turned(Mark(g).boundingRect().adjusted(-edge, -edge, edge, edge), 45.0 * octant);
}

void MotorDrawing::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
    still_ = {};
    measured_.reset();
    shown_.reset();
  }
  QWidget::changeEvent(event);
}

void MotorDrawing::resizeEvent(QResizeEvent* event) {
  measured_.reset();
  shown_.reset();
  QWidget::resizeEvent(event);
}

QSize MotorDrawing::LabelSize() const {
  QSize widest;
  for (int k = 0; k < kCoilLines; ++k)
    widest = widest.expandedTo(fontMetrics().size(0, Lines(res::kMotorCoilLabel, k, outputs_)) +
                               QSize(4, 2));
  return widest;
}

// Measured once for each size and font: the labels' sizes take laying out four texts.
const MotorDrawing::Geometry& MotorDrawing::Measure() const {
  if (measured_)
    return *measured_;
  const QSize label = LabelSize();
  // The labels stand outside the stator, above, below and on either side.
  const qreal room = std::min(width() - 2.0 * label.width(), height() - 2.0 * label.height());
  const qreal outer = std::max(10.0, room / 2 - 4);
  const qreal bore = outer * 0.62;
  return measured_.emplace(
      Geometry{2 * outer, outer, bore, bore * 0.82, std::max(1.0, outer / 50), label});
}

void MotorDrawing::PaintStill(QPainter& p, const Geometry& g) {
  const QPalette& pal = palette();
  p.setPen(QPen(pal.color(QPalette::WindowText), g.line));
  p.setBrush(pal.color(QPalette::Button));
  QPainterPath ring;
  ring.addEllipse(QPointF(0, 0), g.outer, g.outer);
  ring.addEllipse(QPointF(0, 0), g.outer * 0.82, g.outer * 0.82);
  p.drawPath(ring);
  for (int k = 0; k < kCoilLines; ++k) {
    const qreal a = qDegreesToRadians(90.0 * k);
    // Beside the stator: the label's near edge at the ring.
    const QPointF centre(std::sin(a) * (g.outer + 2 + g.label.width() / 2.0),
                         -std::cos(a) * (g.outer + 2 + g.label.height() / 2.0));
    const QRectF box(centre.x() - g.label.width() / 2.0, centre.y() - g.label.height() / 2.0,
                     g.label.width(), g.label.height());
    p.setPen(pal.color(QPalette::WindowText));
    p.drawText(box, Qt::AlignCenter, Lines(res::kMotorCoilLabel, k, outputs_));
  }
}

void MotorDrawing::PaintPoles(QPainter& p, const Geometry& g, bool lit) {
  const QPalette& pal = palette();
  for (int k = 0; k < kCoilLines; ++k) {
    p.save();
    p.rotate(90.0 * k);
    const QRectF pole(-g.outer * 0.2, -g.outer * 0.84, g.outer * 0.4, g.outer * 0.84 - g.bore);
    p.setBrush(lit ? Colours(pal).lit : pal.color(QPalette::Mid));
    p.setPen(QPen(pal.color(QPalette::WindowText), g.line));
    p.drawRoundedRect(pole, g.line * 2, g.line * 2);
    p.restore();
  }
  // The rotor's face, on which its moving parts are painted.
  p.setPen(QPen(pal.color(QPalette::WindowText), g.line));
  p.setBrush(pal.color(QPalette::Base));
  p.drawEllipse(QPointF(0, 0), g.rotor, g.rotor);
}

void MotorDrawing::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QPalette& pal = palette();
  const MotorColours& colours = Colours(pal);
  const Geometry& g = Measure();
  const QPointF middle(width() / 2.0, height() / 2.0);

  // Two pictures of the parts that keep their places: with every pole off and with every
  // pole lit. A lit pole is copied from the second: smoothed outlines cost far more to draw.
  const qreal dpr = devicePixelRatioF();
  if (still_.size() != size() * dpr) {
    for (const bool lit : {false, true}) {
      QPixmap& picture = lit ? lit_ : still_;
      picture = QPixmap(size() * dpr);
      picture.setDevicePixelRatio(dpr);
      picture.fill(pal.color(backgroundRole()));
      QPainter s(&picture);
      s.setRenderHint(QPainter::Antialiasing);
      s.translate(middle);
      PaintStill(s, g);
      PaintPoles(s, g, lit);
    }
    for (QPixmap& face : faces_)
      face = {};
  }
  // Each part of the region from its own part of the picture: one blit of the whole, cut to
  // the region, is a blit of all the region's rows at once.
  const auto copy = [&](const QRect& to, const QPixmap& from, QPointF origin) {
    p.drawPixmap(to, from, QRectF((QPointF(to.topLeft()) - origin) * dpr, QSizeF(to.size()) * dpr));
  };
  for (const QRect& part : event->region())
    copy(part, still_, QPointF());
  // What Changed() last found, not the model now: a byte taken since then would be painted
  // only within the parts that Changed() found moved, and its rest never.
  if (!shown_)
    shown_ = FromModel();
  const Shown& shown = *shown_;
  for (int k = 0; k < kCoilLines; ++k)
    if ((shown.lit >> k) & 1) {
      const QRect pole = PoleRect(g, k);
      p.drawPixmap(pole, lit_, QRectF(QPointF(pole.topLeft()) * dpr, QSizeF(pole.size()) * dpr));
    }

  // The rotor's face with the field's direction as a mark at its rim, one picture for each of
  // the eight directions and for none, made when first shown: the mark's smoothed outline
  // cost more than all the rest of a look's painting.
  const std::optional<int> field = shown.field;
  QPixmap& face = faces_[field ? std::size_t(*field % 8 + 1) : 0];
  const QRect onScreen =
      QRectF(QPointF(RotorRect(g).topLeft()) * dpr, QSizeF(RotorRect(g).size()) * dpr)
          .toAlignedRect();
  if (face.isNull()) {
    face = still_.copy(onScreen);
    face.setDevicePixelRatio(dpr);
    if (field) {
      QPainter f(&face);
      f.setRenderHint(QPainter::Antialiasing);
      f.translate(middle - QPointF(onScreen.topLeft()) / dpr);
      f.rotate(45.0 * *field);
      f.setPen(QPen(pal.color(QPalette::Text), g.line));
      f.setBrush(colours.lit);
      f.drawPolygon(Mark(g));
    }
  }
  const QRect faceAt = RotorRect(g);
  for (const QRect& part : event->region())
    if (const QRect shown = part & faceAt; !shown.isEmpty())
      copy(shown, face, QPointF(onScreen.topLeft()) / dpr);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(middle);

  // On the rotor, the shaft's angle as its pointer.
  if (shown.known) {
    p.save();
    p.rotate(shown.angle);
    // A line of four pens' width with round ends, filled as its outline: a pen that wide is
    // stroked afresh at every paint, for several times the cost.
    const qreal half = g.line * 2;
    p.setPen(Qt::NoPen);
    p.setBrush(colours.pointer);
    p.drawRoundedRect(Pointer(g), half, half);
    p.restore();
  } else {
    // Above the shaft, clear of it.
    p.setPen(pal.color(QPalette::Text));
    p.drawText(QRectF(-g.rotor, -g.rotor * 0.75, 2 * g.rotor, g.rotor * 0.6), Qt::AlignCenter,
               QStringLiteral("?"));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(pal.color(QPalette::Text));
  p.drawEllipse(QPointF(0, 0), g.line * 3, g.line * 3);
}

} // namespace ravelin
