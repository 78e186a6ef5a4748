#include "panel/MotorDrawing.h"

#include "panel/MotorColours.h"
#include "panel/MotorViewTexts.h"

#include "res/Resources.h"
#include "res/Texts.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ravelin {

// Every text in the user's language.
using res::Text;

MotorDrawing::MotorDrawing(const MotorModel& model, const CoilOutputs& outputs, QWidget* parent)
    : QWidget(parent), model_(model), outputs_(outputs) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(Text(res::kMotorDrawingName));
}

QSize MotorDrawing::minimumSizeHint() const {
  // The labels round a stator that still reads.
  const QSize label = LabelSize();
  const int side = 2 * (label.height() + label.width() / 2) + 6 * fontMetrics().height();
  return {side, side};
}

void MotorDrawing::Changed() {
  const Geometry g = Measure();
  const int half = static_cast<int>(std::ceil(g.outer + g.line * 2));
  update(QRect(width() / 2 - half, height() / 2 - half, 2 * half, 2 * half));
}

void MotorDrawing::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
    still_ = {};
  QWidget::changeEvent(event);
}

QSize MotorDrawing::LabelSize() const {
  QSize widest;
  for (int k = 0; k < kCoilLines; ++k)
    widest = widest.expandedTo(
        fontMetrics().size(0, Lines(res::kMotorCoilLabel, k, outputs_)) + QSize(4, 2));
  return widest;
}

MotorDrawing::Geometry MotorDrawing::Measure() const {
  const QSize label = LabelSize();
  // The labels stand outside the stator, above, below and on either side.
  const qreal room = std::min(width() - 2.0 * label.width(), height() - 2.0 * label.height());
  const qreal outer = std::max(10.0, room / 2 - 4);
  const qreal bore = outer * 0.62;
  return {2 * outer, outer, bore, bore * 0.82, std::max(1.0, outer / 50), label};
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

void MotorDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const MotorColours& colours = Colours(pal);
  const Geometry g = Measure();
  const QPointF middle(width() / 2.0, height() / 2.0);

  const qreal dpr = devicePixelRatioF();
  if (still_.size() != size() * dpr) {
    still_ = QPixmap(size() * dpr);
    still_.setDevicePixelRatio(dpr);
    still_.fill(Qt::transparent);
    QPainter s(&still_);
    s.setRenderHint(QPainter::Antialiasing);
    s.translate(middle);
    PaintStill(s, g);
  }
  p.drawPixmap(0, 0, still_);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(middle);

  // Coil line k at k x 90 degrees clockwise from the top: forward runs clockwise.
  const CoilPattern pattern = model_.Pattern();
  for (int k = 0; k < kCoilLines; ++k) {
    const bool lit = model_.Seen() && ((pattern >> k) & 1);
    p.save();
    p.rotate(90.0 * k);
    const QRectF pole(-g.outer * 0.2, -g.outer * 0.84, g.outer * 0.4, g.outer * 0.84 - g.bore);
    p.setBrush(lit ? colours.lit : pal.color(QPalette::Mid));
    p.setPen(QPen(pal.color(QPalette::WindowText), g.line));
    p.drawRoundedRect(pole, g.line * 2, g.line * 2);
    p.restore();
  }

  // The rotor; the field's direction as a mark at its rim, the shaft's angle as its pointer.
  p.setPen(QPen(pal.color(QPalette::WindowText), g.line));
  p.setBrush(pal.color(QPalette::Base));
  p.drawEllipse(QPointF(0, 0), g.rotor, g.rotor);
  if (const std::optional<int> field = model_.Field()) {
    p.save();
    p.rotate(45.0 * *field);
    QPolygonF mark;
    const qreal w = g.rotor * 0.14;
    mark << QPointF(0, -g.rotor * 0.78) << QPointF(-w, -g.rotor + g.line)
         << QPointF(w, -g.rotor + g.line);
    p.setPen(QPen(pal.color(QPalette::Text), g.line));
    p.setBrush(colours.lit);
    p.drawPolygon(mark);
    p.restore();
  }
  if (model_.Known()) {
    p.save();
    p.rotate(model_.AngleDegrees());
    p.setPen(QPen(colours.pointer, g.line * 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(0, -g.rotor * 0.7));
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
