#pragma once

#include <QWidget>

class QLabel;

namespace orvo {

// The form's general error: a card tinted with the danger colour holding an icon and the message.
class ErrorBanner : public QWidget {
    Q_OBJECT

public:
    explicit ErrorBanner(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _restyle();

    QLabel *_icon;
    QLabel *_message;
};

} // namespace orvo
