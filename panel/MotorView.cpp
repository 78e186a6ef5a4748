#include "panel/MotorView.h"

#include "panel/MotorViewPlacement.h"

#include "res/Resources.h"
#include "res/GpioTexts.h"
#include "res/Texts.h"
#include "res/resource.h"

#include "framework/App.h"
#include "framework/Controls.h"
#include "framework/Ids.h"
#include "framework/Platform.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace ravelin {
namespace {

// Every text in the user's language.
using res::Text;

// Texts, coils and plot at most this often: the panel's bit display's pace would cost the
// event loop and the X server several times the panel's own work at a 10 ms step.
constexpr std::chrono::nanoseconds kViewPaintPeriod{1'000'000'000 / 15};

QString Number(double value, int decimals) {
  // No "-0.00" for a value that rounds to nothing.
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
    value = 0;
  return QLocale().toString(value, 'f', decimals);
}

QString Degrees(double degrees) {
  // 359.999 would read 360.00: a full turn is 0.
  if (std::round(degrees * 100) >= 36000)
    degrees = 0;
  return Number(degrees, 2);
}

QString PatternBits(CoilPattern pattern) {
  QString bits;
  for (int line = kCoilLines - 1; line >= 0; --line)
    bits += (pattern >> line) & 1 ? u'1' : u'0';
  return bits;
}

std::string_view WarningOf(MotorFlags flags) {
  if (flags.Has(MotorFlag::OppositeJump))
    return res::kMotorWarnOpposite;
  if (flags.Has(MotorFlag::JumpedPastFullStep))
    return res::kMotorWarnJumped;
  if (flags.Has(MotorFlag::NoHoldingTorque))
    return res::kMotorWarnNoTorque;
  if (flags.Has(MotorFlag::PositionUnknown))
    return res::kMotorWarnUnknown;
  return res::kMotorNoWarning;
}

std::string_view KindName(MotorWarning kind) {
  switch (kind) {
  case MotorWarning::NoHoldingTorque:
    return res::kMotorKindNoTorque;
  case MotorWarning::JumpedPastFullStep:
    return res::kMotorKindJumped;
  case MotorWarning::OppositeJump:
    return res::kMotorKindOpposite;
  }
  return res::kMotorKindJumped;
}

std::string_view KindWarning(MotorWarning kind) {
  switch (kind) {
  case MotorWarning::NoHoldingTorque:
    return res::kMotorWarnNoTorque;
  case MotorWarning::JumpedPastFullStep:
    return res::kMotorWarnJumped;
  case MotorWarning::OppositeJump:
    return res::kMotorWarnOpposite;
  }
  return res::kMotorWarnJumped;
}

// A text with a coil line as %1 and its connector pin as %2.
// For a GPIO chip's line, the line's own name stands where the pin would.
QString Lines(std::string_view text, int line, const CoilOutputs& outputs) {
  if (outputs.gpio) {
    const std::string_view gpio =
        text == res::kMotorCoilLabel ? res::kMotorCoilGpioLabel : res::kMotorCoilGpioOn;
    return Text(gpio).arg(QString::number(line),
                          QString::fromStdString(outputs.gpioLines[std::size_t(line)]));
  }
  return Text(text).arg(line).arg(ConnectorPin(line));
}

double Seconds(MotorModel::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Luminance(const QColor& c) {
  const auto channel = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The warning's hue: a red that reads as one on light and dark alike once its lightness is set.
const QColor kWarningHue(0xd0, 0x20, 0x20);

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Standing(const QColor& colour, const QColor& background, double ratio) {
  if (ContrastRatio(colour, background) >= ratio)
    return colour;
  // Away from the background's lightness: darker on a light one, lighter on a dark one.
  const bool darker = Luminance(background) > 0.18;
  const QColor hsl = colour.toHsl();
  for (int step = 1; step <= 100; ++step) {
    const double l = darker ? hsl.lightnessF() * (1 - step / 100.0)
                            : hsl.lightnessF() + (1 - hsl.lightnessF()) * step / 100.0;
    // In whole 8-bit channels, as a screen shows it.
    const QColor tried(QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), l).rgb());
    if (ContrastRatio(tried, background) >= ratio)
      return tried;
  }
  return darker ? QColor(Qt::black) : QColor(Qt::white);
}

MotorColours ColoursOf(const QPalette& palette) {
  constexpr double kRatio = 3.0;
  const QColor window = palette.color(QPalette::Window);
  const QColor base = palette.color(QPalette::Base);
  // 4.5:1 for the texts, as for any text; 3:1 is enough for a mark or a line.
  return {Standing(kWarningHue, window, 4.5), Standing(kWarningHue, base, 4.5),
          Standing(palette.color(QPalette::Highlight), window, kRatio),
          Standing(palette.color(QPalette::Highlight), base, kRatio),
          Standing(palette.color(QPalette::Highlight), base, kRatio)};
}

namespace {

// Worked out again only when the palette changes: a paint runs 30 times a second.
const MotorColours& Colours(const QPalette& palette) {
  static std::optional<std::pair<qint64, MotorColours>> cache;
  if (!cache || cache->first != palette.cacheKey())
    cache.emplace(palette.cacheKey(), ColoursOf(palette));
  return cache->second;
}

} // namespace

// The stator with its four coils, lit while energised, and the rotor with a pointer at the
// shaft's angle and a mark at the field's. Scales with its size; texts in the desktop's font,
// colours from the palette, so light and dark desktops both read. The parts that change only
// with the size, font or palette are kept as a picture.
class MotorDrawing final : public QWidget {
public:
  MotorDrawing(const MotorModel& model, const CoilOutputs& outputs, QWidget* parent)
      : QWidget(parent), model_(model), outputs_(outputs) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(Text(res::kMotorDrawingName));
  }

  QSize minimumSizeHint() const override {
    // The labels round a stator that still reads.
    const QSize label = LabelSize();
    const int side = 2 * (label.height() + label.width() / 2) + 6 * fontMetrics().height();
    return {side, side};
  }
  QSize sizeHint() const override { return minimumSizeHint() * 1.15; }
  // The state changed: only the stator and the rotor are painted again, not the labels.
  void Changed() {
    const Geometry g = Measure();
    const int half = static_cast<int>(std::ceil(g.outer + g.line * 2));
    update(QRect(width() / 2 - half, height() / 2 - half, 2 * half, 2 * half));
  }

protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
      still_ = {};
    QWidget::changeEvent(event);
  }

private:
  QSize LabelSize() const {
    QSize widest;
    for (int k = 0; k < kCoilLines; ++k)
      widest = widest.expandedTo(
          fontMetrics().size(0, Lines(res::kMotorCoilLabel, k, outputs_)) + QSize(4, 2));
    return widest;
  }
  struct Geometry {
    qreal side, outer, bore, rotor, line;
    QSize label;
  };
  Geometry Measure() const {
    const QSize label = LabelSize();
    // The labels stand outside the stator, above, below and on either side.
    const qreal room = std::min(width() - 2.0 * label.width(), height() - 2.0 * label.height());
    const qreal outer = std::max(10.0, room / 2 - 4);
    const qreal bore = outer * 0.62;
    return {2 * outer, outer, bore, bore * 0.82, std::max(1.0, outer / 50), label};
  }
  void PaintStill(QPainter& p, const Geometry& g);

