#pragma once

#include "data/api/api_errors.h"

#include <QWidget>

namespace orvo {

class ProfileRow;

// The product's privacy policy and the data-rights rows: the server's two documents, the data
// export and account erasure. The card only reports taps; the screen acts on them.
class LegalCards : public QWidget {
    Q_OBJECT

public:
    explicit LegalCards(QWidget *parent = nullptr);

    void render(const TranslateFn &t);
    ProfileRow *row(int index) const { return _rows.at(index); }

Q_SIGNALS:
    void privacyPolicyTapped();
    void serverDocumentTapped(const QString &slug);
    void exportTapped();
    void eraseTapped();

private:
    QList<ProfileRow *> _rows; // privacy policy, then the four data-rights rows
};

} // namespace orvo
