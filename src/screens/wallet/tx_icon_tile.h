#pragma once

#include "widgets/terminal/kit_widget.h"

namespace orvo {

// The small square in front of a movement: accent-tinted for money in, plain for money out.
class TxIconTile : public KitWidget {
    Q_OBJECT

public:
    TxIconTile(QString icon, bool positive, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    bool _positive;
};

} // namespace orvo
