#include "panel/MotorView.h"

#include "res/Resources.h"
#include "res/GpioTexts.h"
#include "res/Texts.h"
#include "res/resource.h"

#include "framework/App.h"
#include "framework/Controls.h"
#include "framework/Ids.h"
#include "framework/PacedRepaint.h"
#include "framework/Platform.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>
#include <mutex>

namespace ravelin {
namespace {

constexpr int kReadoutPeriodMs = 250;

// Every text in the user's language.
using res::Text;

QString Number(double value, int decimals) {
  // No "-0.00" for a value that rounds to nothing.
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
    value = 0;
  return QString::number(value, 'f', decimals);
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

} // namespace

// The stator with its four coils, lit while energised, and the rotor with a pointer at the
// shaft's angle. Scales with its size; colours from the palette, so light and dark desktops
// both read. Repainted at most once a frame of its screen, always to the last state.
class MotorDrawing final : public QWidget {
public:
  MotorDrawing(const MotorModel& model, const CoilOutputs& outputs, QWidget* parent)
      : QWidget(parent), model_(model), outputs_(outputs), repaint_(this, framework::FrameNs(screen())) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(160, 160);
    // Wide enough for the window's title beside a window manager's buttons.
    setMinimumWidth(300);
    setAccessibleName(Text(res::kMotorDrawingName));
  }

  void RepaintSoon() { repaint_.Changed(); }

  QSize sizeHint() const override { return {220, 220}; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  const MotorModel& model_;
  const CoilOutputs& outputs_;
  framework::PacedRepaint repaint_;
};

void MotorDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPalette& pal = palette();
  const qreal side = std::min(width(), height());
  p.translate(width() / 2.0, height() / 2.0);
  const qreal outer = side * 0.34;  // the stator's outside
  const qreal bore = outer * 0.62;  // where the poles end
  const qreal rotor = bore * 0.82;
  const qreal line = std::max(1.0, side / 160);

  QFont font = this->font();
  font.setPixelSize(std::max(8, static_cast<int>(side / 24)));
  p.setFont(font);

  // The stator ring.
  p.setPen(QPen(pal.color(QPalette::WindowText), line));
  p.setBrush(pal.color(QPalette::Button));
  QPainterPath ring;
  ring.addEllipse(QPointF(0, 0), outer, outer);
  ring.addEllipse(QPointF(0, 0), outer * 0.82, outer * 0.82);
  p.drawPath(ring);

  // Coil line k at k x 90 degrees clockwise from the top: forward runs clockwise.
  const CoilPattern pattern = model_.Pattern();
  for (int k = 0; k < kCoilLines; ++k) {
    const bool lit = model_.Seen() && ((pattern >> k) & 1);
    p.save();
    p.rotate(90.0 * k);
    const QRectF pole(-side * 0.07, -outer * 0.84, side * 0.14, outer * 0.84 - bore);
    p.setBrush(lit ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid));
    p.setPen(QPen(pal.color(QPalette::WindowText), line));
    p.drawRoundedRect(pole, line * 2, line * 2);
    p.restore();

    const qreal labelAt = outer + side * 0.1;
    const qreal a = qDegreesToRadians(90.0 * k);
    const QPointF centre(std::sin(a) * labelAt, -std::cos(a) * labelAt);
    const QRectF box(centre.x() - side * 0.15, centre.y() - side * 0.07, side * 0.3, side * 0.14);
    QFont labelFont = font;
    labelFont.setBold(lit);
    p.setFont(labelFont);
    p.setPen(pal.color(QPalette::WindowText));
    p.drawText(box, Qt::AlignCenter, Lines(res::kMotorCoilLabel, k, outputs_));
    p.setFont(font);
  }

