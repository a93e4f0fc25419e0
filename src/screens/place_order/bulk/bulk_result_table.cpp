/*
 * Paints bulk results as a table with two layouts, chosen by the widget's width: a wide one with a
 * heading row and four columns, and a narrow one with two lines per result and no headings.
 * _columns turns a row index into cell rectangles, and the painting, the headings and the
 * clickable references all start from it, so what is drawn and what reacts stay together.
 * setResults replaces the rows and fixes the height again. A left click released on a reference
 * passes that result's order id to the callback given at construction.
 */
#include "screens/place_order/bulk/bulk_result_table.h"

#include "config/terminal_style.h"
#include "screens/place_order/bulk/bulk_style.h"
#include "screens/place_order/bulk_result_text.h"
#include "screens/screen_support.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace orvo {
namespace {

// The switch lists the states without a default, so a compiler can warn when a new one is added.
// The states that break out share the muted colour.
QRgb statusInk(const BulkResult &result, const TerminalPalette &pal) {
    switch (result.state) {
    case BulkLineState::Placed:
        return pal.text;
    case BulkLineState::Skipped:
    case BulkLineState::Asking:
        return pal.warn;
    case BulkLineState::Failed:
        return pal.danger;
    case BulkLineState::Waiting:
    case BulkLineState::Sending:
    case BulkLineState::NotSent:
        break;
    }
    return pal.textMuted;
}

} // namespace

BulkResultTable::BulkResultTable(std::function<void(qint64)> openOrder, QWidget *parent)
    : KitWidget(parent)
    , _openOrder(std::move(openOrder))
    , _heading(kBulk.heading)
    , _number(kBulk.number)
    , _entry(kBulk.entry)
    , _status(kBulk.mark) {
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change on hovering.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    retranslate();
}

void BulkResultTable::retranslate() {
    _headings = bulkResultHeadings(translatorOf(this));
    update();
}

void BulkResultTable::setResults(QList<BulkResult> results) {
    _results = std::move(results);
    _fitHeight();
    update();
}

// Pins the height to what the current width needs. setFixedHeight can cause another resize event
// that leads back here, and the comparison ends that once the height fits. The minimum is compared
// too, so a height that happens to match but is not pinned yet still gets fixed.
void BulkResultTable::_fitHeight() {
    const int needed = heightForWidth(width());
    if (height() != needed || minimumHeight() != needed) setFixedHeight(needed);
}

void BulkResultTable::resizeEvent(QResizeEvent *event) {
    KitWidget::resizeEvent(event);
    // A new width can cross the limit between the layouts, which changes the row height and the
    // heading.
    _fitHeight();
}

bool BulkResultTable::_wide(int width) const {
    return width >= kBulk.wideTable;
}

int BulkResultTable::_rowHeight(int width) const {
    // A narrow row holds the two lines of rowHeight - 3 that _columns lays out, so both places
    // must change together: with a rowHeight of 30, 2 * 30 - 6 = 54 = 2 * 27.
    return _wide(width) ? kBulk.rowHeight : 2 * kBulk.rowHeight - 6;
}

int BulkResultTable::_headingHeight(int width) const {
    return _wide(width) ? kBulk.rowHeight : 0;
}

int BulkResultTable::heightForWidth(int width) const {
    return _headingHeight(width) + int(_results.size()) * _rowHeight(width);
}

QSize BulkResultTable::sizeHint() const {
    return QSize(kBulk.wideTable, heightForWidth(kBulk.wideTable));
}

BulkResultTable::Columns BulkResultTable::_columns(int row) const {
    const int w = width();
    // Row -1 is the heading row of the wide layout: with a rowHeight of 30, 30 + (-1) * 30 = 0.
    // The narrow layout has no such row.
    const int top = _headingHeight(w) + row * _rowHeight(w);
    const int gap = kBulk.columnGap;
    const int entryX = kBulk.numberWidth + gap;
    if (_wide(w)) {
        // Entry and reference take what fifteen digits and a reference need; the status the rest.
        const int entryW = int(_entry.width(QStringLiteral("0000000000000000")));
        const int referenceW = int(_entry.width(QStringLiteral("ORV-0000000")));
        const int referenceX = entryX + entryW + gap;
        const int statusX = referenceX + referenceW + gap;
        const int h = kBulk.rowHeight;
        return {QRect(0, top, kBulk.numberWidth, h), QRect(entryX, top, entryW, h),
                QRect(referenceX, top, referenceW, h), QRect(statusX, top, w - statusX, h)};
    }
    // Narrow layout: the entry has the first line to itself beside the number, and reference and
    // status share the second, indented to the entry.
    const int h = kBulk.rowHeight - 3;
    const int referenceW = int(_entry.width(QStringLiteral("ORV-0000000")));
    const int statusX = entryX + referenceW + gap;
    return {QRect(0, top, kBulk.numberWidth, h), QRect(entryX, top, w - entryX, h),
            QRect(entryX, top + h, referenceW, h), QRect(statusX, top + h, w - statusX, h)};
}

