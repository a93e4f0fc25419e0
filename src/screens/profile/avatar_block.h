#pragma once

#include <QWidget>

class QLabel;

namespace orvo {

// The accent square with the user name's letter.
class AvatarSquare : public QWidget {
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
    void render(const QString &username, const QString &email);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _elideEmail();

    AvatarSquare *_avatar;
    QLabel *_name;
    QLabel *_email;
    QString _emailText;
};

} // namespace orvo
