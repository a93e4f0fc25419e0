#pragma once

#include <QWidget>

#include <functional>

namespace orvo {

class TerminalCornerTag;
class TerminalFieldRow;
class TerminalLabel;

// A free-text additional field: its label, a plain single-line input and the help text. The input
// keeps its own text; every change is reported with the field's name.
class CustomTextField : public QWidget {
    Q_OBJECT

public:
    CustomTextField(const QString &label, const QString &description,
                    std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    TerminalFieldRow *row() const { return _row; }
    void setError(const QString &error);

private:
    TerminalLabel *_label;
    TerminalFieldRow *_row;
};

} // namespace orvo
