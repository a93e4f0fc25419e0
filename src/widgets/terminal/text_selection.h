#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMenu;
class QPainter;
class QPoint;
class QWidget;

namespace orvo {

// Lets the pointer select one line of text that a widget paints itself, as a selectable label
// would: drag across it or double-click for all of it, then Ctrl+C or the context menu's entry
// to copy (the entry copies the whole text when nothing is selected). Copies go through the
// clipboard seam. The host says where its character boundaries lie and paints through paint();
// with nothing selected nothing more is drawn, so the host looks as it did.
class TextSelection : public QObject {
    Q_OBJECT

public:
    // The x of every character boundary in the host's coordinates: text size + 1 values, from
    // left to right.
    using Edges = std::function<QList<qreal>()>;

    TextSelection(QWidget *host, QString text, Edges edges, QString copyLabel);

    void setText(const QString &text);
    QString selectedText() const;
    void selectAll();

    // Draws the host's text and, over the highlight, its selected part again: `draw` paints the
    // text in its own colours when given none, otherwise all of it in the colour given. `draw`
    // must leave the painter's transformation as it found it.
    void paint(QPainter &painter, const std::function<void(std::optional<QColor>)> &draw) const;

    // The context menu, at a global position; it deletes itself once closed.
    QMenu *openMenu(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int _boundaryAt(qreal x) const;
    void _select(int anchor, int cursor);

    QWidget *_host;
    QString _text;
    Edges _edges;
    QString _copyLabel;
    int _anchor = 0;
    int _cursor = 0;
    bool _dragging = false;
};

} // namespace orvo
