/*
 * Builds a read-only view of one order: a card of stacked sections and, when there is a result, a
 * second dashed card below it. The constructor does the whole job once, from its own copy of the
 * order, and leaves out optional parts whose value is missing. Each call to _detailRow also
 * records what it shows, so the order of the calls is the order rows() reports. Text colours,
 * fonts and translations are read during construction, so a change of order, theme or language
 * needs a new panel, while the halo and the dividers look their colours up when they paint.
 */
#include "screens/order_detail/order_detail_panel.h"

#include "config/accent_ink.h"
#include "config/status_style.h"
#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "data/repositories/session_manager.h"
#include "platform/clipboard.h"
#include "screens/order_detail/order_detail_style.h"
#include "screens/screen_support.h"
#include "utils/elapsed.h"
#include "utils/formatters.h"
#include "utils/html_text.h"
#include "widgets/elided_value_label.h"
#include "widgets/html_view.h"
#include "widgets/notice.h"
#include "widgets/status_badge.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr kit::IconTileStyle kHalo{.frame = {.border = 1.5, .inset = 1, .round = true}, .icon = 26};

// The round status mark of the hero: the status colour faint inside, stronger as a ring.
class StatusHalo : public QWidget {
public:
    explicit StatusHalo(const QString &status)
        : _status(status) {
        // The widget paints itself and has no layout to size it, so the size is fixed here; equal
        // sides keep the round frame a circle.
        setFixedSize(kOrderDetail.halo, kOrderDetail.halo);
    }

protected:
    // The status colour is looked up on each paint, not stored, and serves as the fill at 0.15,
    // the ring at 0.5 and the icon at full strength.
    void paintEvent(QPaintEvent *) override {
        const QColor color = statusColor(_status);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        kit::paintIconTile(p, rect(), statusIcon(_status),
                           {kit::tinted(color, 0.15), kit::tinted(color, 0.5), color}, kHalo);
    }

private:
    QString _status;
};

// A one-pixel line between the sections of the card.
class Divider : public QWidget {
public:
    Divider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter(this).fillRect(rect(),
                                TerminalPalette::c(TerminalStyle::instance().palette().line));
    }
};

// Works on a copy of the widget's own palette and replaces only the foreground text role, so the
// other roles keep their values.
void colour(QWidget *widget, QRgb rgb) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, TerminalPalette::c(rgb));
    widget->setPalette(palette);
}

// The copy button's text, and the copy entry of every value's context menu.
QString copyText(const QWidget *panel) {
    return OrvoAppState::of(panel).t(QStringLiteral("common.copy"), QStringLiteral("Copy"));
}

// A whole value, never shortened; the long ones wrap where the caller says so.
ElidedValueLabel *text(const QString &value, const QFont &font, QRgb rgb,
                       const QString &copyLabel) {
    auto *label = new ElidedValueLabel;
    label->setElided(false);
    label->setValue(value);
    label->setCopyLabel(copyLabel);
    label->setFont(font);
    colour(label, rgb);
    return label;
}

