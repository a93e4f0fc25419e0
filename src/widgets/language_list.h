#pragma once

#include <QWidget>

#include <optional>

namespace orvo {

// The eleven interface languages under their own names, one row each, for a bottom sheet. With a
// selected code every row keeps room for a check mark, shown on the selected one.
class LanguageList : public QWidget {
    Q_OBJECT

public:
    explicit LanguageList(std::optional<QString> selected, QWidget *parent = nullptr);

Q_SIGNALS:
    void picked(const QString &code);
};

} // namespace orvo
