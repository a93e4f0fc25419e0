#pragma once

#include <QWidget>

class QLabel;

namespace orvo {

// The red-tinted card that says what erasure takes away.
class EraseWarningCard : public QWidget {
    Q_OBJECT

public:
    explicit EraseWarningCard(QWidget *parent = nullptr);
    void render(const QString &title, const QString &body);

private:
    QLabel *_icon;
    QLabel *_title;
    QLabel *_body;
};

} // namespace orvo
