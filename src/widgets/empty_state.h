#pragma once

#include <QWidget>

class QLabel;

namespace orvo {

// An icon and a message in a dashed card, centred in the space it is given.
class EmptyState : public QWidget {
    Q_OBJECT

public:
    EmptyState(const QString &icon, const QString &message, QWidget *parent = nullptr);

    QString message() const;

private:
    void _restyle();

    QLabel *_icon;
    QLabel *_message;
};

} // namespace orvo
