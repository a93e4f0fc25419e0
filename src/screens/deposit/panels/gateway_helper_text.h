#pragma once

#include "data/api/api_errors.h"

#include "widgets/terminal/kit_widget.h"

class QLabel;

namespace orvo {

// Translation key and English text of the help shown under the gateway list.
struct GatewayHelp {
    QString key;
    QString fallback;
};

// The help for a provider kind: Binance Pay, the crypto processor, or a hosted checkout for
// every other kind.
GatewayHelp gatewayHelpFor(const QString &providerType);

// A boxed hint that tells the user what happens after Pay for the selected gateway.
class GatewayHelperText : public KitWidget {
    Q_OBJECT

public:
    GatewayHelperText(QString providerType, TranslateFn t, QWidget *parent = nullptr);

    QString text() const;

protected:
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_icon;
    QLabel *_text;
};

} // namespace orvo
