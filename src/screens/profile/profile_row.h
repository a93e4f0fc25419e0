#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;

namespace orvo {

class ElidedValueLabel;
class TerminalLabel;

struct ProfileRowLook {
    QString icon;
    QString trailingIcon;
    bool labelColumn = false; // a fixed label column before the value
    bool selectable = false;  // the value can be selected and copied
    bool clickable = false;
    int trailingSize = 12;
    std::optional<QColor> iconColor = {};     // default: textMuted
    std::optional<QColor> textColor = {};     // default: text
    std::optional<QColor> trailingColor = {}; // default: textMuted
};

// One line of a profile card: icon, optional label column, one-line value with an ellipsis and a
// trailing mark. A clickable row reports a click with activated(); a selectable value copies whole.
class ProfileRow : public QWidget {
    Q_OBJECT

public:
    explicit ProfileRow(ProfileRowLook look, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setText(const QString &text);
    const QString &text() const;
    // The context menu entry of a selectable value, in the caller's language.
    void setCopyLabel(const QString &label);
    // Colours follow the current palette.
    void restyle();

Q_SIGNALS:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ProfileRowLook _look;
    QLabel *_icon;
    TerminalLabel *_label = nullptr;
    ElidedValueLabel *_value;
    QLabel *_trailing;
};

// A 1-pixel divider in the line colour.
class RowDivider : public QWidget {
    Q_OBJECT

public:
    explicit RowDivider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A card without inner padding holding rows separated by dividers.
QWidget *rowsCard(const QList<QWidget *> &rows);

} // namespace orvo
