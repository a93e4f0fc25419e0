#pragma once

#include "widgets/terminal/kit_widget.h"

#include <QImage>
#include <QUrl>

namespace orvo {

class Spinner;

// A white box with a payment QR code loaded from the network: a spinner while it loads, a QR
// placeholder icon when it cannot be loaded. Only web addresses are fetched.
class QrImageBox : public KitWidget {
    Q_OBJECT

public:
    enum class Phase { Loading, Shown, Failed };

    explicit QrImageBox(const QString &address, QWidget *parent = nullptr);

    Phase phase() const { return _phase; }
    const QImage &image() const { return _image; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _settle(Phase phase);

    QUrl _url;
    Phase _phase = Phase::Loading;
    QImage _image;
    Spinner *_spinner;
};

} // namespace orvo
