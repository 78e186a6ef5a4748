#include "panel/MotorView.h"

#include "panel/MotorColours.h"
#include "panel/MotorDrawing.h"
#include "panel/MotorPlot.h"
#include "panel/MotorViewPlacement.h"
#include "panel/MotorViewTexts.h"

#include "res/GpioTexts.h"
#include "res/Resources.h"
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
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <mutex>

namespace ravelin {
namespace {

// Every text in the user's language.
using res::Text;

// Texts, coils and plot at most this often: a little more often than the panel looks at its
// steps while they run (StaticText::kPaintPeriod), so that each of its looks paints at once,
// with no timer of the view's own, and steps made faster by hand are painted at the same pace.
constexpr std::chrono::nanoseconds kViewPaintPeriod{1'000'000'000 / 30};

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

MotorView::MotorView(MotorModel& model, bool simulated, QWidget* owner, const CoilOutputs& outputs)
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
    const bool wraps =
        which == Readout::Warning || which == Readout::Counts || which == Readout::Port;
    auto* caption = new framework::StaticText({.noPrefix = true}, content);
    caption->SetText(Text(res::kMotorCaption).arg(Text(names[i])));
    auto* value = new framework::StaticText(
        {.noPrefix = true, .wrap = wraps, .pacedByWindow = true}, content);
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
  desk.viewMinimum =
      QSize(frame.width(), std::min(frame.height(), 10 * fontMetrics().lineSpacing()));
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
  // An unknown position is how every run starts, not something a real rotor would not follow.
  ShowWarning(flags.Has(MotorFlag::OppositeJump) || flags.Has(MotorFlag::JumpedPastFullStep) ||
              flags.Has(MotorFlag::NoHoldingTorque));
  // Written again only when they change: each look would translate and join them afresh.
  constexpr MotorWarning kCounted[] = {MotorWarning::JumpedPastFullStep, MotorWarning::OppositeJump,
                                       MotorWarning::NoHoldingTorque};
  std::array<std::int64_t, std::size(kCounted)> counted{};
  for (std::size_t i = 0; i < counted.size(); ++i)
    counted[i] = model_.WarningCount(kCounted[i]);
  if (counted != countsShown_) {
    QStringList counts;
    for (std::size_t i = 0; i < counted.size(); ++i)
      counts << Text(res::kMotorCount)
                    .arg(Text(KindName(kCounted[i])), QLocale().toString(counted[i]));
    set(Readout::Counts, counts.join(QStringLiteral(", ")));
    countsShown_ = counted;
  }
  std::optional<std::pair<std::uint8_t, int>> failed;
  if (const auto& failure = model_.Failure())
    failed.emplace(failure->byte, failure->error);
  if (!portShown_ || *portShown_ != failed) {
    if (failed)
      set(Readout::Port, Text(res::kMotorPortFailed)
                             .arg(PatternBits(failed->first & 0x0F),
                                  QString::fromLocal8Bit(std::strerror(failed->second))));
    else
      set(Readout::Port, Text(simulated_ ? res::kMotorPortNone : res::kMotorPortOk));
    portShown_ = failed;
  }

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
    // Not cleared when empty already: a clear paints the list again, 30 times a second.
    if (warnings_->count() > 0)
      warnings_->clear();
    toldKind_.reset();
  }

  QStringList coils;
  for (int k = 0; k < kCoilLines; ++k)
    if (model_.Seen() && ((model_.Pattern() >> k) & 1))
      coils << Lines(res::kMotorCoilOn, k, outputs_);
  const QString rotor =
      model_.Known() ? Text(res::kMotorRotorAt).arg(degrees) : Text(res::kMotorRotorUnknown);
  const QString description =
      Text(res::kMotorDrawingDescription)
          .arg(coils.isEmpty() ? Text(res::kMotorNoCoilOn) : coils.join(QStringLiteral(", ")),
               rotor);
  if (drawing_->accessibleDescription() != description)
    drawing_->setAccessibleDescription(description);
  const MotorPlot::Span span = plot_->Shown(now);
  const QString plotted = Text(res::kMotorPlotDescription)
                              .arg(std::chrono::seconds(MotorModel::kPlotSpan).count())
                              .arg(Number(span.low / 2.0, 1), Number(span.high / 2.0, 1))
                              .arg(span.warnings);
  if (plot_->accessibleDescription() != plotted)
    plot_->setAccessibleDescription(plotted);
  drawing_->Changed();
  plot_->Changed(now, span);

  // Not moved at each paint: a timer started again 30 times a second costs the event loop.
  if (perSecond != 0 && isVisible() && !speedFalls_.isActive())
    speedFalls_.start();
}

} // namespace ravelin