  const MotorModel& model_;
  const CoilOutputs& outputs_;
  QPixmap still_;
};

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

// The rotor's position over the last seconds as a line, each warning a mark on it: a jump on
// a direction switch, a restart at Run and a stall read at a glance.
class MotorPlot final : public QWidget {
public:
  MotorPlot(const MotorModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(Text(res::kMotorPlotName));
  }
  QSize minimumSizeHint() const override {
    return {12 * fontMetrics().averageCharWidth(), 4 * fontMetrics().height()};
  }
  QSize sizeHint() const override {
    return {minimumSizeHint().width() * 2, 5 * fontMetrics().height()};
  }
  // Lowest and highest position shown, in half steps, and the warnings shown.
  struct Span {
    std::int64_t low = 0, high = 0;
    int warnings = 0;
  };
  Span Shown(MotorModel::Clock::time_point now) const {
    Span span;
    bool first = true;
    for (const MotorPositionSeen& at : model_.Positions()) {
      if (now - at.at > MotorModel::kPlotSpan)
        continue;
      span.low = first ? at.halfSteps : std::min(span.low, at.halfSteps);
      span.high = first ? at.halfSteps : std::max(span.high, at.halfSteps);
      span.warnings += at.warned;
      first = false;
    }
    return span;
  }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  const MotorModel& model_;
};

void MotorPlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const MotorColours& colours = Colours(pal);
  const QFontMetrics fm = fontMetrics();
  const auto now = MotorModel::Clock::now();
  const Span span = Shown(now);
  // At least a few steps high, so that a still rotor is a line across the middle.
  std::int64_t low = span.low, high = span.high;
  if (high - low < 8) {
    const std::int64_t mid = (low + high) / 2;
    low = mid - 4;
    high = mid + 4;
  }
  const QString top = Number(high / 2.0, 1), bottom = Number(low / 2.0, 1);
  const int labels = std::max(fm.horizontalAdvance(top), fm.horizontalAdvance(bottom)) + 6;
  const QRect area(labels, fm.height() / 2, width() - labels - 2, height() - 2 * fm.height());
  p.fillRect(area, pal.color(QPalette::Base));
  p.setPen(pal.color(QPalette::Mid));
  p.drawRect(area.adjusted(0, 0, -1, -1));
  p.setPen(pal.color(QPalette::WindowText));
  p.drawText(QRect(0, area.top() - fm.height() / 2, labels - 4, fm.height()),
             Qt::AlignRight | Qt::AlignVCenter, top);
  p.drawText(QRect(0, area.bottom() - fm.height() / 2, labels - 4, fm.height()),
             Qt::AlignRight | Qt::AlignVCenter, bottom);
  const int seconds = static_cast<int>(std::chrono::seconds(MotorModel::kPlotSpan).count());
  p.drawText(QRect(area.left(), area.bottom() + 2, area.width(), fm.height()),
             Qt::AlignLeft | Qt::AlignTop, Text(res::kMotorPlotAgo).arg(seconds));
  p.drawText(QRect(area.left(), area.bottom() + 2, area.width(), fm.height()),
             Qt::AlignHCenter | Qt::AlignTop, Text(res::kMotorPlotSteps));
  p.drawText(QRect(area.left(), area.bottom() + 2, area.width(), fm.height()),
             Qt::AlignRight | Qt::AlignTop, Text(res::kMotorPlotNow));
  if (area.width() < 4 || area.height() < 4)
    return;

  const double span_s = Seconds(MotorModel::kPlotSpan);
  const auto x = [&](MotorModel::Clock::time_point t) {
    return area.left() + area.width() * (1 - Seconds(now - t) / span_s);
  };
  const auto y = [&](std::int64_t halfSteps) {
    return area.bottom() - area.height() * double(halfSteps - low) / double(high - low);
  };
  p.setClipRect(area);
  // The position holds from one byte to the next: steps, not slopes. At most one corner a
  // pixel column: a hot loop's thousands of bytes draw as the same line for far less.
  QPolygonF line;
  QList<QPolygonF> lines;
  QList<QPointF> marks;
  int column = std::numeric_limits<int>::min();
  for (const MotorPositionSeen& at : model_.Positions()) {
    const QPointF point(x(at.at), y(at.halfSteps));
    if (at.warned)
      marks << point;
    if (!line.isEmpty() && static_cast<int>(point.x()) == column) {
      line.back().setY(point.y()); // the same column: its last height stands
    } else {
      if (!line.isEmpty())
        line << QPointF(point.x(), line.back().y());
      line << point;
      column = static_cast<int>(point.x());
    }
    if (!at.joined) {
      lines << line;
      line.clear();
    }
  }
  if (!line.isEmpty()) {
    line << QPointF(area.right(), line.back().y());
    lines << line;
  }
  p.setPen(QPen(colours.plotLine, 2));
  for (const QPolygonF& part : lines)
    p.drawPolyline(part);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal r = std::max(3.0, fm.height() / 5.0);
  p.setPen(QPen(pal.color(QPalette::Text), 1));
  p.setBrush(colours.listWarning);
  for (const QPointF& mark : marks) {
    QPolygonF diamond;
    diamond << mark + QPointF(0, -r) << mark + QPointF(r, 0) << mark + QPointF(0, r)
            << mark + QPointF(-r, 0);
    p.drawPolygon(diamond);
  }
}

