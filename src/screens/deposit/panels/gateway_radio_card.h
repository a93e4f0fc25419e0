#pragma once

#include "data/models/wallet.h"

#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/ripple.h"

#include <functional>

namespace orvo {

class TerminalPill;

// One payment gateway to choose in the deposit form: name, limits, provider tag and a radio
// mark. The whole card is one tap target.
class GatewayRadioCard : public KitWidget {
    Q_OBJECT

public:
    // limitsTemplate is the translated "Min %s - Max %s".
    GatewayRadioCard(GatewayItem gateway, bool selected, QString limitsTemplate,
                     std::function<void()> onTap, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    const GatewayItem &gateway() const { return _gateway; }
    QString labelText() const { return _gateway.label(); }
    QString limitsText() const;
    bool showsPill() const { return _pill != nullptr; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF _textRect() const;
    int _trailingWidth() const;

    GatewayItem _gateway;
    bool _selected;
    QString _limitsTemplate;
    std::function<void()> _onTap;
    TerminalPill *_pill = nullptr;
    kit::Ripple _ripple;
    bool _pressed = false;
};

} // namespace orvo
