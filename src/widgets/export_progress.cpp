/*
 * Floats a progress strip over the bottom of a screen widget, with a text, a bar and a cancel
 * button. The strip places itself: _place takes the size from sizeHint and centres it, and runs
 * again on new progress, a new label or a resize of the screen. The button is the one child in the
 * layout; paintEvent draws the text and the bar in the room its geometry leaves. It starts hidden,
 * and nothing here shows it, so that is up to the owner.
 */
#include "widgets/export_progress.h"

#include "config/terminal_style.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/terminal_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>

namespace orvo {

ExportProgress::ExportProgress(QWidget *screen, std::function<void()> onCancel)
    : KitWidget(screen)
    , _cancel(new TerminalButton(QString(), TerminalButtonVariant::Ghost, TerminalButtonSize::Sm)) {
    _cancel->setOnPressed(std::move(onCancel));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kExportProgress.paddingH, kExportProgress.paddingV,
                            kExportProgress.paddingH, kExportProgress.paddingV);
    row->setSpacing(kExportProgress.gap);
    // Pushes the button to the end of the row, which Qt mirrors to the left in right-to-left
    // layouts.
    row->addStretch(1);
    row->addWidget(_cancel, 0, Qt::AlignVCenter);
    screen->installEventFilter(this);
    hide();
}

void ExportProgress::setProgress(const QString &text, int done, int total) {
    _text = text;
    _done = done;
    _total = total;
    setAccessibleName(text);
    _place();
    update();
}

void ExportProgress::setCancelLabel(const QString &label) {
    _cancel->setLabel(label);
    // Another label can change the button's height, on which the strip's own height depends.
    _place();
}

QSize ExportProgress::sizeHint() const {
    const QFontMetrics metrics(textFont(kExportProgress.text));
    // The taller side decides: with a text of 16, a gap of 6 and a bar of 4, a button of 28 wins
    // over 26.
    const int content = qMax(_cancel->sizeHint().height(),
                             metrics.height() + kExportProgress.gap + kExportProgress.barHeight);
    const int room = parentWidget()->width() - 2 * kExportProgress.margin;
    // The width follows the screen up to maxWidth: a screen of 400 with margins of 16 leaves 368.
    // A screen narrower than its margins gives 0, not a negative width.
    return {qMax(0, qMin(kExportProgress.maxWidth, room)), content + 2 * kExportProgress.paddingV};
}

void ExportProgress::_place() {
    const QSize size = sizeHint();
    const QWidget *screen = parentWidget();
    setGeometry((screen->width() - size.width()) / 2,
                screen->height() - size.height() - kExportProgress.margin, size.width(),
                size.height());
    // Siblings added to the screen later would otherwise cover the strip.
    raise();
}

bool ExportProgress::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) _place();
    return KitWidget::eventFilter(watched, event);
}

void ExportProgress::paintEvent(QPaintEvent *) {
    const TerminalStyle &style = TerminalStyle::of(this);
    const auto &pal = style.palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    kit::paintFrame(p, rect(), TerminalPalette::c(pal.surfaceRaised), TerminalPalette::c(pal.line),
                    kit::kCardFrame);

    // The text and the bar share the room beside the button, on its left or, right to left,
    // on its right; the bar fills from where the text starts.
    const QRect button = _cancel->geometry();
    QRect room(kExportProgress.paddingH, 0, width() - 2 * kExportProgress.paddingH, height());
    // QRect's right() is the last pixel inside, hence the 1 in both branches: a button starting at
    // 300 with a gap of 12 puts the room's right at 287, leaving pixels 288 to 299 free.
    if (isRightToLeft())
        room.setLeft(button.right() + 1 + kExportProgress.gap);
    else
        room.setRight(button.left() - 1 - kExportProgress.gap);
    const QFont font = textFont(kExportProgress.text);
    const QFontMetrics metrics(font);
    // Text, gap and bar are centred vertically as one block.
    const int top =
        (height() - metrics.height() - kExportProgress.gap - kExportProgress.barHeight) / 2;
    p.setFont(font);
    p.setPen(TerminalPalette::c(pal.text));
    p.drawText(QRect(room.left(), top, room.width(), metrics.height()),
               QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft) | Qt::AlignVCenter,
               metrics.elidedText(_text, Qt::ElideRight, room.width()));

    const QRect bar(room.left(), top + metrics.height() + kExportProgress.gap, room.width(),
                    kExportProgress.barHeight);
    p.fillRect(bar, TerminalPalette::c(pal.line));
    // Without a known total just the empty track is drawn, and the division below is never by
    // zero.
    if (_total > 0) {
        // The count is held between 0 and the total, so 7 of 5 fills the bar and no more.
        // Multiplying first keeps the integer division useful: 200 * 3 / 8 is 75, while 3 / 8
        // alone would be 0.
        const int filled = bar.width() * qBound(0, _done, _total) / _total;
        // visualRect mirrors the filled part within the bar: right to left, 75 of 200 pixels in a
        // bar starting at 100 begin at 225.
        p.fillRect(QStyle::visualRect(layoutDirection(), bar,
                                      QRect(bar.left(), bar.top(), filled, bar.height())),
                   TerminalPalette::c(style.accent().color));
    }
}

} // namespace orvo
