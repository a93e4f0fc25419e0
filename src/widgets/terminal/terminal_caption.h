/*
 * Declares a caption base and two thin subclasses that differ only in weight and letter spacing.
 * The base's constructor is protected, so a caption is made through a subclass, which fixes those
 * two values and leaves text, colour and size to the caller. The colour stays optional until
 * painting, so an unset one is looked up in the palette each time.
 */
#pragma once

#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace orvo {

// One line of uppercased mono text; the shared body of TerminalLabel and TerminalCornerTag.
class TerminalCaption : public KitWidget {
    Q_OBJECT

public:
    void setText(const QString &text);
    const QString &text() const { return _text; }
    // No colour means the palette's muted text colour.
    void setColor(std::optional<QColor> color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    TerminalCaption(const QString &text, qreal size, int weight, qreal spacing,
                    std::optional<QColor> color, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;

private:
    // Kept as given; capitals are made only for measuring and painting, so text() returns the
    // caller's case.
    QString _text;
    KitFont _font;
    std::optional<QColor> _color;
};

class TerminalLabel : public TerminalCaption {
    Q_OBJECT

public:
    // Spacing scales with size: the default 10 gives 1.2 here and 0.8 in TerminalCornerTag.
    explicit TerminalLabel(const QString &text, std::optional<QColor> color = std::nullopt,
                           qreal size = 10, QWidget *parent = nullptr)
        : TerminalCaption(text, size, 500, 0.12 * size, color, parent) {}
};

class TerminalCornerTag : public TerminalCaption {
    Q_OBJECT

public:
    explicit TerminalCornerTag(const QString &text, std::optional<QColor> color = std::nullopt,
                               qreal size = 10, QWidget *parent = nullptr)
        : TerminalCaption(text, size, 400, 0.08 * size, color, parent) {}
};

} // namespace orvo