namespace {

// The drawings read as pictures with a description, not as empty panes; the view as a window.
QAccessibleInterface* ViewInterface(const QString&, QObject* object) {
  if (auto* drawing = dynamic_cast<MotorDrawing*>(object))
    return new QAccessibleWidget(drawing, QAccessible::Graphic);
  if (auto* plot = dynamic_cast<MotorPlot*>(object))
    return new QAccessibleWidget(plot, QAccessible::Graphic);
  if (auto* view = dynamic_cast<MotorView*>(object))
    return new QAccessibleWidget(view, QAccessible::Window);
  return nullptr;
}

} // namespace

MotorView::MotorView(MotorModel& model, bool simulated, QWidget* owner,
                     const CoilOutputs& outputs)
    : QWidget(owner, Qt::Window), model_(model), outputs_(outputs), simulated_(simulated) {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&ViewInterface); });
  setAttribute(Qt::WA_QuitOnClose, false);
  // Short enough for a title bar beside its buttons; the banner says what is simulated.
  setWindowTitle(Text(simulated ? res::kMotorViewTitleSimulated : res::kMotorViewTitle));

  // On a small screen it scrolls rather than squeezing a text.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* content = content_ = new QWidget(scroll);
  scroll->setWidget(content);
  outer->addWidget(scroll);

  auto* layout = new QVBoxLayout(content);
  if (simulated) {
    auto* banner = new framework::StaticText({.noPrefix = true}, content);
    banner->SetText(Text(outputs_.gpio ? res::kMotorNoGpio : res::kMotorSimulated));
    QFont bold = banner->font();
    bold.setBold(true);
    banner->setFont(bold);
    // Its own height always: squeezed with the drawing, it went to 0 px and vanished.
    banner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(banner, 0, Qt::AlignHCenter);
  }
  drawing_ = new MotorDrawing(model_, outputs_, content);
  layout->addWidget(drawing_, 3);
  plot_ = new MotorPlot(model_, content);
  layout->addWidget(plot_, 2);

  auto* grid = new QGridLayout;
  const std::string_view names[kReadouts] = {
      res::kMotorSteps,   res::kMotorAngle,   res::kMotorRevolutions, res::kMotorSpeed,
      res::kMotorPattern, res::kMotorWarning, res::kMotorCounts,      res::kMotorPort};
  for (int i = 0; i < kReadouts; ++i) {
    const auto which = static_cast<Readout>(i);
    // The counts grow by a digit each as warnings come: on one line they ran off the right.
    const bool wraps = which == Readout::Warning || which == Readout::Counts || which == Readout::Port;
    auto* caption = new framework::StaticText({.noPrefix = true}, content);
    caption->SetText(Text(res::kMotorCaption).arg(Text(names[i])));
    auto* value =
        new framework::StaticText({.noPrefix = true, .wrap = wraps, .pacedByWindow = true}, content);
    value->setAccessibleName(Text(names[i]));
    if (wraps) {
      // Two lines for the longest text, so that it does not set the window's width.
      value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
      value->setMinimumHeight(2 * value->fontMetrics().lineSpacing() + 1);
    } else {
      value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    caption->SetLabelFor(value);
    grid->addWidget(caption, i, 0, Qt::AlignTop);
    grid->addWidget(value, i, 1);
    readouts_[static_cast<std::size_t>(i)] = value;
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  auto* listLabel = new QLabel(Text(res::kMotorLastWarnings), content);
  warnings_ = new QListWidget(content);
  warnings_->setAccessibleName(framework::WithoutMnemonics(Text(res::kMotorLastWarnings)));
  warnings_->setSelectionMode(QAbstractItemView::NoSelection);
  warnings_->setUniformItemSizes(true);
  warnings_->setMinimumHeight(3 * warnings_->fontMetrics().lineSpacing() + 8);
  warnings_->setMaximumHeight(5 * warnings_->fontMetrics().lineSpacing() + 8);
  listLabel->setBuddy(warnings_);
  layout->addWidget(listLabel);
  layout->addWidget(warnings_, 1);

  auto* controls = new QHBoxLayout;
  auto* choiceLabel = new QLabel(Text(res::kMotorStepsPerRev), content);
  stepsPerRev_ = new QComboBox(content);
  for (int choice : res::kStepsPerRevChoices)
    stepsPerRev_->addItem(QString::number(choice), choice);
  if (stepsPerRev_->findData(model_.StepsPerRev()) < 0)
    stepsPerRev_->addItem(QString::number(model_.StepsPerRev()), model_.StepsPerRev());
  stepsPerRev_->setCurrentIndex(stepsPerRev_->findData(model_.StepsPerRev()));
  stepsPerRev_->setAccessibleDescription(Text(res::kMotorStepsPerRevDescription));
  stepsPerRev_->setToolTip(Text(res::kMotorStepsPerRevDescription));
  choiceLabel->setBuddy(stepsPerRev_);
  zero_ = new QPushButton(Text(res::kMotorZero), content);
  zero_->setAutoDefault(false);
  zero_->setAccessibleDescription(Text(res::kMotorZeroDescription));
  zero_->setToolTip(Text(res::kMotorZeroDescription));
  forget_ = new QPushButton(Text(res::kMotorForget), content);
  forget_->setAutoDefault(false);
  forget_->setAccessibleDescription(Text(res::kMotorForgetDescription));
  forget_->setToolTip(Text(res::kMotorForgetDescription));
  controls->addWidget(zero_);
  controls->addWidget(forget_);
  controls->addStretch(1);
  controls->addWidget(choiceLabel);
  controls->addWidget(stepsPerRev_);
  layout->addLayout(controls);
  setTabOrder(zero_, forget_);
  setTabOrder(forget_, stepsPerRev_);
  setTabOrder(stepsPerRev_, warnings_);

  const auto changedHere = [this] { Refresh(); };
  QObject::connect(zero_, &QPushButton::clicked, this, [this, changedHere] {
    model_.Zero();
    changedHere();
  });
  QObject::connect(forget_, &QPushButton::clicked, this, [this, changedHere] {
    model_.ForgetPosition();
    changedHere();
  });
  QObject::connect(stepsPerRev_, &QComboBox::currentIndexChanged, this,
                   [this, changedHere](int index) {
                     model_.SetStepsPerRev(stepsPerRev_->itemData(index).toInt());
                     changedHere();
                   });
  // One paced call brings texts, coils and plot up to date; their paints come together, in
  // one pass over the window and one flush to the screen.
  pace_ = std::make_unique<framework::ThrottledCall>(kViewPaintPeriod, [this] { Refresh(); });
  speedFalls_.setSingleShot(true);
  speedFalls_.setInterval(std::chrono::milliseconds(1050));
  QObject::connect(&speedFalls_, &QTimer::timeout, this, [this] { pace_->Changed(); });
  Refresh();
}

MotorView::~MotorView() = default;

QWidget* MotorView::Drawing() const { return drawing_; }
QWidget* MotorView::Plot() const { return plot_; }

void MotorView::Open(QWidget& owner, bool pairCentred) {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  const bool first = !leftAt_;
  if (first) {
    // As its content asks, but no bigger than the screen: it scrolls.
    QSize want = content_->sizeHint();
    if (const QScreen* screen = owner.screen()) {
      const QSize room = screen->availableGeometry().size() - QSize(16, 48);
      if (want.height() > room.height()) // and room for its bar, not a sideways scroll too
        want.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
      want = want.boundedTo(room);
    }
    resize(want);
  }
  Place(owner, pairCentred);
  show();
  raise();
  activateWindow();
  if (first) {
    // Again once the window manager's frames are known, after the panel has centred itself in
    // its own.
    const auto again = [this, pairCentred, panel = QPointer<QWidget>(&owner)] {
      QTimer::singleShot(0, this, [this, pairCentred, panel] {
        if (panel && !leftAt_)
          Place(*panel, pairCentred);
      });
    };
    framework::CentreOnceFramed(this, again);
    if (pairCentred) {
      // The panel centres itself once framed, which the window manager carries out later
      // still: the pair is set again after each move of the panel while both come up.
      owner.installEventFilter(this);
      QTimer::singleShot(std::chrono::seconds(10), this, [this, panel = QPointer<QWidget>(&owner)] {
        if (panel)
          panel->removeEventFilter(this);
      });
      pairComingUp_ = again;
    }
  }
}

void MotorView::Place(const QWidget& owner, bool pairCentred) {
  // Reckoned from positions that are not known, it was made shorter, and the panel moved, for
  // nothing: mutter sets it clear of the panel at its full size.
  if (!framework::CanPlaceWindows())
    return;
  // Before its own frame is known it is taken to be like the panel's.
  const QRect ownerFrame = owner.frameGeometry();
  const bool framed = frameGeometry().size() != size();
  const QSize frame = framed ? frameGeometry().size() : size() + (ownerFrame.size() - owner.size());
  MotorViewDesk desk;
  if (const QScreen* screen = owner.screen())
    desk.workAreas << screen->availableGeometry();
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != owner.screen())
      desk.workAreas << screen->availableGeometry();
  desk.panel = ownerFrame;
  for (const QAbstractButton* button : owner.findChildren<QAbstractButton*>())
    if (button->isVisible() && button->window() == &owner) // not the view's own
      desk.panelButtons << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
  desk.view = frame;
  // Readable still: as wide as it is, and a good part of its content high; it scrolls.
  desk.viewMinimum = QSize(frame.width(), std::min(frame.height(), 10 * fontMetrics().lineSpacing()));
  // Once only: placed again as the frames come, it is already as wide as content and bar.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  desk.scrollBar = width() < content_->sizeHint().width() + bar ? bar : 0;
  desk.was = leftAt_;
  desk.pairCentred = pairCentred;
  const MotorViewPlace place = PlaceMotorView(desk);
  if (place.panel != ownerFrame.topLeft())
    const_cast<QWidget&>(owner).move(owner.pos() + place.panel - ownerFrame.topLeft());
  if (place.size != frame)
    resize(size() + place.size - frame);
  // move() places the frame of a framed window, the client area of one not yet framed.
  move(place.view + (framed ? QPoint() : pos() - frameGeometry().topLeft()));
}

