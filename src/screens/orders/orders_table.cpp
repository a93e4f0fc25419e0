/*
 * Builds the wide order list from separate row widgets: a header and one row per order, which
 * share margins, gap and column weights so that the columns line up without a common grid. A row
 * hands one callback to its text cells, to the keyboard and to its own mouse release, so each way
 * of choosing it opens the same order. The rows are fixed once built, and only the unseen dot
 * changes later; new orders, texts or colours need a new table.
 */
#include "screens/orders/orders_table.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/orders/order_texts.h"
#include "screens/orders/orders_style.h"
#include "screens/orders/unseen_dot.h"
#include "utils/formatters.h"
#include "widgets/elided_value_label.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/text_alignment.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <array>

namespace orvo {
namespace {

struct Column {
    const char *key;
    const char *fallback;
};

// The order must match the cells OrderRow adds and the weights in kOrdersTable, since all three
// are matched by position.
constexpr std::array<Column, 6> kColumns{{
    {"common.reference", "Reference"},
    {"user.service", "Service"},
    {"user.imei", "IMEI"},
    {"common.status", "Status"},
    {"common.date", "Date"},
    {"common.price", "Price"},
}};

// Changes a copy of the widget's palette and sets it back. The colour is fixed from then on and
// doesn't follow a later change of theme.
void colour(QWidget *widget, QRgb rgb) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, TerminalPalette::c(rgb));
    widget->setPalette(palette);
}

// Shared by the header and the rows; the header passes an empty onTap because it opens nothing.
ElidedValueLabel *cell(const QString &text, const QFont &font, QRgb rgb, const Translate &translate,
                       const std::function<void()> &onTap) {
    auto *label = new ElidedValueLabel;
    label->setValue(text);
    label->setCopyLabel(translate(QStringLiteral("common.copy"), QStringLiteral("Copy")));
    label->setFont(font);
    label->setOnTap(onTap);
    colour(label, rgb);
    return label;
}

// The header and the rows differ only in paddingV. In a row 1000 wide, two paddings of 16 and five
// gaps of 12 leave 908 for the cells, to be shared by weights that add up to 18.
QHBoxLayout *cellsRow(QWidget *row, int paddingV) {
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(kOrdersTable.paddingH, paddingV, kOrdersTable.paddingH, paddingV);
    layout->setSpacing(kOrdersTable.cellGap);
    return layout;
}

// The header on the card's fill with a line under it.
class HeaderRow : public QWidget {
public:
    explicit HeaderRow(const Translate &translate) {
        const auto &pal = TerminalStyle::instance().palette();
        const QFont font = textFont(TextRole::CapsLabel);
        auto *layout = cellsRow(this, kOrdersTable.headerPaddingV);
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            auto *label =
                cell(translate(QLatin1String(kColumns[i].key), QLatin1String(kColumns[i].fallback))
                         .toUpper(),
                     font, pal.textMuted, translate, {});
            // The last heading is aligned like the price cells below it.
            if (i + 1 == kColumns.size())
                label->setAlignment(layoutAligned(Qt::AlignRight | Qt::AlignVCenter));
            layout->addWidget(label, kOrdersTable.weights[i]);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const auto &pal = TerminalStyle::instance().palette();
        QPainter p(this);
        // Fills the bottom pixel row only; the rest stays unpainted, so the card's fill shows
        // through.
        p.fillRect(QRect(0, height() - 1, width(), 1), TerminalPalette::c(pal.line));
    }
};

