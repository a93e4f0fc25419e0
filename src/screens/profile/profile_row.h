#pragma once

#include "config/terminal_palette.h"
#include "widgets/terminal/kit_widget.h"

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
    QRgb TerminalPalette::*iconColor = &TerminalPalette::textMuted;
    QRgb TerminalPalette::*textColor = &TerminalPalette::text;
    // A colour that stays the same in every palette, in place of the role above.
    std::optional<QRgb> fixedIconColor = {};
    std::optional<QRgb> fixedTextColor = {};
    QRgb TerminalPalette::*trailingColor = &TerminalPalette::textMuted;
};

// One line of a profile card: icon, optional label column, one-line value with an ellipsis and a
// trailing mark. A clickable row reports a click with activated(); a selectable value copies whole.
class ProfileRow : public KitWidget {
    Q_OBJECT

public:
    explicit ProfileRow(ProfileRowLook look, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setText(const QString &text);
    const QString &text() const;
    // The context menu entry of a selectable value, in the caller's language.
    void setCopyLabel(const QString &label);
Q_SIGNALS:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void restyle() override;

private:
    ProfileRowLook _look;
    QLabel *_icon;
    TerminalLabel *_label = nullptr;
    ElidedValueLabel *_value;
    QLabel *_trailing;
};

// A 1-pixel divider in the line colour.
class RowDivider : public KitWidget {
    Q_OBJECT

public:
    explicit RowDivider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A card without inner padding holding rows separated by dividers.
QWidget *rowsCard(const QList<QWidget *> &rows);

} // namespace orvo
