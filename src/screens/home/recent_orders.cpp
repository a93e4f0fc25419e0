/*
 * Draws the heading above the recent orders and the rows below it. An OrderRow copies what it
 * needs from the order when it is built and does not follow later changes, so a changed order
 * needs a new row. Its child widgets ignore the mouse, which leaves hover, press and context menu
 * to the row itself. Only a plain row acts on clicks and paints a highlight; any other passes
 * presses on to its base class.
 */
#include "screens/home/recent_orders.h"

#include "config/terminal_style.h"
#include "data/repositories/session_manager.h"
#include "screens/home/home_style.h"
#include "utils/formatters.h"
#include "widgets/clamped_text.h"
#include "widgets/glyph_icon.h"
#include "widgets/terminal/copy_menu.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/terminal_caption.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orvo {
namespace {

// The header's link: a corner-tag caption and an arrow acting as one button.
class NextLink : public QAbstractButton {
public:
    explicit NextLink(const QString &text) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        kit::enableKeyboard(this, 4);
        setAccessibleName(text);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(kOrderRow.linkPadding);
        row->setSpacing(kOrderRow.linkGap);
        auto *caption = new TerminalCornerTag(text);
        // Clicks on the words have to land on the button, not on the caption covering it.
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(caption);
        row->addWidget(new GlyphIcon(QStringLiteral("arrow_forward"), kOrderRow.linkArrow,
                                     &TerminalPalette::textMuted));
    }

protected:
    // QAbstractButton leaves this pure, so it must be defined; the child widgets already draw the
    // words and the arrow.
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

RecentOrdersHeader::RecentOrdersHeader(const QString &title, const QString &link,
                                       std::function<void()> onLink, QWidget *parent)
    : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new TerminalLabel(title), 1, Qt::AlignVCenter);
    auto *next = new NextLink(link);
    // onLink is called without a check, so it must not be empty.
    connect(next, &QAbstractButton::clicked, this, [onLink] { onLink(); });
    row->addWidget(next, 0, Qt::AlignVCenter);
    _link = next;
}

// The amount kept for copying has no currency, unlike the price on screen, and the menu's labels
// are translated once, here.
OrderRow::OrderRow(const OrderItem &order, const Translate &translate, bool plain,
                   std::function<void()> onTap, QWidget *parent)
    : KitWidget(parent)
    , _orderId(order.id)
    , _reference(order.reference_id)
    , _amount(formatMoney(order.price, SessionManager::instance().getDecimalPlaces()))
    , _copyReference(
          translate(QStringLiteral("orders.copy_reference"), QStringLiteral("Copy reference")))
    , _copyAmount(translate(QStringLiteral("orders.copy_amount"), QStringLiteral("Copy amount")))
    , _plain(plain)
    , _onTap(std::move(onTap)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kOrderRow.padding);
    row->setSpacing(kOrderRow.gap);

    auto *left = new QVBoxLayout;
    left->setSpacing(kOrderRow.lineGap);
    auto *top = new QHBoxLayout;
    top->setSpacing(kOrderRow.tagGap);
    top->addWidget(new ClampedText(order.reference_id, KitFont(TextRole::CodeSmallStrong), 1,
                                   &TerminalPalette::textMuted),
                   0);
    top->addWidget(new StatusBadge(order.status, translate), 0);
    top->addStretch(1);
    left->addLayout(top);
    left->addWidget(new ClampedText(order.service_name, KitFont(TextRole::ItemMedium), 1,
                                    &TerminalPalette::text));
    // An order without a date gets no line for it, which makes its row shorter.
    if (order.created_at) left->addWidget(new TerminalCornerTag(formatApiDate(order.created_at)));
    row->addLayout(left, 1);

    auto *price = new ClampedText(priceText(order), KitFont(TextRole::PriceMedium), 1,
                                  &TerminalPalette::text, Qt::AlignRight);
    price->setTabular(true);
    // The price keeps the width it asks for, and the texts at the left take the rest.
    price->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(price, 0, Qt::AlignVCenter);

    // This has to follow the layout work: widgets in a nested layout become children of the row
    // only once that layout is attached to it.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (_plain) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        kit::enableKeyboard(
            this, QAccessible::Button,
            [this] {
                if (_onTap) _onTap();
            },
            0);
    }
}

QString OrderRow::priceText(const OrderItem &order) {
    return order.currency.value_or(QString()) + QLatin1Char(' ') +
           formatMoney(order.price, SessionManager::instance().getDecimalPlaces());
}

QMenu *OrderRow::openCopyMenu(const QPoint &globalPos) {
    // Each pair holds a menu label and the text it copies.
    return popUpCopyMenu(this, {{_copyReference, _reference}, {_copyAmount, _amount}}, globalPos);
}

void OrderRow::contextMenuEvent(QContextMenuEvent *event) {
    openCopyMenu(event->globalPos());
}

void OrderRow::paintEvent(QPaintEvent *) {
    // A press fills the row at full strength, hovering at half; when both apply, the press wins.
    if (!_plain || !(_pressed || _hovered)) return;
    QPainter p(this);
    QColor fill = TerminalPalette::c(TerminalStyle::of(this).palette().surfaceRaised);
    if (!_pressed) fill.setAlphaF(0.5);
    p.fillRect(rect(), fill);
}

// A row that is not plain leaves the press to the base class, since the card around it opens the
// order.
void OrderRow::mousePressEvent(QMouseEvent *event) {
    if (!_plain || event->button() != Qt::LeftButton) {
        KitWidget::mousePressEvent(event);
        return;
    }
    _pressed = true;
    update();
}

void OrderRow::mouseReleaseEvent(QMouseEvent *event) {
    if (!_plain || !_pressed) {
        KitWidget::mouseReleaseEvent(event);
        return;
    }
    // The state is reset before the callback, and nothing touches the row after it. Releasing
    // outside the row clears the highlight without opening the order, so a press can be cancelled
    // by dragging away.
    _pressed = false;
    update();
    if (rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

void OrderRow::enterEvent(QEnterEvent *event) {
    _hovered = true;
    update();
    KitWidget::enterEvent(event);
}

void OrderRow::leaveEvent(QEvent *event) {
    // Only the hover ends here; a press still under way keeps its fill until the button is
    // released.
    _hovered = false;
    update();
    KitWidget::leaveEvent(event);
}

} // namespace orvo
