#pragma once

#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace orvo {

class Animation;

struct TerminalSegItem {
    QString value;
    QString label;
};

// A bar of segments. It keeps no selection of its own: a tap reports the tapped value (the
// selected one included) and the caller passes the new selection back.
class TerminalSeg : public KitWidget {
    Q_OBJECT

public:
    TerminalSeg(QList<TerminalSegItem> items, const QString &selected,
                std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    void setSelected(const QString &value);
    const QString &selected() const { return _selected; }
    // The rectangle of the segment for an item, in the bar's coordinates.
    QRectF segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal _segmentWidth(int index) const;
    int _selectedIndex() const;
    void _step(int step);
    void _nameSelection();

    QList<TerminalSegItem> _items;
    QString _selected;
    std::function<void(const QString &)> _onChanged;
    KitFont _font;
    Animation *_slide;
    int _fromIndex = -1;
};

} // namespace orvo
