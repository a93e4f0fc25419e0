#pragma once

#include "widgets/terminal/kit_widget.h"

class QLabel;

namespace orvo {

class ElidedValueLabel;

// The accent square with the user name's letter.
class AvatarSquare : public KitWidget {
    Q_OBJECT

public:
    explicit AvatarSquare(QWidget *parent = nullptr);
    void setInitial(const QString &initial);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _initial;
};

// The avatar, the user name and, when there is one, the e-mail.
class AvatarBlock : public QWidget {
    Q_OBJECT

public:
    explicit AvatarBlock(QWidget *parent = nullptr);
    // `copyLabel` names the e-mail's context menu entry.
    void render(const QString &username, const QString &email, const QString &copyLabel);

private:
    AvatarSquare *_avatar;
    QLabel *_name;
    ElidedValueLabel *_email;
};

} // namespace orvo
