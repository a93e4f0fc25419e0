#pragma once

#include "utils/translate_fn.h"
#include "widgets/themed_dialog.h"

namespace orvo {

// The one question a bulk run asks about duplicates the server reports: place them anyway,
// skip them, or decide line by line. The three choices stand one under the other, full width,
// as their texts are too long for one row. Closing it otherwise is taken as skipping.
class BulkDuplicateQuestion : public ThemedDialog {
    Q_OBJECT

public:
    enum Answer { PlaceAll = 1, SkipAll, PerLine };

    BulkDuplicateQuestion(QWidget *parent, const TranslateFn &t);

    TerminalButton *placeButton() const { return _place; }
    TerminalButton *skipButton() const { return _skip; }
    TerminalButton *perLineButton() const { return _perLine; }

private:
    TerminalButton *_place;
    TerminalButton *_skip;
    TerminalButton *_perLine;
};

} // namespace orvo
