#pragma once

#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/kit_widget.h"

#include <QWidget>

namespace orvo {

enum class TerminalPillVariant { Plain, Accent, Solid };

// A fully rounded tag as wide as its content, with an optional leading icon by Material name.
class TerminalPill : public KitWidget {
    Q_OBJECT

public:
    TerminalPill(const QString &text, TerminalPillVariant variant = TerminalPillVariant::Plain,
                 int fontSize = 10, const kit::PillStyle &style = kit::kPillDefault,
                 QWidget *parent = nullptr);

    void setText(const QString &text);
    void setLeadingIcon(const QString &name);
    // Any painted visual instead of an icon (a status dot, for one); owned by the pill.
    void setLeadingWidget(QWidget *visual);
    const QString &text() const { return _text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int _leadingWidth() const;

    QString _text;
    TerminalPillVariant _variant;
    int _fontSize;
    const kit::PillStyle &_st;
    KitFont _font;
    QString _icon;
    QWidget *_leadingVisual = nullptr;
};

// A service type shown as a small plain pill.
class TerminalTypeTag : public TerminalPill {
    Q_OBJECT

public:
    explicit TerminalTypeTag(const QString &text, QWidget *parent = nullptr)
        : TerminalPill(text, TerminalPillVariant::Plain, kit::kTypeTagFontSize, kit::kTypeTag,
                       parent) {}
};

} // namespace orvo
