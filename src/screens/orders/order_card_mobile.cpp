/*
 * Lays out one order as up to four rows inside a pressable card. The constructor builds everything
 * from the order and keeps only the dot, whose visibility setUnseen() changes later. Parts that
 * depend on optional values are skipped when those are missing. The same onOpen callback goes to
 * the value labels and to the card, so it is copied for the labels first and moved only in the
 * last step.
 */
#include "screens/orders/order_card_mobile.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/orders/order_texts.h"
#include "screens/orders/orders_style.h"
#include "screens/orders/unlock_code_preview.h"
#include "screens/orders/unseen_dot.h"
#include "utils/formatters.h"
#include "widgets/elided_value_label.h"
#include "widgets/pressable_card.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_pill.h"
#include "widgets/text_alignment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvo {
namespace {

// The label gets a tap handler of its own besides the card's, so both lead to the same action.
ElidedValueLabel *text(const QString &value, const QFont &font, QRgb rgb, bool elided,
                       const QString &copyLabel, const std::function<void()> &onTap) {
    auto *label = new ElidedValueLabel;
    label->setValue(value);
    label->setCopyLabel(copyLabel);
    label->setFont(font);
    label->setElided(elided);
    label->setOnTap(onTap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TerminalPalette::c(rgb));
    label->setPalette(palette);
    return label;
}

QHBoxLayout *line(int spacing) {
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

} // namespace

OrderCardMobile::OrderCardMobile(const OrderItem &order, const Translate &translate,
                                 std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent)
    , _dot(new UnseenDot(
          translate(QStringLiteral("watch.unseen_result"), QStringLiteral("New result")))) {
    const auto &pal = TerminalStyle::instance().palette();
    const QString copy = translate(QStringLiteral("common.copy"), QStringLiteral("Copy"));

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    const OrderCardStyle &style = kOrderCard;
    column->setContentsMargins(style.paddingH, style.paddingV, style.paddingH, style.paddingV);
    column->setSpacing(style.gap);

    auto *first = line(style.gap);
    // Hidden explicitly, so that showing the card does not reveal it. A hidden widget takes no
    // room in the row, so the reference sits at the edge until setUnseen(true).
    _dot->hide();
    first->addWidget(_dot);
    // The reference has the only stretch in this row, so it takes the spare width and may be
    // elided, while the amount is made with elision off.
    first->addWidget(
        text(order.reference_id, textFont(TextRole::ReferenceMedium), pal.text, true, copy, onOpen),
        1);
    first->addWidget(new StatusBadge(order.status, translate));
    auto *amount = text(orderAmountText(order), textFont(TextRole::FigureMedium), pal.text, false,
                        copy, onOpen);
    amount->setAlignment(layoutAligned(Qt::AlignRight | Qt::AlignVCenter));
    first->addWidget(amount);
    column->addLayout(first);

    auto *second = line(style.gap);
    if (!order.service_type.isEmpty()) second->addWidget(new TerminalTypeTag(order.service_type));
    second->addWidget(
        text(order.service_name, textFont(TextRole::ItemMedium), pal.text, true, copy, onOpen), 1);
    column->addLayout(second);

    const QString imei = order.imei.value_or(QString());
    // With neither an IMEI nor a date the third row is left out.
    if (!imei.isEmpty() || order.created_at) {
        auto *third = line(style.imeiGap);
        if (!imei.isEmpty()) {
            auto *pin = MaterialIcon::label(QStringLiteral("push_pin"), style.pinIcon);
            QPalette palette = pin->palette();
            palette.setColor(QPalette::WindowText, TerminalPalette::c(pal.textMuted));
            pin->setPalette(palette);
            third->addWidget(pin);
            third->addWidget(
                text(imei, textFont(TextRole::CodeSmall), pal.textDim, true, copy, onOpen), 1);
        } else {
            // Stands in for the missing IMEI, so the date still sits at the far end of the row.
            third->addStretch(1);
        }
        if (order.created_at)
            third->addWidget(new TerminalCornerTag(formatApiDate(order.created_at)));
        column->addLayout(third);
    }

    // A missing code and an empty one are treated alike: no preview.
    if (order.code && !order.code->isEmpty()) column->addWidget(new UnlockCodePreview(*order.code));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // This is the last use of onOpen, so it can be moved; moving it earlier would leave the labels
    // without a dependable callback.
    outer->addWidget(new PressableCard(body, std::move(onOpen)));
}

void OrderCardMobile::setUnseen(bool unseen) {
    _dot->setVisible(unseen);
}

} // namespace orvo
