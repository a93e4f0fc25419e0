/*
 * Shows which page of a paged list is current and reports the page the user asks for. The previous
 * and next buttons live as long as the controls, while the widget between them is thrown away and
 * built again by _rebuild() from _current, _total and _compact. A click only hands a page number
 * to the callback; the display moves when the owner answers with setPage(). The middle is a row of
 * PageButton or a single PageIndicator, and the accessors read their answers back from whichever
 * is there.
 */
#include "widgets/pagination_controls.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "widgets/icon_button.h"
#include "widgets/pagination_window.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_widget.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace orvo {
namespace {

constexpr int kPageSide = 32;
constexpr int kPageSpacing = 2;
constexpr int kGap = 4;

// One page number: the current page as a filled button in the disabled look, every other page
// as a flat text button.
class PageButton : public KitButton {
public:
    PageButton(int page, bool current)
        : _current(current) {
        setText(QString::number(page));
        setFixedSize(kPageSide, kPageSide);
        // Half the side as the radius makes the focus shape match the round fill of the current
        // page.
        kit::enableKeyboard(this, kPageSide / 2.0);
        // The current page cannot be clicked, so the callback is not asked for the page already
        // shown.
        setEnabled(!current);
        if (!current) setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const auto &pal = TerminalStyle::of(this).palette();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fg = QColor::fromRgba(pal.text);
        if (_current) {
            QColor fill = fg;
            fill.setAlphaF(0.12);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(rect()), kPageSide / 2.0, kPageSide / 2.0);
            fg.setAlphaF(0.38);
        } else {
            fg = AccentInk::on(TerminalStyle::of(this), pal.surface);
        }
        p.setFont(kitFont(TerminalTokens::uiFont(), 12, 500));
        p.setPen(fg);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool _current;
};

// "current / total" in the small body style, weight 500.
class PageIndicator : public KitWidget {
public:
    explicit PageIndicator(QString text)
        : _text(std::move(text)) {
        kit::exposeText(this, _text);
    }
    const QString &text() const { return _text; }
    QSize sizeHint() const override {
        const QFontMetrics metrics(_style().font);
        return {metrics.horizontalAdvance(_text) + 2, metrics.height()};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const TextStyle style = _style();
        QPainter p(this);
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    // Measuring and painting both take their style from here, so the size hint fits the font that
    // is drawn. It is worked out on each call rather than stored, which lets a new palette show at
    // the next repaint.
    TextStyle _style() const {
        TextStyle style = textStyle(TextRole::BodySmall, TerminalTokens::uiFont(),
                                    TerminalStyle::of(this).palette());
        style.font.setWeight(QFont::Medium);
        return style;
    }

    QString _text;
};

} // namespace

PaginationControls::PaginationControls(int current, int total,
                                       std::function<void(int)> onPageChanged, bool compact,
                                       QWidget *parent)
    : QWidget(parent)
    , _current(current)
    , _total(total)
    , _onPageChanged(std::move(onPageChanged))
    , _compact(compact)
    , _previous(
          new IconButton(QStringLiteral("chevron_left"), QStringLiteral("Previous"), true, this))
    , _next(new IconButton(QStringLiteral("chevron_right"), QStringLiteral("Next"), true, this))
    , _row(new QHBoxLayout(this)) {
    _row->setSpacing(kGap);
    // Connected once for the life of the button: the handler reads _current at the time of the
    // click, so it follows setPage() without being connected again.
    connect(_previous, &QAbstractButton::clicked, this, [this] {
        if (_onPageChanged) _onPageChanged(_current - 1);
    });
    connect(_next, &QAbstractButton::clicked, this, [this] {
        if (_onPageChanged) _onPageChanged(_current + 1);
    });
    _rebuild();
}

void PaginationControls::setPage(int current, int total) {
    _current = current;
    _total = total;
    _rebuild();
}

// Read back from the button texts, so the current page is in the list too, although its button is
// disabled.
QList<int> PaginationControls::pageButtons() const {
    QList<int> pages;
    if (!_indicator) return pages;
    for (auto *button : _indicator->findChildren<QAbstractButton *>())
        pages << button->text().toInt();
    return pages;
}

QString PaginationControls::indicatorText() const {
    // PageIndicator has no Q_OBJECT, so qobject_cast could not tell it apart. The cast gives null
    // for a row of page buttons and for no indicator at all, and both end in an empty string.
    const auto *indicator = dynamic_cast<const PageIndicator *>(_indicator);
    return indicator ? indicator->text() : QString();
}

// Brings the widgets in line with the current values: takes the old row apart, then, with more
// than one page, lays out a new one. It runs in full on each call, even when the numbers have not
// changed.
void PaginationControls::_rebuild() {
    const bool shown = _total > 1;
    if (!shown)
        hide();
    else if (isHidden() && parentWidget())
        show();
    // With one page or none the height hint is ignored, so the controls ask for no room.
    setSizePolicy(QSizePolicy::Preferred, shown ? QSizePolicy::Fixed : QSizePolicy::Ignored);
    // Deleting a layout item leaves its widget alive: the stretches go, while the two arrow
    // buttons stay and are added again below. The indicator is deleted on its own.
    while (QLayoutItem *item = _row->takeAt(0))
        delete item;
    delete _indicator;
    // The early return below leaves no indicator, and the accessors test this pointer.
    _indicator = nullptr;
    if (!shown) {
        _previous->hide();
        _next->hide();
        return;
    }
    const int padding = _compact ? 8 : 12;
    _row->setContentsMargins(0, padding, 0, padding);
    // On page 1 of 7 only next is enabled, on page 7 only previous.
    _previous->setEnabled(_current >= 2);
    _next->setEnabled(_current < _total);

    // Five pages still read as "2 / 5"; from six on the window always has five numbers to show.
    // Compact controls keep the text for any count.
    if (!_compact && _total > 5) {
        _indicator = new QWidget;
        auto *pages = new QHBoxLayout(_indicator);
        pages->setContentsMargins(0, 0, 0, 0);
        pages->setSpacing(kPageSpacing);
        const auto window = PaginationWindow::around(_current, _total);
        for (int page = window.start; page <= window.end; ++page) {
            auto *button = new PageButton(page, page == _current);
            // The page is captured by value, since the loop variable moves on before a click
            // comes.
            connect(button, &QAbstractButton::clicked, this, [this, page] {
                if (_onPageChanged) _onPageChanged(page);
            });
            pages->addWidget(button);
        }
    } else {
        _indicator = new PageIndicator(QStringLiteral("%1 / %2").arg(_current).arg(_total));
    }
    // Equal stretches at both ends keep the group centred.
    _row->addStretch(1);
    _row->addWidget(_previous);
    _row->addWidget(_indicator);
    _row->addWidget(_next);
    _row->addStretch(1);
    // A call with a single page hid these two explicitly, so showing the controls alone would not
    // bring them back.
    _previous->show();
    _next->show();
}

} // namespace orvo
