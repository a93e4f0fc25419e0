#pragma once

#include <QWidget>

class QLabel;

namespace orvo {

struct LegalDocument;
class TerminalLabel;

// Company, effective date and version of a document, each only when given.
class LegalHeaderCard : public QWidget {
    Q_OBJECT

public:
    explicit LegalHeaderCard(const LegalDocument &document, QWidget *parent = nullptr);
    void restyle();

private:
    QLabel *_companyIcon;
    QLabel *_company;
    QLabel *_dateIcon;
    QLabel *_date;
    TerminalLabel *_version;
};

} // namespace orvo
