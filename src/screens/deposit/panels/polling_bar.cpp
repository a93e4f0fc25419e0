#include "screens/deposit/panels/polling_bar.h"

#include "config/terminal_style.h"
#include "widgets/terminal/motion.h"
#include "widgets/terminal/terminal_caption.h"

#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {
constexpr int kSweepMs = 1500;
constexpr int kTrackHeight = 2;
constexpr qreal kSegment = 0.4; // share of the track the moving segment covers
} // namespace

// The 2 px track with a segment sliding across it, left to right, over and over.
class PollingBar::Track : public QWidget {
public:
    explicit Track(QWidget *parent)
        : QWidget(parent)
        , _sweep(new Animation(this, [this] { update(); })) {
        _sweep->setLooping(true);
        setFixedHeight(kTrackHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        TerminalStyle::repaintOnChange(this);
    }

    bool moving() const { return _sweep->running(); }
    void start() { _sweep->start(0, 1, kSweepMs, QEasingCurve::InOutCubic); }
    void stop() { _sweep->jumpTo(0); }

protected:
    void paintEvent(QPaintEvent *) override {
        const auto &style = TerminalStyle::of(this);
        QPainter p(this);
        const QRectF track(rect());
        p.fillRect(track, TerminalPalette::c(style.palette().surfaceRaised));
        const qreal width = track.width() * kSegment;
        const qreal left = -width + (track.width() + width) * _sweep->value();
        p.fillRect(QRectF(left, 0, width, track.height()).intersected(track),
                   TerminalPalette::c(style.accent().color));
    }

private:
    Animation *_sweep;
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