bool MotorView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move && pairComingUp_ && watched == parentWidget())
    pairComingUp_();
  return QWidget::eventFilter(watched, event);
}

void MotorView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous())
    return; // back from minimized: it was open all along
  if (openHandler_)
    openHandler_(true);
  Refresh();
}

void MotorView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous())
    return;
  leftAt_ = frameGeometry().topLeft();
  speedFalls_.stop();
  // The keyboard goes back to the panel, which may have moved from under the pointer to make
  // room for the view: with no window manager to hand it on, keys would reach nothing.
  if (QWidget* panel = parentWidget(); panel && panel->isVisible())
    panel->activateWindow();
  if (openHandler_)
    openHandler_(false);
}

void MotorView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    warningShown_.reset();
    listedSerial_ = 0;
    warnings_->clear();
    Refresh();
  }
}

void MotorView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    if (framework::CWinApp* app = framework::AfxGetApp())
      app->WinHelp(framework::kHelpContextBase + res::IDD_MOTOR_VIEW);
    return;
  }
  QWidget::keyPressEvent(event);
}

void MotorView::ModelChanged() {
  if (isVisible())
    pace_->Changed();
}

QString MotorView::ReadoutText(Readout which) const {
  return readouts_[static_cast<std::size_t>(which)]->ShownText();
}

