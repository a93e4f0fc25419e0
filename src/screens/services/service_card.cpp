/*
 * Builds the card of one service: logo on the left; tags, name, delivery time, price and order
 * button on the right. The constructor makes the button first and passes it to cardBody, which
 * places it beside the price. Pressing the card and pressing the button both lead to the same
 * callback. Nothing is updated later, so a changed service or label needs a new card.
 */
#include "screens/services/service_card.h"

#include "data/repositories/session_manager.h"
#include "screens/services/services_style.h"
#include "utils/formatters.h"
#include "widgets/clamped_text.h"
#include "widgets/glyph_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_pill.h"
#include "widgets/terminal/terminal_svc_logo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvo {
namespace {

QString present(const std::optional<QString> &text) {
    return text.value_or(QString());
}

QWidget *cardBody(const ServiceItem &service, TerminalButton *order) {
    const ServiceCardStyle &style = kServiceCard;
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(style.paddingH, style.paddingV, style.paddingH, style.paddingV);
    row->setSpacing(style.logoGap);
    row->addWidget(
        new TerminalSvcLogo(ServiceCard::logoUrl(service), service.name, TerminalSvcLogoSize::Md),
        0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(style.lineGap);
    const QString type = present(service.service_type);
    const QString group = present(service.group_name);
    // An empty type counts as missing, while a group name counts as soon as it is present. With
    // neither, the whole tag line is left out, so it leaves no gap above the name.
    if (!type.isEmpty() || service.group_name) {
        auto *tags = new QHBoxLayout;
        tags->setSpacing(style.tagGap);
        if (!type.isEmpty()) tags->addWidget(new TerminalTypeTag(type));
        if (service.group_name)
            tags->addWidget(new TerminalCornerTag(group), 1);
        else
            tags->addStretch(1);
        column->addLayout(tags);
    }
    column->addWidget(
        new ClampedText(service.name, KitFont(style.name), 2, &TerminalPalette::text));
    const QString delivery = present(service.delivery_time);
    if (!delivery.isEmpty()) {
        auto *line = new QHBoxLayout;
        line->setSpacing(style.lineGap);
        line->addWidget(new GlyphIcon(QStringLiteral("schedule"), style.clockIcon,
                                      &TerminalPalette::textMuted));
        line->addWidget(
            new ClampedText(delivery, KitFont(style.detail), 1, &TerminalPalette::textMuted), 1);
        column->addLayout(line);
    }
    // Spare height goes here, so the price and the button stay at the bottom when the card is
    // taller than its content.
    column->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(style.priceGap);
    auto *price = new ClampedText(ServiceCard::priceText(service), KitFont(style.price), 1,
                                  &TerminalPalette::text);
    price->setTabular(true);
    bottom->addWidget(price, 1, Qt::AlignVCenter);
    bottom->addWidget(order, 0, Qt::AlignVCenter);
    column->addSpacing(style.lineGap);
    column->addLayout(bottom);
    row->addLayout(column, 1);
    return body;
}

} // namespace

ServiceCard::ServiceCard(const ServiceItem &service, const QString &orderLabel,
                         std::function<void()> onOpen, QWidget *parent)
    : PressableCard(nullptr, onOpen, parent) {
    _order = new TerminalButton(orderLabel, TerminalButtonVariant::Primary, TerminalButtonSize::Sm);
    _order->setLeadingIcon(QStringLiteral("shopping_cart"));
    _order->setOnPressed(std::move(onOpen));
    // The base was given no content, so the body is added here, once the button exists. This
    // relies on PressableCard having installed a layout in its constructor.
    layout()->addWidget(cardBody(service, _order));
}

QString ServiceCard::logoUrl(const ServiceItem &service) {
    const QString own = present(service.image_url);
    // An image address of blanks alone counts as none: "  " gives the group's logo. When that is
    // missing too, the result is an empty string.
    return own.trimmed().isEmpty() ? present(service.group_logo_url) : own;
}

QString ServiceCard::priceText(const ServiceItem &service) {
    // The number of decimals is read from the session at the moment the card is built, so a later
    // change of it does not reach cards already shown.
    return formatServicePrice(service.price, SessionManager::instance().getDecimalPlaces(),
                              service.currency_symbol);
}

} // namespace orvo
