/*
 * Turns the host's mouse, key, focus and context menu events into a selection held as two
 * character boundaries, _anchor and _cursor. The events arrive through a filter on the host, and
 * each change of the boundaries goes through _select, which clamps them to the text and repaints
 * the host. Boundary positions are asked from the host each time they are needed, so hit testing
 * and highlight follow its current layout. The host has to call paint() from its own painting for
 * the highlight to show.
 */
#include "widgets/terminal/text_selection.h"

#include "config/terminal_style.h"
#include "platform/clipboard.h"
#include "widgets/terminal/copy_menu.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace orvo {

TextSelection::TextSelection(QWidget *host, QString text, Edges edges, QString copyLabel)
    : QObject(host)
    , _host(host)
    , _text(std::move(text))
    , _edges(std::move(edges))
    , _copyLabel(std::move(copyLabel)) {
    host->setCursor(Qt::IBeamCursor);
    // A click gives the host the focus Ctrl+C needs; Tab passes it by, as it did.
    host->setFocusPolicy(Qt::ClickFocus);
    host->installEventFilter(this);
}

void TextSelection::setText(const QString &text) {
    // The new text goes in first because _select clamps against its size. The old boundaries would
    // mean nothing in it, so the selection is cleared.
    _text = text;
    _select(0, 0);
}

QString TextSelection::selectedText() const {
    // A drag to the left puts the cursor before the anchor, so the ends are sorted here: anchor 7
    // and cursor 3 give the four characters from position 3.
    return _text.mid(qMin(_anchor, _cursor), qAbs(_cursor - _anchor));
}

void TextSelection::selectAll() {
    _select(0, int(_text.size()));
}

void TextSelection::_select(int anchor, int cursor) {
    const int size = int(_text.size());
    _anchor = qBound(0, anchor, size);
    _cursor = qBound(0, cursor, size);
    _host->update();
}

int TextSelection::_boundaryAt(qreal x) const {
    const QList<qreal> edges = _edges();
    int nearest = 0;
    // A tie keeps the left boundary: with edges at 0, 10 and 20, an x of 15 gives 1 and an x of 16
    // gives 2. Positions beyond either end give the nearest end, and an empty list gives 0 without
    // being read.
    for (int i = 1; i < edges.size(); ++i)
        if (qAbs(edges.at(i) - x) < qAbs(edges.at(nearest) - x)) nearest = i;
    return nearest;
}

void TextSelection::paint(QPainter &painter,
                          const std::function<void(std::optional<QColor>)> &draw) const {
    draw(std::nullopt);
    const int from = qMin(_anchor, _cursor);
    const int to = qMax(_anchor, _cursor);
    const QList<qreal> edges = _edges();
    // Stops at the plain text when nothing is selected, or when the host gave too few edges to
    // place the end of the selection.
    if (from == to || to >= edges.size()) return;
    const TerminalAccent &accent = TerminalStyle::of(_host).accent();
    const QRectF band(QPointF(edges.at(from), 0), QPointF(edges.at(to), _host->height()));
    painter.save();
    const QTransform transform = painter.transform();
    // The edges are in the host's coordinates, so the band is filled and clipped without the
    // caller's transformation. That is put back before the text is drawn again, or the second
    // drawing would not cover the first.
    painter.resetTransform();
    painter.fillRect(band, QColor::fromRgba(accent.color));
    painter.setClipRect(band);
    painter.setTransform(transform);
    draw(QColor::fromRgba(accent.onAccent));
    painter.restore();
}

QMenu *TextSelection::openMenu(const QPoint &globalPos) {
    const QString selected = selectedText();
    return popUpCopyMenu(_host, {{_copyLabel, selected.isEmpty() ? _text : selected}}, globalPos);
}

bool TextSelection::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Other buttons go on to the host and leave the selection alone, so a right click can open
        // the menu on it.
        if (mouse->button() != Qt::LeftButton) return false;
        _host->setFocus(Qt::MouseFocusReason);
        const int at = _boundaryAt(mouse->position().x());
        // The press sets both ends to the same boundary; moves then change the cursor alone until
        // the left button is released.
        _dragging = true;
        _select(at, at);
        return true;
    }
    case QEvent::MouseMove:
        if (!_dragging) return false;
        _select(_anchor, _boundaryAt(static_cast<QMouseEvent *>(event)->position().x()));
        return true;
    case QEvent::MouseButtonRelease:
        if (!_dragging || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        _dragging = false;
        return true;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) return false;
        // Qt sends a double-click in place of the second press, so _dragging is still false and a
        // small movement afterwards does not shrink the selection.
        selectAll();
        return true;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool copy = key->matches(QKeySequence::Copy);
        if (!copy && !key->matches(QKeySequence::SelectAll)) return false;
        // Claimed before the window's shortcuts see the keys, acted on when they arrive.
        event->accept();
        if (event->type() == QEvent::ShortcutOverride) return true;
        // A copy with nothing selected is still claimed, but leaves the clipboard as it was.
        if (!copy)
            selectAll();
        else if (!selectedText().isEmpty())
            Clipboard::instance().setText(selectedText());
        return true;
    }
    case QEvent::FocusOut: {
        // The selection goes when another control takes the focus, and stays while the context
        // menu or another window has it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) _select(0, 0);
        return false;
    }
    case QEvent::ContextMenu:
        openMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

} // namespace orvo
