/*
 * Builds the profile's account rows once and fills them on each render() call. Four rows share one
 * read-only look, while the language row is clickable and passes its activation on as
 * languageTapped. The card keeps no profile, so render() needs the complete current state each
 * time.
 */
#include "screens/profile/account_card.h"

#include "screens/profile/profile_row.h"
#include "screens/profile/profile_texts.h"

#include <QVBoxLayout>

namespace orvo {
namespace {

// The look shared by the rows that cannot be edited here: a lock at the end and selectable text.
// labelColumn decides whether the row has a column for a label.
ProfileRow *infoRow(const char *icon, bool labelColumn) {
    ProfileRowLook look;
    look.icon = QString::fromLatin1(icon);
    look.trailingIcon = QStringLiteral("lock_outline");
    look.labelColumn = labelColumn;
    look.selectable = true;
    return new ProfileRow(look);
}

} // namespace

AccountCard::AccountCard(QWidget *parent)
    : QWidget(parent)
    , _username(infoRow("person_outline", true))
    , _email(infoRow("mail_outline", false))
    , _fullName(infoRow("badge", true))
    , _phone(infoRow("phone", true)) {
    ProfileRowLook language;
    language.icon = QStringLiteral("language");
    language.trailingIcon = QStringLiteral("arrow_drop_down");
    language.trailingSize = 18;
    language.labelColumn = true;
    language.clickable = true;
    _language = new ProfileRow(language);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rowsCard({_username, _email, _fullName, _phone, _language}));
    connect(_language, &ProfileRow::activated, this, &AccountCard::languageTapped);
}

void AccountCard::render(const std::optional<UserProfile> &profile, const QString &clientLocale,
                         const TranslateFn &t) {
    // The email row was built without a label column, so it is given no label.
    _username->setLabel(t(QStringLiteral("auth.username"), QStringLiteral("Username")));
    _fullName->setLabel(t(QStringLiteral("user.full_name"), QStringLiteral("Full name")));
    _phone->setLabel(t(QStringLiteral("user.phone"), QStringLiteral("Phone")));
    _language->setLabel(t(QStringLiteral("user.language"), QStringLiteral("Language")));
    for (ProfileRow *row : {_username, _email, _fullName, _phone})
        row->setCopyLabel(t(QStringLiteral("common.copy"), QStringLiteral("Copy")));
    // Reads one member of the profile, or gives nullopt when there is no profile. The optional
    // return type lets the lambdas below hand over either a plain or an optional text, so a
    // missing profile and a missing value reach valueOrDash() alike.
    const auto field = [&profile](auto member) -> std::optional<QString> {
        if (!profile) return std::nullopt;
        return member(*profile);
    };
    _username->setText(valueOrDash(field([](const UserProfile &p) { return p.username; })));
    _email->setText(valueOrDash(field([](const UserProfile &p) { return p.email; })));
    _fullName->setText(valueOrDash(field([](const UserProfile &p) { return p.full_name; })));
    _phone->setText(valueOrDash(field([](const UserProfile &p) { return p.phone; })));
    // Takes the client's locale as well as the profile's language, so it does not go through
    // field().
    _language->setText(languageRowText(profile ? profile->language : std::nullopt, clientLocale));
}

} // namespace orvo
