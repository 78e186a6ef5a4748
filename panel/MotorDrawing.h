// The motor view's picture of the motor: the stator with its coils and the rotor.
#pragma once

#include "drive/CoilOutputs.h"
#include "drive/MotorModel.h"

#include <QPixmap>
#include <QPolygonF>
#include <QWidget>

#include <array>
#include <optional>

class QPainter;

namespace ravelin {

// The stator with its four coils, lit while energised, and the rotor with a pointer at the
// shaft's angle and a mark at the field's. Scales with its size; texts in the desktop's font,
// colours from the palette, so light and dark desktops both read. The parts that change only
// with the size, font or palette are kept as a picture.
class MotorDrawing final : public QWidget {
public:
  MotorDrawing(const MotorModel& model, const CoilOutputs& outputs, QWidget* parent);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint() * 1.15; }
  // The state changed: only the stator and the rotor are painted again, not the labels.
  void Changed();

protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QSize LabelSize() const;
  struct Geometry {
    qreal side, outer, bore, rotor, line;
    QSize label;
  };
  const Geometry& Measure() const;
  void PaintStill(QPainter& p, const Geometry& g);
  // The poles, all off or all lit, and the rotor's face.
  void PaintPoles(QPainter& p, const Geometry& g, bool lit);
  // Where pole k and the rotor are painted, smoothing and all.
  QRect PoleRect(const Geometry& g, int k) const;
  QRect RotorRect(const Geometry& g) const;
  // part, in the drawing's middle, turned clockwise by degrees.
  QRect Turned(const QRectF& part, qreal degrees) const;
  // The pointer and the field's mark, standing at the top, about the middle.
  static QRectF Pointer(const Geometry& g);
  static QPolygonF Mark(const Geometry& g);
  // Where the pointer at angle, with the dot on the shaft, and the field's mark in its octant
  // are painted.
  QRect PointerRect(const Geometry& g, double angle) const;
  QRect MarkRect(const Geometry& g, int octant) const;
  // What the moving parts showed when last asked for.
  struct Shown {
    CoilPattern lit;
    bool known;
    double angle;
    std::optional<int> field;
  };
  Shown FromModel() const;

  const MotorModel& model_;
  const CoilOutputs& outputs_;
  QPixmap still_;                // the parts that keep their places, every pole off
  QPixmap lit_;                  // the same with every pole lit
  std::array<QPixmap, 9> faces_; // the rotor's face: with no field, and with each of eight
  std::optional<Shown> shown_;
  mutable std::optional<Geometry> measured_;
};

} // namespace ravelin
