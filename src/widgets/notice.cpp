/*
 * Shows a message over the bottom of a window and removes it after a set time. show() retires
 * earlier notices, makes the new one a child of the window, places it before it becomes visible
 * and starts the timer that deletes it. Until then an event filter on the window places it again
 * at each resize. Measuring and painting share one font and padding, so the text fits its box.
 */
#include "widgets/notice.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/kit_style.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace orvo {
namespace {

constexpr int kShortMs = 1000;
constexpr int kDefaultMs = 4000;
constexpr int kPaddingH = 16;
constexpr int kPaddingV = 14;
constexpr int kMargin = 16;
constexpr int kMaxWidth = 560;

QFont noticeFont() {
    return kitFont(TerminalTokens::uiFont(), 13, 400);
}

} // namespace

int Notice::durationMs(Duration duration) {
    return duration == Duration::Short ? kShortMs : kDefaultMs;
}

Notice::Notice(QWidget *window, const QString &text)
    : KitWidget(window)
    , _text(text) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    window->installEventFilter(this);
}

Notice *Notice::show(QWidget *window, const QString &text, Duration duration) {
    // Notices are parented straight to their window, so direct children are enough to find the old
    // ones.
    for (Notice *old : window->findChildren<Notice *>(Qt::FindDirectChildrenOnly))
        retire(old);
    auto *notice = new Notice(window, text);
    notice->_place();
    // The static show() hides the inherited one, which therefore has to be named in full.
    notice->QWidget::show();
    notice->raise();
    // The notice is also the timer's context, so if the window deletes it first the pending call
    // is dropped.
    QTimer::singleShot(durationMs(duration), notice, &QObject::deleteLater);
    return notice;
}

QSize Notice::sizeHint() const {
    const QFontMetrics metrics(noticeFont());
    // A 400 px window leaves min(560, 368) - 32 = 336 px for text; a wide one stops at 528. In a
    // very narrow window this can turn negative, hence the floor of 1 below.
    const int available = qMin(kMaxWidth, parentWidget()->width() - 2 * kMargin) - 2 * kPaddingH;
    const QRect text =
        metrics.boundingRect(QRect(0, 0, qMax(1, available), 10000), Qt::TextWordWrap, _text);
    return {text.width() + 2 * kPaddingH, text.height() + 2 * kPaddingV};
}

void Notice::_place() {
    const QSize size = sizeHint();
    const QWidget *window = parentWidget();
    setGeometry((window->width() - size.width()) / 2, window->height() - size.height() - kMargin,
                size.width(), size.height());
}

bool Notice::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) _place();
    return KitWidget::eventFilter(watched, event);
}

void Notice::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    kit::paintFrame(p, rect(), QColor::fromRgba(pal.surfaceRaised), QColor::fromRgba(pal.line),
                    kit::kFrame);
    p.setFont(noticeFont());
    p.setPen(QColor::fromRgba(pal.text));
    p.drawText(rect().adjusted(kPaddingH, kPaddingV, -kPaddingH, -kPaddingV),
               Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft, _text);
}

} // namespace orvo
