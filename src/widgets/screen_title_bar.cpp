/*
 * Lays out a fixed-height title bar with an optional back button, and paints its background with a
 * line along the lower edge. The label keeps its own font and palette, so _restyle() has to set
 * them again whenever the style reports a change, while paintEvent() looks its colours up on each
 * repaint.
 */
#include "widgets/screen_title_bar.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "widgets/icon_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace orvo {
namespace {

constexpr int kHeight = 56;

} // namespace

ScreenTitleBar::ScreenTitleBar(std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
    , _title(new QLabel) {
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 16, 0);
    row->setSpacing(4);
    if (onBack) {
        _back = new IconButton(QStringLiteral("arrow_back"), QString(), false);
        // The handler holds its own copy of the action, which lives as long as the connection.
        connect(_back, &QAbstractButton::clicked, this, [onBack] { onBack(); });
        row->addWidget(_back);
    } else {
        // Stands in for the button: the title starts 12 + 8 = 20 pixels in.
        row->addSpacing(8);
    }
    _title->setTextFormat(Qt::PlainText);
    row->addWidget(_title, 1);
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, [this] { _restyle(); });
    _restyle();
}

void ScreenTitleBar::setTitle(const QString &title) {
    _title->setText(title);
}

void ScreenTitleBar::setBackLabel(const QString &label) {
    // Without a back action there is no button to name.
    if (!_back) return;
    _back->setToolTip(label);
    _back->setAccessibleName(label);
}

QString ScreenTitleBar::title() const {
    return _title->text();
}

void ScreenTitleBar::_restyle() {
    const TextStyle style = textStyle(TextRole::HeadlineSmall, TerminalTokens::displayFont(),
                                      TerminalStyle::of(this).palette());
    _title->setFont(style.font);
    // Starts from the label's own palette, so only the text colour changes.
    QPalette palette = _title->palette();
    palette.setColor(QPalette::WindowText, style.color);
    _title->setPalette(palette);
    update();
}

void ScreenTitleBar::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    p.fillRect(rect(), TerminalPalette::c(pal.bg));
    // Has to follow the background fill, which would otherwise paint over it.
    p.fillRect(QRect(0, height() - 1, width(), 1), TerminalPalette::c(pal.line));
}

} // namespace orvo