// Passing owner to the constructor installs the layout there, so widgets added to it later become
// children of owner. Empty braces for the margins mean zero on all sides.
QVBoxLayout *column(QWidget *owner, const QMargins &margins, int spacing) {
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

OrderDetailPanel::OrderDetailPanel(const OrderItem &order, QWidget *parent)
    : QWidget(parent)
    , _order(order) {
    const OrvoAppState &app = OrvoAppState::of(this);
    const auto t = [&app](const char *key, const char *fallback) {
        return app.t(QLatin1String(key), QLatin1String(fallback));
    };

    auto *main = new QWidget;
    auto *sections = column(main, {}, 0);
    sections->addWidget(_heroSection());
    sections->addWidget(new Divider);
    sections->addWidget(_referenceSection());
    sections->addWidget(new Divider);

    // The rows are gathered first, so the loop below can put dividers between them without knowing
    // which optional ones exist. With an IMEI and a creation date there are six rows and five
    // dividers; with neither, four rows and three dividers.
    QList<QWidget *> rows;
    rows << _detailRow(t("user.service", "Service"), _order.service_name);
    rows << _detailRow(t("common.type", "Type"), _order.service_type);
    if (_order.imei && !_order.imei->isEmpty())
        rows << _detailRow(t("user.imei", "IMEI"), *_order.imei);
    // An order without a quantity is shown as 1.
    rows << _detailRow(t("user.quantity", "Quantity"),
                       QString::number(_order.quantity.value_or(1)));
    // The session decides the decimal places and the app state the currency text; an order without
    // a currency passes an empty string, so the fallback is left to currencyFor.
    rows << _detailRow(t("common.price", "Price"),
                       formatCurrency(_order.price, SessionManager::instance().getDecimalPlaces()) +
                           QLatin1Char(' ') + app.currencyFor(_order.currency.value_or(QString())));
    if (_order.created_at)
        rows << _detailRow(t("common.date", "Date"), formatApiDate(_order.created_at, true));
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0) sections->addWidget(new Divider);
        sections->addWidget(rows.at(i));
    }
    if (_order.completed_at) {
        // Must be set before the row below is built, which takes it as its trailing tag. When
        // elapsedBetween gives nothing, the string is empty and _detailRow adds no tag.
        _completedTag = elapsedBetween(_order.created_at, _order.completed_at).value_or(QString());
        sections->addWidget(new Divider);
        sections->addWidget(_detailRow(t("common.order_status_completed", "Completed"),
                                       formatApiDate(_order.completed_at, true), _completedTag));
    }
    if (_order.comments && !_order.comments->isEmpty()) {
        sections->addWidget(new Divider);
        sections->addWidget(_commentsSection());
    }

    auto *layout = column(this, {}, 0);
    layout->addWidget(new TerminalCard(main, {.brackets = true}));
    if (_order.hasResult()) {
        layout->addSpacing(kOrderDetail.resultGap);
        layout->addWidget(new TerminalLabel(t("mobile.result", "Result")));
        layout->addSpacing(kOrderDetail.resultLabelGap);
        layout->addWidget(_resultCard());
    }
}

// The column's own spacing is zero because the gaps differ: 12 pixels below the halo, and 6 above
// the completion date, which are added only together with that date.
QWidget *OrderDetailPanel::_heroSection() {
    const auto &pal = TerminalStyle::instance().palette();
    auto *hero = new QWidget;
    auto *layout = column(hero, kOrderDetail.heroPadding, 0);
    layout->addWidget(new StatusHalo(_order.status), 0, Qt::AlignHCenter);
    layout->addSpacing(kOrderDetail.heroGap);
    auto *status = text(StatusBadge::labelFor(_order.status, translatorOf(this)),
                        textFont(kOrderDetail.status), pal.text, copyText(this));
    status->setAlignment(Qt::AlignHCenter);
    layout->addWidget(status);
    if (_order.completed_at) {
        layout->addSpacing(kOrderDetail.completedGap);
        layout->addWidget(new TerminalCornerTag(formatApiDate(_order.completed_at)), 0,
                          Qt::AlignHCenter);
    }
    return hero;
}

// The left side has the stretch, so a long reference wraps in the spare width while the badge
// stays centred against however many lines result.
QWidget *OrderDetailPanel::_referenceSection() {
    const auto &pal = TerminalStyle::instance().palette();
    auto *section = new QWidget;
    auto *row = new QHBoxLayout(section);
    row->setContentsMargins(kOrderDetail.referencePadding);
    row->setSpacing(kOrderDetail.rowGap);
    auto *left = new QVBoxLayout;
    left->setSpacing(kOrderDetail.lineGap);
    left->addWidget(new TerminalLabel(
        OrvoAppState::of(this).t(QStringLiteral("common.reference"), QStringLiteral("Reference"))));
    auto *reference =
        text(_order.reference_id, textFont(kOrderDetail.reference), pal.text, copyText(this));
    reference->setWordWrap(true);
    left->addWidget(reference);
    row->addLayout(left, 1);
    row->addWidget(new StatusBadge(_order.status, translatorOf(this)), 0, Qt::AlignVCenter);
    return section;
}