  // The rotor, and its pointer at the shaft's angle once the position is known.
  p.setPen(QPen(pal.color(QPalette::WindowText), line));
  p.setBrush(pal.color(QPalette::Base));
  p.drawEllipse(QPointF(0, 0), rotor, rotor);
  if (model_.Known()) {
    p.save();
    p.rotate(model_.AngleDegrees());
    p.setPen(QPen(pal.color(QPalette::Highlight), line * 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(0, -rotor * 0.85));
    p.restore();
  } else {
    p.setPen(pal.color(QPalette::PlaceholderText));
    p.drawText(QRectF(-rotor, -rotor, 2 * rotor, 2 * rotor), Qt::AlignCenter, QStringLiteral("?"));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(pal.color(QPalette::WindowText));
  p.drawEllipse(QPointF(0, 0), line * 3, line * 3);
}

namespace {

// The drawing reads as a picture with a description, not as an empty pane.
QAccessibleInterface* DrawingInterface(const QString&, QObject* object) {
  if (auto* drawing = dynamic_cast<MotorDrawing*>(object))
    return new QAccessibleWidget(drawing, QAccessible::Graphic);
  return nullptr;
}

} // namespace

MotorView::MotorView(MotorModel& model, bool simulated, QWidget* owner,
                     const CoilOutputs& outputs)
    : QWidget(owner, Qt::Window), model_(model), outputs_(outputs) {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&DrawingInterface); });
  setAttribute(Qt::WA_QuitOnClose, false);
  const auto simulatedTitle =
      outputs_.gpio ? res::kMotorViewTitleNoGpio : res::kMotorViewTitleSimulated;
  setWindowTitle(Text(simulated ? simulatedTitle : res::kMotorViewTitle));

  auto* layout = new QVBoxLayout(this);
  if (simulated) {
    auto* banner = new framework::StaticText({.noPrefix = true}, this);
    banner->SetText(Text(outputs_.gpio ? res::kMotorNoGpio : res::kMotorSimulated));
    QFont bold = banner->font();
    bold.setBold(true);
    banner->setFont(bold);
    layout->addWidget(banner, 0, Qt::AlignHCenter);
  }
  drawing_ = new MotorDrawing(model_, outputs_, this);
  layout->addWidget(drawing_, 1);

  auto* grid = new QGridLayout;
  const std::string_view names[kReadouts] = {res::kMotorSteps, res::kMotorAngle,
                                             res::kMotorRevolutions, res::kMotorSpeed,
                                             res::kMotorPattern, res::kMotorWarning};
  for (int i = 0; i < kReadouts; ++i) {
    const bool warning = i == static_cast<int>(Readout::Warning);
    auto* caption = new framework::StaticText({.noPrefix = true}, this);
    caption->SetText(Text(res::kMotorCaption).arg(Text(names[i])));
    auto* value = new framework::StaticText({.noPrefix = true, .wrap = warning}, this);
    value->setAccessibleName(Text(names[i]));
    if (warning) {
      // Two lines for the longest warning, so that it does not set the window's width.
      value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
      value->setMinimumHeight(2 * value->fontMetrics().lineSpacing() + 1);
    } else {
      value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    caption->SetLabelFor(value);
    grid->addWidget(caption, i, 0, Qt::AlignTop);
    grid->addWidget(value, i, 1);
    readouts_[static_cast<std::size_t>(i)] = value;
  }
  layout->addLayout(grid);

  auto* controls = new QHBoxLayout;
  auto* choiceLabel = new QLabel(Text(res::kMotorStepsPerRev), this);
  stepsPerRev_ = new QComboBox(this);
  for (int choice : res::kStepsPerRevChoices)
    stepsPerRev_->addItem(QString::number(choice), choice);
  if (stepsPerRev_->findData(model_.StepsPerRev()) < 0)
    stepsPerRev_->addItem(QString::number(model_.StepsPerRev()), model_.StepsPerRev());
  stepsPerRev_->setCurrentIndex(stepsPerRev_->findData(model_.StepsPerRev()));
  stepsPerRev_->setAccessibleDescription(Text(res::kMotorStepsPerRevDescription));
  stepsPerRev_->setToolTip(Text(res::kMotorStepsPerRevDescription));
  choiceLabel->setBuddy(stepsPerRev_);
  zero_ = new QPushButton(Text(res::kMotorZero), this);
  zero_->setAutoDefault(false);
  zero_->setAccessibleDescription(Text(res::kMotorZeroDescription));
  zero_->setToolTip(Text(res::kMotorZeroDescription));
  controls->addWidget(zero_);
  controls->addStretch(1);
  controls->addWidget(choiceLabel);
  controls->addWidget(stepsPerRev_);
  layout->addLayout(controls);
  setTabOrder(zero_, stepsPerRev_);

  QObject::connect(zero_, &QPushButton::clicked, this, [this] {
    model_.Zero();
    drawing_->RepaintSoon();
    Refresh();
  });
  QObject::connect(stepsPerRev_, &QComboBox::currentIndexChanged, this, [this](int index) {
    model_.SetStepsPerRev(stepsPerRev_->itemData(index).toInt());
    drawing_->RepaintSoon();
    Refresh();
  });
  refreshLater_.setSingleShot(true);
  QObject::connect(&refreshLater_, &QTimer::timeout, this, [this] { RefreshSoon(); });
  Refresh();
}

