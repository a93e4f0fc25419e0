/*
 * Builds five clickable rows in two cards and turns each row's activated() into a signal naming
 * the action; nothing is opened or sent here. The rows are created with icons but no text, so
 * render() must run before they can be read, and again after a language change. Constructor and
 * render() both find a row by its index in _rows, so that order ties together icon, card, signal
 * and caption.
 */
#include "screens/profile/legal_cards.h"

#include "screens/profile/profile_row.h"
#include "screens/profile/profile_style.h"

#include <QVBoxLayout>

namespace orvo {
namespace {

ProfileRow *actionRow(const char *icon, const char *trailing) {
    ProfileRowLook look;
    look.icon = QString::fromLatin1(icon);
    look.trailingIcon = QString::fromLatin1(trailing);
    look.clickable = true;
    return new ProfileRow(look);
}

} // namespace

LegalCards::LegalCards(QWidget *parent)
    : QWidget(parent) {
    _rows = {actionRow("privacy_tip", "open_in_new"), actionRow("shield", "chevron_right"),
             actionRow("gavel", "chevron_right"), actionRow("download", "chevron_right")};
    ProfileRowLook erase;
    erase.icon = QStringLiteral("delete_forever");
    erase.trailingIcon = QStringLiteral("chevron_right");
    erase.clickable = true;
    // ProfileRow::restyle() prefers a fixed colour to the palette role, so this row keeps its reds
    // when the palette changes.
    erase.fixedIconColor = kProfileEraseRow.icon;
    erase.fixedTextColor = kProfileEraseRow.text;
    _rows.append(new ProfileRow(erase));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kProfile.cardGap);
    column->addWidget(rowsCard({_rows.at(0)}));
    column->addWidget(rowsCard({_rows.at(1), _rows.at(2), _rows.at(3), _rows.at(4)}));

    connect(_rows.at(0), &ProfileRow::activated, this, &LegalCards::privacyPolicyTapped);
    // activated() carries no argument, so the lambda supplies the slug. ProfileScreen appends it
    // to its route: "privacy" leads to "/profile/legal/privacy".
    connect(_rows.at(1), &ProfileRow::activated, this,
            [this] { Q_EMIT serverDocumentTapped(QStringLiteral("privacy")); });
    connect(_rows.at(2), &ProfileRow::activated, this,
            [this] { Q_EMIT serverDocumentTapped(QStringLiteral("terms")); });
    connect(_rows.at(3), &ProfileRow::activated, this, &LegalCards::exportTapped);
    connect(_rows.at(4), &ProfileRow::activated, this, &LegalCards::eraseTapped);
}

void LegalCards::render(const TranslateFn &t) {
    _rows.at(0)->setText(
        t(QStringLiteral("mobile.privacy_policy"), QStringLiteral("Privacy Policy")));
    _rows.at(1)->setText(
        t(QStringLiteral("mobile.cms_privacy_policy"), QStringLiteral("Server's Privacy Policy")));
    _rows.at(2)->setText(
        t(QStringLiteral("mobile.cms_terms"), QStringLiteral("Server's Terms of Service")));
    _rows.at(3)->setText(
        t(QStringLiteral("mobile.export_data"), QStringLiteral("Download my data (JSON)")));
    _rows.at(4)->setText(
        t(QStringLiteral("mobile.erase_account"), QStringLiteral("Delete my account")));
}

} // namespace orvo
