#pragma once

#include "widgets/terminal/kit_font.h"

#include <QColor>
#include <QWidget>

namespace orvo {

// A money figure in the mono slot with figures of one width, so amounts line up in columns.
class TabularAmount : public QWidget {
    Q_OBJECT

public:
    TabularAmount(QString text, qreal size, int weight, Qt::Alignment alignment,
                  QWidget *parent = nullptr);

    void setColor(const QColor &color);
    const QString &text() const { return _text; }
    const QColor &color() const { return _color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    KitFont _font;
    Qt::Alignment _alignment;
    QColor _color;
};

} // namespace orvo
