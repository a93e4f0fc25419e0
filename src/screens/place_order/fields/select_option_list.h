#pragma once

#include <QStringList>
#include <QWidget>

namespace orvo {

// The choices of a selection field, in order, the current one ticked in the accent colour.
class SelectOptionList : public QWidget {
    Q_OBJECT

public:
    SelectOptionList(const QStringList &options, const QString &current, QWidget *parent = nullptr);

Q_SIGNALS:
    void picked(const QString &option);
};

} // namespace orvo
