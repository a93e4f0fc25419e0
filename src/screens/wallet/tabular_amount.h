#pragma once

#include "widgets/terminal/kit_font.h"

#include <QColor>
#include <QWidget>

namespace orvo {

class TextSelection;

// A money figure in the mono slot with figures of one width, so amounts line up in columns.
class TabularAmount : public QWidget {
    Q_OBJECT

public:
    TabularAmount(QString text, qreal size, int weight, Qt::Alignment alignment,
                  QWidget *parent = nullptr);

    void setColor(const QColor &color);
    // Lets the pointer select and copy the figure; `copyLabel` names the context menu's entry.
    void setSelectable(const QString &copyLabel);
    TextSelection *selection() const { return _selection; }
    const QString &text() const { return _text; }
    const QColor &color() const { return _color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal _left() const;

    QString _text;
    KitFont _font;
    Qt::Alignment _alignment;
    QColor _color;
    TextSelection *_selection = nullptr;
};

} // namespace orvo
