#pragma once

#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"

namespace orvo {

// The setup screen's compact language box: globe, the chosen language's own name, arrow. A tap
// opens the language list in a bottom sheet; a pick is announced after the sheet closed.
class LanguageDropdown : public KitButton {
    Q_OBJECT

public:
    explicit LanguageDropdown(QWidget *parent = nullptr);

    void setCode(const QString &code);
    const QString &code() const { return _code; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void picked(const QString &code);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _openSheet();

    QString _code;
    KitFont _font;
};

} // namespace orvo
