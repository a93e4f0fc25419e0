/*
 * Turns the support contacts of a site configuration into a card of clickable rows, in the fixed
 * order mail, Telegram, WhatsApp. The rows are built once in the constructor, so a changed
 * configuration needs a new card.
 */
#include "screens/profile/support_card.h"

#include "platform/open_link.h"
#include "screens/profile/profile_row.h"

#include <QVBoxLayout>

#include <functional>

namespace orvo {
namespace {

// A contact that is present but empty counts as missing, both for the rows and for hasChannels, so
// the two agree.
bool given(const std::optional<QString> &value) {
    return value && !value->isEmpty();
}

} // namespace

SupportCard::SupportCard(const SiteConfig &config, QWidget *parent)
    : QWidget(parent) {
    const auto add = [this](const QString &icon, const QString &text, QString link) {
        ProfileRowLook look;
        look.icon = icon;
        look.trailingIcon = QStringLiteral("open_in_new");
        look.clickable = true;
        auto *row = new ProfileRow(look);
        row->setText(text);
        // The link is captured by value because the argument is gone by the time the row is
        // pressed.
        connect(row, &ProfileRow::activated, row, [link] { openLink(link); });
        _rows.append(row);
    };
    if (given(config.support_email))
        add(QStringLiteral("mail"), *config.support_email, mailLink(*config.support_email));
    if (given(config.support_telegram))
        add(QStringLiteral("send"), *config.support_telegram,
            telegramLink(*config.support_telegram));
    if (given(config.support_whatsapp))
        add(QStringLiteral("chat_bubble_outline"), *config.support_whatsapp,
            whatsappLink(*config.support_whatsapp));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // This copy turns the ProfileRow pointers into plain QWidget pointers.
    QList<QWidget *> widgets(_rows.begin(), _rows.end());
    column->addWidget(rowsCard(widgets));
}

bool SupportCard::hasChannels(const std::optional<SiteConfig> &config) {
    return config && (given(config->support_email) || given(config->support_telegram) ||
                      given(config->support_whatsapp));
}

} // namespace orvo
