#pragma once

#include "config/accent_ink.h"
#include "widgets/terminal/kit_widget.h"

#include <QColor>

namespace orvo {

// The colour role an outcome is drawn in.
enum class ResultTone { Accent, Warn, Dim, Danger };

// The tone's colour in the active palette and accent.
QColor toneColor(ResultTone tone);

// The tone as text or an icon on `surface`: the accent takes its readable shade there.
QColor toneInk(ResultTone tone, QRgb surface, InkSize size);

// A 60 px circle tinted in the tone, with the outcome's icon in the middle.
class OutcomeBadge : public KitWidget {
    Q_OBJECT

public:
    OutcomeBadge(QString icon, ResultTone tone, QWidget *parent = nullptr);

    const QString &icon() const { return _icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    ResultTone _tone;
};

} // namespace orvo
