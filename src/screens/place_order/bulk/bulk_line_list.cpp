/*
 * Paints checked lines as rows of one fixed height, so a row's place follows from its index and a
 * paint visits just the rows in the exposed rectangle. setLines swaps the whole list and reports
 * the new height to the layout. The word for a valid line is kept from the last retranslate, while
 * an invalid line shows the error it carries.
 */
#include "screens/place_order/bulk/bulk_line_list.h"

#include "config/terminal_style.h"
#include "screens/place_order/bulk/bulk_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/frame_painter.h"

#include <QPaintEvent>
#include <QPainter>

namespace orvo {

BulkLineList::BulkLineList(QWidget *parent)
    : KitWidget(parent)
    , _number(kBulk.number)
    , _entry(kBulk.entry)
    , _mark(kBulk.mark) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    retranslate();
}

void BulkLineList::retranslate() {
    _ok = translatorOf(this)(QStringLiteral("bulk.ok"), QStringLiteral("ok"));
    update();
}

void BulkLineList::setLines(QList<BulkLine> lines) {
    _lines = std::move(lines);
    // An empty list gives up its place in the layout. The widget needs a parent before it gets
    // lines, since showing a parentless widget opens it as a window.
    setVisible(!_lines.isEmpty());
    updateGeometry();
    update();
}

int BulkLineList::heightForWidth(int) const {
    return int(_lines.size()) * kBulk.rowHeight;
}

QSize BulkLineList::sizeHint() const {
    // The 200 is just a starting width; the height does not depend on it.
    return QSize(200, heightForWidth(200));
}

void BulkLineList::paintEvent(QPaintEvent *event) {
    const TerminalPalette &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    // With rows 30 high, an exposed area from y 45 to 100 gives rows 1 to 3. An empty list makes
    // last -1, and the loop does not run.
    const int first = std::max(0, event->rect().top() / kBulk.rowHeight);
    const int last = std::min(int(_lines.size()) - 1, event->rect().bottom() / kBulk.rowHeight);
    const int entryX = kBulk.numberWidth + kBulk.columnGap;
    // The entry takes what it needs up to half the row; the mark ends at the right edge.
    const int entryRoom = std::max(0, (width() - entryX) / 2);
    for (int i = first; i <= last; ++i) {
        const BulkLine &line = _lines.at(i);
        const QRect row(0, i * kBulk.rowHeight, width(), kBulk.rowHeight);
        // The rule is the top pixel of each row but the first, so rows are divided without a line
        // above the list.
        if (i > 0)
            p.fillRect(QRect(row.left(), row.top(), row.width(), 1), TerminalPalette::c(pal.line));
        p.setFont(_number.font());
        p.setPen(TerminalPalette::c(pal.textMuted));
        p.drawText(QRect(row.left(), row.top(), kBulk.numberWidth, row.height()),
                   Qt::AlignVCenter | Qt::AlignRight, QString::number(line.number));
        p.setFont(_entry.font());
        p.setPen(TerminalPalette::c(line.valid() ? pal.text : pal.textDim));
        const QString entry = _entry.metrics().elidedText(line.entry, Qt::ElideRight, entryRoom);
        p.drawText(QRect(entryX, row.top(), entryRoom, row.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, entry);
        p.setFont(_mark.font());
        p.setPen(TerminalPalette::c(line.valid() ? pal.ok : pal.danger));
        // The mark starts after the entry's full share, even if the entry is short, so that marks
        // have the same room in each row. At a width of 400 with entryX 60, the entry gets 170 and
        // the mark what remains after the gap.
        const int markX = entryX + entryRoom + kBulk.columnGap;
        const int markRoom = std::max(0, width() - markX);
        p.drawText(
            QRect(markX, row.top(), markRoom, row.height()), Qt::AlignVCenter | Qt::AlignRight,
            _mark.metrics().elidedText(line.valid() ? _ok : line.error, Qt::ElideRight, markRoom));
    }
}

} // namespace orvo
