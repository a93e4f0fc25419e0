#include "app/theme_fade.h"

#include "widgets/terminal/motion.h"

#include <QPainter>
#include <QWidget>

namespace orvo {

namespace {

// The old frame, painted at the animation's opacity; it takes no input so clicks reach the page.
class FadeOverlay : public QWidget {
public:
    FadeOverlay(QWidget *parent, QPixmap frame)
        : QWidget(parent)
        , _frame(std::move(frame))
        , _opacity(new Animation(this, [this] { _step(); })) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
        raise();
        show();
        _opacity->start(1, 0, ThemeFade::kDurationMs, QEasingCurve::InOutQuad);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setOpacity(_opacity->value());
        p.drawPixmap(rect(), _frame);
    }

private:
    void _step() {
        if (_opacity->value() <= 0) {
            deleteLater();
            return;
        }
        update();
    }

    QPixmap _frame;
    Animation *_opacity;
};

} // namespace

ThemeFade::ThemeFade(QWidget *window)
    : _window(window) {}

void ThemeFade::capture() {
    // A fade already running shows the oldest look, which is where the eye still is.
    if (Motion::reduced() || running() || !_window->isVisible()) return;
    _frame = _window->grab();
}

void ThemeFade::play() {
    if (_frame.isNull()) return;
    _overlay = new FadeOverlay(_window, std::move(_frame));
    _frame = QPixmap();
}

} // namespace orvo