QWidget* MotorView::Drawing() const { return drawing_; }

void MotorView::Open(QWidget& owner) {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  const bool first = !leftAt_;
  if (first) {
    adjustSize();
    PlaceBeside(owner);
  } else {
    move(*leftAt_);
  }
  show();
  raise();
  activateWindow();
  if (first) {
    // Again once the window manager's frames are known: the panel may have moved by then.
    framework::CentreOnceFramed(this, [this, panel = QPointer<QWidget>(&owner)] {
      if (panel)
        PlaceBeside(*panel);
    });
  }
}

void MotorView::PlaceBeside(const QWidget& owner) {
  // On the panel's right, else on its left, else on the side with more room as far out as
  // the screen lets it. Before its own frame is known it is taken to be like the panel's.
  const QRect ownerFrame = owner.frameGeometry();
  const bool framed = frameGeometry().size() != size();
  const QSize frame = framed ? frameGeometry().size() : size() + (ownerFrame.size() - owner.size());
  const QScreen* screen = owner.screen();
  const QRect work = screen ? screen->availableGeometry() : QRect();
  constexpr int kGap = 8;
  const int right = ownerFrame.right() + 1 + kGap;
  const int left = ownerFrame.left() - kGap - frame.width();
  QPoint at(right, ownerFrame.top());
  if (work.isValid() && right + frame.width() - 1 > work.right()) {
    if (left >= work.left())
      at.setX(left);
    else if (work.right() - ownerFrame.right() >= ownerFrame.left() - work.left())
      at.setX(std::max(work.left(), work.right() + 1 - frame.width()));
    else
      at.setX(work.left());
  }
  if (work.isValid() && at.y() + frame.height() - 1 > work.bottom())
    at.setY(std::max(work.top(), work.bottom() + 1 - frame.height()));
  move(at);
}

void MotorView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous())
    return; // back from minimized: it was open all along
  if (openHandler_)
    openHandler_(true);
  drawing_->RepaintSoon();
  Refresh();
}

void MotorView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous())
    return;
  leftAt_ = pos();
  refreshLater_.stop();
  if (openHandler_)
    openHandler_(false);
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
  if (!isVisible())
    return;
  drawing_->RepaintSoon();
  RefreshSoon();
}

void MotorView::RefreshSoon() {
  if (!sinceRefresh_.isValid() || sinceRefresh_.elapsed() >= kReadoutPeriodMs) {
    refreshLater_.stop();
    Refresh();
  } else if (!refreshLater_.isActive()) {
    refreshLater_.start(static_cast<int>(kReadoutPeriodMs - sinceRefresh_.elapsed()));
  }
}

QString MotorView::ReadoutText(Readout which) const {
  return readouts_[static_cast<std::size_t>(which)]->ShownText();
}

void MotorView::Refresh() {
  sinceRefresh_.start();
  const auto now = MotorModel::Clock::now();
  const double perSecond = model_.StepsPerSecond(now);
  const auto set = [this](Readout which, const QString& text) {
    readouts_[static_cast<std::size_t>(which)]->SetText(text);
  };
  set(Readout::Steps, Number(model_.Steps(), model_.HalfSteps() % 2 ? 1 : 0));
  const QString degrees = Number(model_.AngleDegrees(), 2);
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
  set(Readout::Warning, Text(WarningOf(model_.Flags())));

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

  // The speed falls to 0 a second after the last move, with no byte to say so.
  if (perSecond != 0 && isVisible())
    refreshLater_.start(kReadoutPeriodMs);
}

} // namespace ravelin
