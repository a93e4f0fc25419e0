#pragma once

#include "widgets/terminal/kit_widget.h"

class QLabel;

namespace orvo {

struct LegalDocument;
class TerminalLabel;

// Company, effective date and version of a document, each only when given.
class LegalHeaderCard : public KitWidget {
    Q_OBJECT

public:
    explicit LegalHeaderCard(const LegalDocument &document, QWidget *parent = nullptr);

protected:
    void restyle() override;

private:
    QLabel *_companyIcon;
    QLabel *_company;
    QLabel *_dateIcon;
    QLabel *_date;
    TerminalLabel *_version;
};

} // namespace orvo
