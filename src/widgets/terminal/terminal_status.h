#pragma once

#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

#include <QWidget>

namespace orvo {

// A status dot coloured by the status code, then the label uppercased.
class TerminalStatus : public KitWidget {
    Q_OBJECT

public:
    TerminalStatus(const QString &code, const QString &label, QWidget *parent = nullptr);

    void setStatus(const QString &code, const QString &label);
    const QString &label() const { return _label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _code;
    QString _label;
    KitFont _font;
};

} // namespace orvo
