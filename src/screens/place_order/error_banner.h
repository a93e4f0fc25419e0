#pragma once

#include "widgets/terminal/kit_widget.h"

class QLabel;

namespace orvo {

// The form's general error: a card tinted with the danger colour holding an icon and the message.
class ErrorBanner : public KitWidget {
    Q_OBJECT

public:
    explicit ErrorBanner(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void restyle() override;

private:
    QLabel *_icon;
    QLabel *_message;
};

} // namespace orvo
