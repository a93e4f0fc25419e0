/*
 * Builds one clickable row per supported locale and turns a click on a row into picked() with that
 * locale's code. The selection is read once, in the constructor, and a click does not move the
 * check mark, so showing another selection takes a new list.
 */
#include "widgets/language_list.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "l10n/supported_locales.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr int kRowHeight = 44;
constexpr int kCheckSize = 18;
constexpr int kSidePadding = 20;
constexpr int kGap = 12;

class LanguageRow : public KitButton {
public:
    LanguageRow(const QString &name, bool checkColumn, bool checked, QWidget *parent)
        : KitButton(parent)
        , _checkColumn(checkColumn)
        , _checked(checked)
        , _font(FontSlot::Mono, 13, 500, 0) {
        setText(name);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kRowHeight);
        kit::enableKeyboard(this, 0);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const TerminalStyle &style = TerminalStyle::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Hover and press are asked for at paint time, so no flag is kept; enterEvent and
        // leaveEvent only have to trigger the repaint.
        if (underMouse() || isDown())
            painter.fillRect(rect(), TerminalPalette::c(style.palette().surfaceRaised));
        qreal x = kSidePadding;
        if (_checkColumn) {
            if (_checked)
                MaterialIcon::paint(
                    painter, QRectF(x, (height() - kCheckSize) / 2.0, kCheckSize, kCheckSize),
                    QStringLiteral("check"),
                    AccentInk::on(style, style.palette().surfaceRaised, InkSize::Large));
            // The step is taken whether or not this row is checked, so the names line up: they
            // start at 20 + 18 + 12 = 50 px with the column and at 20 px without it.
            x += kCheckSize + kGap;
        }
        painter.setFont(_font.font());
        painter.setPen(TerminalPalette::c(style.palette().text));
        painter.drawText(QRectF(x, 0, width() - x - kSidePadding, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    bool _checkColumn;
    bool _checked;
    KitFont _font;
};

} // namespace

LanguageList::LanguageList(std::optional<QString> selected, QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    for (const SupportedLocale &locale : SupportedLocales::all()) {
        const QString code = locale.code.toString();
        // A selected code that matches no locale still reserves the column in every row, but
        // checks none of them.
        auto *row = new LanguageRow(locale.name.toString(), selected.has_value(),
                                    selected && *selected == code, this);
        // The code is captured by value because the loop's variables are gone by the time a click
        // arrives.
        connect(row, &QAbstractButton::clicked, this, [this, code] { Q_EMIT picked(code); });
        column->addWidget(row);
    }
}

} // namespace orvo