// The clickable part of a reference, no wider than its text: in a cell of 90, a text of 62.3 gives
// 63. A row out of range, an empty reference or an order id of 0 gives an empty rectangle, which
// contains no point, so callers may pass the -1 of _rowAt unchecked.
QRect BulkResultTable::referenceRect(int row) const {
    if (row < 0 || row >= _results.size() || _results.at(row).reference.isEmpty() ||
        _results.at(row).orderId == 0)
        return QRect();
    const QRect cell = _columns(row).reference;
    const int textWidth = int(std::ceil(_entry.width(_results.at(row).reference)));
    return QRect(cell.left(), cell.top(), std::min(cell.width(), textWidth), cell.height());
}

QRect BulkResultTable::headingRect(int column) const {
    if (!_wide(width())) return QRect();
    const Columns heads = _columns(-1);
    // value() gives an empty rectangle for a column outside the four.
    return QList<QRect>{heads.line, heads.entry, heads.reference, heads.status}.value(column);
}

int BulkResultTable::_rowAt(const QPoint &point) const {
    const int y = point.y() - _headingHeight(width());
    // Must come before the division, which rounds towards zero: -5 / 30 is 0, so a point on the
    // heading would count as the first row.
    if (y < 0) return -1;
    const int row = y / _rowHeight(width());
    return row < _results.size() ? row : -1;
}

void BulkResultTable::paintEvent(QPaintEvent *event) {
    const TerminalPalette &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    const int w = width();
    const auto text = [&p](const QRect &cell, const KitFont &font, QRgb ink, const QString &value,
                           Qt::Alignment align = Qt::AlignLeft) {
        p.setFont(font.font());
        p.setPen(TerminalPalette::c(ink));
        p.drawText(cell, Qt::AlignVCenter | align,
                   font.metrics().elidedText(value, Qt::ElideRight, cell.width()));
    };
    // Each heading takes its column's alignment: the line numbers stand to the right.
    if (_wide(w))
        for (int i = 0; i < _headings.size(); ++i)
            text(headingRect(i), _heading, pal.textMuted, _headings.value(i),
                 i == 0 ? Qt::AlignRight : Qt::AlignLeft);
    const int rowHeight = _rowHeight(w);
    // An area that begins within the heading gives a value of zero or less, so painting starts at
    // row 0.
    const int firstRow = std::max(0, (event->rect().top() - _headingHeight(w)) / rowHeight);
    for (int row = firstRow; row < _results.size(); ++row) {
        const Columns cells = _columns(row);
        // Rows run downwards, so the first one below the exposed area ends the loop.
        if (cells.line.top() > event->rect().bottom()) break;
        const BulkResult &result = _results.at(row);
        p.fillRect(QRect(0, cells.line.top(), w, 1), TerminalPalette::c(pal.line));
        text(cells.line, _number, pal.textMuted, QString::number(result.line), Qt::AlignRight);
        text(cells.entry, _entry, pal.text, result.entry);
        // Underlined like a link in the text colour: the accent can be too light to read on a
        // light page.
        QFont link = _entry.font();
        // The reference is drawn without the helper above, which would set the plain font again
        // and lose the underline.
        link.setUnderline(true);
        p.setFont(link);
        p.setPen(TerminalPalette::c(pal.text));
        p.drawText(
            cells.reference, Qt::AlignVCenter | Qt::AlignLeft,
            _entry.metrics().elidedText(result.reference, Qt::ElideRight, cells.reference.width()));
        text(cells.status, _status, statusInk(result, pal),
             bulkResultStatus(result, translatorOf(this)));
    }
}

void BulkResultTable::mouseMoveEvent(QMouseEvent *event) {
    const bool overReference = referenceRect(_rowAt(event->pos())).contains(event->pos());
    setCursor(overReference ? Qt::PointingHandCursor : Qt::ArrowCursor);
    KitWidget::mouseMoveEvent(event);
}

void BulkResultTable::mouseReleaseEvent(QMouseEvent *event) {
    const int row = _rowAt(event->pos());
    // A point inside the rectangle also proves that the row is valid, which the at() below relies
    // on.
    if (event->button() == Qt::LeftButton && referenceRect(row).contains(event->pos()) &&
        _openOrder)
        _openOrder(_results.at(row).orderId);
    KitWidget::mouseReleaseEvent(event);
}

} // namespace orvo