// Returns a widget without a parent, which the caller must add to a layout, and appends the pair
// to _rows as a side effect. Calling it for a row that is not shown would make rows() disagree
// with the panel. The trailing text is not recorded.
QWidget *OrderDetailPanel::_detailRow(const QString &label, const QString &value,
                                      const QString &trailing) {
    _rows.append({label, value});
    const auto &pal = TerminalStyle::instance().palette();
    auto *rowWidget = new QWidget;
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(kOrderDetail.rowPadding);
    row->setSpacing(kOrderDetail.rowGap);
    auto *name = new TerminalLabel(label);
    // One fixed width lines the values up: with a padding of 20 and a gap of 12, each value starts
    // 20 + 120 + 12 = 152 pixels from the row's leading edge.
    name->setFixedWidth(kOrderDetail.labelColumn);
    row->addWidget(name, 0, Qt::AlignTop);
    auto *shown = text(value, textFont(kOrderDetail.value), pal.text, copyText(this));
    shown->setWordWrap(true);
    row->addWidget(shown, 1);
    if (!trailing.isEmpty()) row->addWidget(new TerminalCornerTag(trailing), 0, Qt::AlignTop);
    return rowWidget;
}

// Reads the comments without checking them, so it may be called only when they are present, as the
// constructor ensures.
QWidget *OrderDetailPanel::_commentsSection() {
    const auto &pal = TerminalStyle::instance().palette();
    auto *section = new QWidget;
    auto *layout = column(section, kOrderDetail.commentsPadding, kOrderDetail.commentsGap);
    layout->addWidget(new TerminalLabel(
        OrvoAppState::of(this).t(QStringLiteral("common.comments"), QStringLiteral("Comments"))));
    auto *comments = new HtmlView;
    comments->setTextStyle(textFont(kOrderDetail.comments), TerminalPalette::c(pal.textDim));
    comments->setContent(*_order.comments, QStringLiteral("p, ul, ol { margin: 0; }"));
    layout->addWidget(comments);
    return section;
}

// Reads _order.code without checking it, so it relies on the constructor calling it only under
// hasResult(). It is also the place where _result and _copy are set.
QWidget *OrderDetailPanel::_resultCard() {
    const TerminalStyle &style = TerminalStyle::instance();
    const QColor accent = TerminalPalette::c(style.accent().color);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kOrderDetail.rowGap);
    _result = new HtmlView;
    // The ink is chosen against surfaceRaised, the colour that also fills the card below; the two
    // have to change together.
    _result->setTextStyle(textFont(kOrderDetail.result),
                          AccentInk::on(style, style.palette().surfaceRaised));
    _result->setContent(*_order.code, QStringLiteral("p { margin: 0; }"));
    row->addWidget(_result, 1, Qt::AlignVCenter);
    _copy =
        new TerminalButton(copyText(this), TerminalButtonVariant::Primary, TerminalButtonSize::Sm);
    _copy->setLeadingIcon(QStringLiteral("content_copy"));
    _copy->setOnPressed([this] { _copyToClipboard(); });
    row->addWidget(_copy, 0, Qt::AlignVCenter);
    return new TerminalCard(body, {.padding = kOrderDetail.resultPadding,
                                   .dashed = true,
                                   .fill = TerminalPalette::c(style.palette().surfaceRaised),
                                   .border = accent});
}

// Copies from the order's code, cleaned of its HTML, and not from the view; a missing code becomes
// an empty string. The notice is given the window, not the panel, and reuses the button's text.
void OrderDetailPanel::_copyToClipboard() {
    Clipboard::instance().setText(cleanHtmlForCopy(_order.code.value_or(QString())));
    Notice::show(window(), copyText(this), Notice::Duration::Short);
}

} // namespace orvo
