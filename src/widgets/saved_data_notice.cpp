/*
 * Tells the user that the screen shows saved data, either while an update is on its way or when
 * the client is offline. showCopy() is the way in: it hides the strip or fills in the message,
 * icon and button for the state of the copy. It records that state in _offline, which restyle()
 * and paintEvent() read for their colours, so the flag has to be set before either runs. The strip
 * starts hidden.
 */
#include "widgets/saved_data_notice.h"

#include "config/terminal_style.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace orvo {

SavedDataNotice::SavedDataNotice(std::function<void()> onRetry, QWidget *parent)
    : KitWidget(parent)
    , _icon(new QLabel)
    , _message(new QLabel)
    , _retry(new TerminalButton(QString(), TerminalButtonVariant::Ghost, TerminalButtonSize::Sm)) {
    _message->setWordWrap(true);
    // A translated message is shown as it stands, with no markup read into it.
    _message->setTextFormat(Qt::PlainText);
    // Beside its icon in every language: the layout stays left to right, right-to-left text too.
    _message->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    _retry->setOnPressed(std::move(onRetry));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kSavedDataNotice.padding);
    row->setSpacing(kSavedDataNotice.gap);
    row->addWidget(_icon);
    row->addWidget(_message, 1);
    row->addWidget(_retry);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setVisible(false);
    restyle();
}

// Both times are turned to local time before their days are compared. At UTC+2, data saved at
// 23:30 UTC count as saved at 01:30 the next day, so on that day only "01:30" is shown.
QString SavedDataNotice::savedTime(const QDateTime &savedAt, const QDateTime &now) {
    const QDateTime local = savedAt.toLocalTime();
    if (local.date() == now.toLocalTime().date()) return local.toString(QStringLiteral("HH:mm"));
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

void SavedDataNotice::showCopy(const SavedCopy &copy, const TranslateFn &t) {
    if (!copy.isShown()) {
        setVisible(false);
        return;
    }
    // Every other state that is shown reads as updating.
    _offline = copy.state() == SavedCopy::State::Offline;
    const QString time = savedTime(copy.savedAt(), QDateTime::currentDateTime());
    // The text is translated first and the time filled in after, so a translation needs its own %1
    // to show the time.
    _message->setText(_offline ? t(QStringLiteral("snapshot.offline"),
                                   QStringLiteral("Offline — showing saved data from %1"))
                                     .arg(time)
                               : t(QStringLiteral("snapshot.updating"),
                                   QStringLiteral("Saved data from %1 — updating…"))
                                     .arg(time));
    // Set on each call, so the label follows the translator that was passed in.
    _retry->setLabel(t(QStringLiteral("common.retry"), QStringLiteral("Retry")));
    _retry->setVisible(_offline);
    _icon->setText(
        MaterialIcon::glyph(_offline ? QStringLiteral("cloud_off") : QStringLiteral("history")));
    // The colours depend on _offline, which may just have changed.
    restyle();
    // Comes last, so the strip appears with its text and colours already in place.
    setVisible(true);
}

QString SavedDataNotice::text() const {
    return _message->text();
}

// Offline, the icon takes the warning colour and the message the normal text colour; while
// updating, both are dimmed.
void SavedDataNotice::restyle() {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    const QColor accent = TerminalPalette::c(_offline ? palette.warn : palette.textDim);
    paintLabel(_icon, MaterialIcon::font(kSavedDataNotice.icon), accent);
    paintLabel(_message, textFont(kSavedDataNotice.message),
               TerminalPalette::c(_offline ? palette.text : palette.textDim));
    update();
}

void SavedDataNotice::paintEvent(QPaintEvent *) {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    QPainter p(this);
    const QColor warn = TerminalPalette::c(palette.warn);
    p.fillRect(rect(), _offline ? kit::tinted(warn, kSavedDataNotice.fillAlpha)
                                : TerminalPalette::c(palette.surface));
    // Drawn after the fill, as it covers the lowest pixel row of the same area.
    p.fillRect(QRect(0, height() - 1, width(), 1),
               _offline ? kit::tinted(warn, kSavedDataNotice.lineAlpha)
                        : TerminalPalette::c(palette.line));
}

} // namespace orvo