// One order; lit while the pointer is over it, with a line under it unless it is the last.
class OrderRow : public QWidget {
public:
    OrderRow(const OrderItem &order, const Translate &translate, std::function<void()> onTap,
             bool last)
        : _onTap(std::move(onTap))
        , _last(last)
        , _dot(new UnseenDot(
              translate(QStringLiteral("watch.unseen_result"), QStringLiteral("New result")),
              this)) {
        // Hidden until showUnseen says otherwise, as the order itself doesn't carry the mark.
        _dot->hide();
        setCursor(Qt::PointingHandCursor);
        // Makes Qt send the hover events that event() turns into repaints.
        setAttribute(Qt::WA_Hover);
        kit::enableKeyboard(
            this, QAccessible::Button, [this] { _onTap(); }, 0);
        const auto &pal = TerminalStyle::instance().palette();
        const auto &weights = kOrdersTable.weights;
        auto *layout = cellsRow(this, kOrdersTable.rowPaddingV);
        // The cells take the member _onTap, because the parameter was moved from in the
        // initialiser list.
        layout->addWidget(cell(order.reference_id, textFont(TextRole::ReferenceSmall), pal.text,
                               translate, _onTap),
                          weights[0]);
        layout->addWidget(
            cell(order.service_name, textFont(TextRole::CopyMedium), pal.text, translate, _onTap),
            weights[1]);
        // A missing IMEI and an empty one both show as "-".
        const QString imei = order.imei.value_or(QString());
        layout->addWidget(cell(imei.isEmpty() ? QStringLiteral("-") : imei,
                               textFont(TextRole::CodeSmall), pal.textDim, translate, _onTap),
                          weights[2]);
        auto *status = new QWidget;
        // The badge's width must not widen this column, or the row would no longer line up with
        // the header. The stretch after the badge keeps it at the leading edge instead of spread
        // over the cell.
        status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *statusRow = new QHBoxLayout(status);
        statusRow->setContentsMargins(0, 0, 0, 0);
        statusRow->addWidget(new StatusBadge(order.status, translate));
        statusRow->addStretch(1);
        layout->addWidget(status, weights[3]);
        layout->addWidget(cell(formatApiDate(order.created_at), textFont(TextRole::CodeSmall),
                               pal.textDim, translate, _onTap),
                          weights[4]);
        auto *price = cell(orderAmountText(order), textFont(TextRole::FigureSmall), pal.text,
                           translate, _onTap);
        price->setAlignment(layoutAligned(Qt::AlignRight | Qt::AlignVCenter));
        layout->addWidget(price, weights[5]);
    }

    void setUnseen(bool unseen) { _dot->setVisible(unseen); }

protected:
    // The dot stays out of the layout, centred in the left padding, so the columns line up with
    // the header whether a row has it or not.
    void resizeEvent(QResizeEvent *event) override {
        QWidget::resizeEvent(event);
        // A dot 8 wide lands at x = (16 - 8) / 2 = 4, and in a row 40 high at y = 16. The position
        // depends on the height, so it is worked out at each resize.
        _dot->move((kOrdersTable.paddingH - _dot->width()) / 2, (height() - _dot->height()) / 2);
    }
    void paintEvent(QPaintEvent *) override {
        const auto &pal = TerminalStyle::instance().palette();
        QPainter p(this);
        // The hover fill goes first, so that the line stays visible on top of it.
        if (underMouse()) p.fillRect(rect(), TerminalPalette::c(pal.surfaceRaised));
        if (!_last) p.fillRect(QRect(0, height() - 1, width(), 1), TerminalPalette::c(pal.line));
    }
    bool event(QEvent *event) override {
        // Painting reads underMouse(), so the row must repaint when the pointer enters or leaves.
        // The event still goes on to the base class.
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
        return QWidget::event(event);
    }
    // QWidget ignores a press by default, which would pass it to the parent and the release with
    // it. Accepting it brings the release here.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override {
        // Letting go outside the row cancels the click, and other buttons don't open the order.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _onTap();
    }

private:
    std::function<void()> _onTap;
    bool _last;
    UnseenDot *_dot;
};

} // namespace

OrdersTable::OrdersTable(const QList<OrderItem> &orders, const Translate &translate,
                         std::function<void(qint64)> onOpen, QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new HeaderRow(translate));
    for (int i = 0; i < orders.size(); ++i) {
        // The callback holds copies of the id and of onOpen, so it doesn't depend on the list
        // passed in.
        const qint64 id = orders.at(i).id;
        auto *row = new OrderRow(
            orders.at(i), translate, [onOpen, id] { onOpen(id); }, i + 1 == orders.size());
        // _rows and _ids grow together, so the same index means the same order in both.
        _rows.append(row);
        _ids.append(id);
        column->addWidget(row);
    }
}

// Visits every row, so a mark that no longer applies is taken away as well. The cast holds because
// only the constructor fills _rows, and only with OrderRow objects.
void OrdersTable::showUnseen(const std::function<bool(qint64)> &isUnseen) {
    for (int i = 0; i < _rows.size(); ++i)
        static_cast<OrderRow *>(_rows.at(i))->setUnseen(isUnseen(_ids.at(i)));
}

} // namespace orvo
