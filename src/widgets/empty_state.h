#pragma once

#include "widgets/terminal/kit_widget.h"

#include <QWidget>

class QLabel;

namespace orvo {

// An icon and a message in a dashed card, centred in the space it is given.
class EmptyState : public KitWidget {
    Q_OBJECT

public:
    EmptyState(const QString &icon, const QString &message, QWidget *parent = nullptr);

    QString message() const;

protected:
    void restyle() override;

private:
    QLabel *_icon;
    QLabel *_message;
};

} // namespace orvo
