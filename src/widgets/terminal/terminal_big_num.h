#pragma once

#include "widgets/terminal/big_num_parts.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

namespace orvo {

class TextSelection;

// A large amount: the currency symbol, the integer part in the display size with tabular
// figures, then the fraction smaller and dimmer. The caller passes the server's number of
// decimal places, so the kit never reads the session.
class TerminalBigNum : public KitWidget {
    Q_OBJECT

public:
    TerminalBigNum(double amount, const QString &symbol, int decimalPlaces, qreal size = 46,
                   std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    void setAmount(double amount, int decimalPlaces);
    // Shrinks (never grows) to the width it is given instead of asking for its natural width.
    void setScaleDownToFit(bool scaleDown);
    // Lets the pointer select and copy the amount as written, symbol and all; `copyLabel` names
    // the context menu's entry.
    void setSelectable(const QString &copyLabel);
    TextSelection *selection() const { return _selection; }
    const BigNumParts &parts() const { return _parts; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal _naturalWidth() const;
    qreal _scale() const;
    QString _text() const;
    QList<qreal> _edges() const;
    void _paintText(QPainter &p, std::optional<QColor> color) const;

    QString _symbol;
    qreal _size;
    std::optional<QColor> _color;
    BigNumParts _parts;
    bool _scaleDown = false;
    KitFont _symbolFont;
    KitFont _integerFont;
    KitFont _fractionFont;
    TextSelection *_selection = nullptr;
};

} // namespace orvo
