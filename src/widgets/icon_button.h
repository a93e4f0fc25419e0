#pragma once

#include "widgets/terminal/kit_button.h"

namespace orvo {

// A round button showing one Material icon; compact density gives a 32 px target, else 40.
class IconButton : public KitButton {
    Q_OBJECT

public:
    IconButton(const QString &icon, const QString &tooltip, bool compact = true,
               QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString _icon;
    bool _compact;
    bool _hovered = false;
};

} // namespace orvo
