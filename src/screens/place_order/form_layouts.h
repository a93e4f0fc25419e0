#pragma once

#include <QList>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace orvo {

class SummaryCard;
class TerminalLabel;

// The places the form's shared parts move between when the window crosses the wide breakpoint.
enum FormSlot { HeaderSlot, FieldsSlot, BannerSlot, SubmitSlot, SlotCount };

struct FormScaffold {
    QWidget *root = nullptr;
    QVBoxLayout *holders[SlotCount] = {};
    // Each column scrolls by itself; the screen paints their backgrounds.
    QList<QScrollArea *> scrolls;
    // Margins of the columns, set from the window's breakpoint.
    QList<QVBoxLayout *> columns;
    // Wide only: the centred box kept within the content width.
    QWidget *box = nullptr;
    TerminalLabel *serviceLabel = nullptr;
};

// Two columns 13 : 10 split by a line: fields and banner on the left; "Service", the header,
// the summary and the submit button on the right.
FormScaffold buildWideScaffold(SummaryCard *summary);

// One scrolling column (header, fields, banner, room for the bar) over a bar holding the submit
// button.
FormScaffold buildNarrowScaffold();

} // namespace orvo
