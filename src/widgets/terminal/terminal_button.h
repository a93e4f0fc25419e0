#pragma once

#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/ripple.h"

#include <functional>

namespace orvo {

class Animation;

enum class TerminalButtonVariant { Primary, Secondary, Ghost };
enum class TerminalButtonSize { Sm, Md, Lg };

// The kit's button. Without an action it is disabled (fill at half its opacity); while loading
// it shows only a spinner and is disabled the same way, as it is when its screen switches it off.
// Accessibility comes from QAbstractButton: a button named by its label, enabled under the same
// rule as taps.
class TerminalButton : public KitButton {
    Q_OBJECT

public:
    TerminalButton(const QString &label,
                   TerminalButtonVariant variant = TerminalButtonVariant::Primary,
                   TerminalButtonSize size = TerminalButtonSize::Md, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    // An empty action disables the button.
    void setOnPressed(std::function<void()> onPressed);
    void setLoading(bool loading);
    void setLeadingIcon(const QString &name);
    void setTrailingIcon(const QString &name);
    void setFullWidth(bool fullWidth);

    bool isLoading() const { return _loading; }
    bool hasAction() const { return bool(_onPressed); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void restyle() override;

private:
    void _sync();
    void _syncEnabledLook();
    void _syncGlow();
    QColor _fill() const;
    QColor _foreground() const;
    QColor _border() const;

    TerminalButtonVariant _variant;
    const kit::ButtonSizeStyle &_st;
    KitFont _font;
    std::function<void()> _onPressed;
    bool _loading = false;
    bool _fullWidth = false;
    QString _leading;
    QString _trailing;
    Animation *_fillAnimation;
    kit::Ripple _ripple;
    Animation *_spinner;
};

} // namespace orvo
