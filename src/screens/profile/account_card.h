#pragma once

#include "data/api/api_errors.h"
#include "data/models/user.h"

#include <QWidget>

#include <optional>

namespace orvo {

class ProfileRow;

// The read-only account rows and the language row, which opens the language choice.
class AccountCard : public QWidget {
    Q_OBJECT

public:
    explicit AccountCard(QWidget *parent = nullptr);

    void render(const std::optional<UserProfile> &profile, const QString &clientLocale,
                const TranslateFn &t);
    ProfileRow *languageRow() const { return _language; }

Q_SIGNALS:
    void languageTapped();

private:
    ProfileRow *_username;
    ProfileRow *_email;
    ProfileRow *_fullName;
    ProfileRow *_phone;
    ProfileRow *_language;
};

} // namespace orvo
