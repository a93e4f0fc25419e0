#pragma once

#include <QList>
#include <QString>

class QMenu;
class QPoint;
class QWidget;

namespace orvo {

// One entry of a copy menu: what it reads and what it puts on the clipboard.
struct CopyEntry {
    QString label;
    QString text;
};

// A context menu at a global position whose entries each copy one text through the clipboard
// seam. It belongs to `owner` and deletes itself once closed.
QMenu *popUpCopyMenu(QWidget *owner, const QList<CopyEntry> &entries, const QPoint &globalPos);

} // namespace orvo
