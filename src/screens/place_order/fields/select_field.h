#pragma once

#include "widgets/terminal/kit_widget.h"
#include <QStringList>

#include <functional>

class QAbstractButton;
class QLabel;

namespace orvo {

class TerminalCornerTag;
class TerminalLabel;

// An additional field with a fixed choice: a framed box showing the chosen value (or "—") that
// opens the options in a sheet from the bottom of the window.
class SelectField : public KitWidget {
    Q_OBJECT

public:
    SelectField(const QString &label, const QString &description, QStringList options,
                std::function<void(const QString &)> onChosen, QWidget *parent = nullptr);

    QAbstractButton *box() const { return _box; }
    const QString &error() const { return _error; }
    void render(const QString &value, const QString &error);

protected:
    void restyle() override;

private:
    void _openOptions();

    QStringList _options;
    std::function<void(const QString &)> _onChosen;
    QString _value;
    QString _error;
    QAbstractButton *_box;
    QLabel *_errorLine;
};

} // namespace orvo
