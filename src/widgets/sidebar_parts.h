#pragma once

#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

#include <QWidget>

namespace orvo {

// A small accent square with one character, followed by a label shrunk until it fits.
class BrandRow : public KitWidget {
public:
    explicit BrandRow(QWidget *parent = nullptr);
    void setLabel(const QString &label, const QString &initial);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QString _initial;
};

// A small raised square holding one character (the user's avatar).
class SquareInitial : public KitWidget {
public:
    explicit SquareInitial(QWidget *parent = nullptr);
    void setInitial(const QString &initial);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _initial;
};

// One line of text cut with an ellipsis when it does not fit.
class ElidedText : public KitWidget {
public:
    explicit ElidedText(QWidget *parent = nullptr);
    void setText(const QString &text);
    const QString &text() const { return _text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    KitFont _font;
};

// An icon and a small text that act as one link.
class TextLink : public KitButton {
public:
    TextLink(const QString &icon, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    KitFont _font;
};

} // namespace orvo