void MotorView::ShowWarning(bool warned) {
  // The current warning stands out from "none": in bold and in the warning's colour.
  if (warningShown_ == warned)
    return;
  warningShown_ = warned;
  framework::StaticText* text = readouts_[static_cast<std::size_t>(Readout::Warning)];
  QPalette pal = palette();
  if (warned)
    pal.setColor(QPalette::WindowText, Colours(palette()).warning);
  text->setPalette(pal);
  QFont font = this->font();
  font.setBold(warned);
  text->setFont(font);
}

void MotorView::Refresh() {
  const auto now = MotorModel::Clock::now();
  const double perSecond = model_.StepsPerSecond(now);
  const auto set = [this](Readout which, const QString& text) {
    readouts_[static_cast<std::size_t>(which)]->SetText(text);
  };
  set(Readout::Steps, Number(model_.Steps(), model_.HalfSteps() % 2 ? 1 : 0));
  const QString degrees = Degrees(model_.AngleDegrees());
  set(Readout::Angle,
      model_.Known() ? Text(res::kMotorAngleValue).arg(degrees) : Text(res::kMotorUnknown));
  set(Readout::Revolutions, Number(model_.Revolutions(), 3));
  set(Readout::Speed,
      Text(res::kMotorSpeedValue).arg(Number(perSecond, 1), Number(model_.Rpm(now), 2)));
  if (model_.Seen()) {
    const QString hex = QStringLiteral("%1").arg(model_.Pattern(), 2, 16, QLatin1Char('0'));
    set(Readout::Pattern,
        Text(res::kMotorPatternValue).arg(PatternBits(model_.Pattern()), hex.toUpper()));
  } else {
    set(Readout::Pattern, Text(res::kMotorNotYet));
  }
  const MotorFlags flags = model_.Flags();
  set(Readout::Warning, Text(WarningOf(flags)));
  ShowWarning(!flags.None());
  QStringList counts;
  for (auto kind : {MotorWarning::JumpedPastFullStep, MotorWarning::OppositeJump,
                    MotorWarning::NoHoldingTorque})
    counts << Text(res::kMotorCount).arg(Text(KindName(kind)), QLocale().toString(model_.WarningCount(kind)));
  set(Readout::Counts, counts.join(QStringLiteral(", ")));
  if (const auto& failure = model_.Failure())
    set(Readout::Port, Text(res::kMotorPortFailed)
                           .arg(PatternBits(failure->byte & 0x0F),
                                QString::fromLocal8Bit(std::strerror(failure->error))));
  else
    set(Readout::Port, Text(simulated_ ? res::kMotorPortNone : res::kMotorPortOk));

  // The list: what came since it was last brought up to date, the newest at the bottom.
  const auto& seen = model_.LastWarnings();
  if (model_.WarningSerial() != listedSerial_) {
    const std::uint64_t fresh = model_.WarningSerial() - listedSerial_;
    if (fresh >= seen.size() || static_cast<std::size_t>(warnings_->count()) > seen.size() ||
        listedSerial_ == 0)
      warnings_->clear();
    const std::size_t from =
        warnings_->count() == 0 ? 0 : seen.size() - std::min<std::size_t>(fresh, seen.size());
    const QColor colour = Colours(palette()).listWarning;
    const auto since = model_.Since().value_or(now);
    for (std::size_t i = from; i < seen.size(); ++i) {
      const MotorWarningSeen& w = seen[i];
      auto* item = new QListWidgetItem(
          Text(res::kMotorWarningEntry)
              .arg(Number(Seconds(w.at - since), 2), PatternBits(w.before & 0x0F),
                   PatternBits(w.after & 0x0F), Text(KindName(w.kind))));
      item->setForeground(colour);
      warnings_->addItem(item);
    }
    while (static_cast<std::size_t>(warnings_->count()) > seen.size())
      delete warnings_->takeItem(0);
    warnings_->scrollToBottom();
    // A screen reader hears of a new kind of warning, not of each one at a hot loop's pace.
    if (!seen.empty() && seen.back().kind != toldKind_ && isVisible()) {
      toldKind_ = seen.back().kind;
      if (tellWarning_)
        tellWarning_(Text(res::kMotorWarningHeard).arg(Text(KindWarning(seen.back().kind))));
    }
    listedSerial_ = model_.WarningSerial();
  }
  if (seen.empty()) {
    warnings_->clear();
    toldKind_.reset();
  }

  QStringList coils;
  for (int k = 0; k < kCoilLines; ++k)
    if (model_.Seen() && ((model_.Pattern() >> k) & 1))
      coils << Lines(res::kMotorCoilOn, k, outputs_);
  const QString rotor = model_.Known() ? Text(res::kMotorRotorAt).arg(degrees)
                                       : Text(res::kMotorRotorUnknown);
  const QString description = Text(res::kMotorDrawingDescription)
                                  .arg(coils.isEmpty() ? Text(res::kMotorNoCoilOn)
                                                       : coils.join(QStringLiteral(", ")),
                                       rotor);
  if (drawing_->accessibleDescription() != description)
    drawing_->setAccessibleDescription(description);
  const MotorPlot::Span span = plot_->Shown(now);
  const QString plotted =
      Text(res::kMotorPlotDescription)
          .arg(std::chrono::seconds(MotorModel::kPlotSpan).count())
          .arg(Number(span.low / 2.0, 1), Number(span.high / 2.0, 1))
          .arg(span.warnings);
  if (plot_->accessibleDescription() != plotted)
    plot_->setAccessibleDescription(plotted);
  drawing_->Changed();
  plot_->update();

  // Not moved at each paint: a timer started again 30 times a second costs the event loop.
  if (perSecond != 0 && isVisible() && !speedFalls_.isActive())
    speedFalls_.start();
}

} // namespace ravelin
