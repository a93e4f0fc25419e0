#include "screens/deposit/panels/polling_bar.h"

#include "config/terminal_style.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/motion.h"
#include "widgets/terminal/terminal_caption.h"

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace orvo {
namespace {
constexpr int kSweepMs = 1500;
// About 15 frames a second: on a 2 px bar the sweep looks the same as at the screen's rate.
constexpr int kFrameMs = 66;
constexpr int kTrackHeight = 2;
constexpr qreal kSegment = 0.4; // share of the track the moving segment covers
} // namespace

// The 2 px track with a segment sliding across it, left to right, over and over. It steps on a
// slow timer of its own rather than the kit's Animation, which steps at the screen's rate: the
// bar runs for minutes while a payment is followed, and each frame costs a repaint.
class PollingBar::Track : public KitWidget {
public:
    explicit Track(QWidget *parent)
        : KitWidget(parent)
        , _frames(new QTimer(this)) {
        _frames->setInterval(kFrameMs);
        connect(_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        // It fills all of itself with opaque colours: nothing under it needs painting again.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedHeight(kTrackHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    bool moving() const { return _frames->isActive(); }
    // With reduced motion the segment stays out of sight, as at the end of a sweep.
    void start() {
        if (Motion::reduced()) return;
        _clock.start();
        _frames->start();
        update();
    }
    void stop() {
        _frames->stop();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const auto &style = TerminalStyle::of(this);
        QPainter p(this);
        const QRectF track(rect());
        p.fillRect(track, TerminalPalette::c(style.palette().surfaceRaised));
        if (!moving()) return;
        const qreal progress =
            _curve.valueForProgress(qreal(_clock.elapsed() % kSweepMs) / kSweepMs);
        const qreal width = track.width() * kSegment;
        const qreal left = -width + (track.width() + width) * progress;
        p.fillRect(QRectF(left, 0, width, track.height()).intersected(track),
                   TerminalPalette::c(style.accent().color));
    }

private:
    QTimer *_frames;
    QElapsedTimer _clock;
    const QEasingCurve _curve{QEasingCurve::InOutCubic};
};

PollingBar::PollingBar(QString caption, QWidget *parent)
    : QWidget(parent)
    , _track(new Track(this))
    , _caption(new TerminalCornerTag(caption, std::nullopt, 10)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(_track);
    column->addWidget(_caption, 0, Qt::AlignLeft);
}

void PollingBar::setCaption(const QString &caption) {
    _caption->setText(caption);
}

QString PollingBar::caption() const {
    return _caption->text();
}

bool PollingBar::isMoving() const {
    return _track->moving();
}

// The sweep runs only while the bar can be seen, so a bar on a page the user left costs nothing.
void PollingBar::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    _track->start();
}

void PollingBar::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    _track->stop();
}

} // namespace orvo
