/*
 * Builds a column of flush, custom-painted rows, one for each option, and turns a click on a row
 * into the picked signal carrying that row's text. The current option is compared only while the
 * rows are built and a click moves no tick, so showing another choice as current takes a new list.
 */
#include "screens/place_order/fields/select_option_list.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr int kRowHeight = 48;
constexpr int kCheck = 20;
constexpr int kGap = 12;

class OptionRow : public KitButton {
public:
    OptionRow(const QString &option, bool current)
        : _current(current)
        , _font(TextRole::CopyLarge) {
        setText(option);
        setCursor(Qt::PointingHandCursor);
        kit::enableKeyboard(this, 0);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(option);
    }

    QSize sizeHint() const override {
        // The tick's room is counted even in rows without one. A text 100 wide asks for 20 + 12 +
        // 100 + 16 = 148, the 16 being 8 at either end.
        return {int(kCheck + kGap + _font.width(text())) + 16, kRowHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const auto &style = TerminalStyle::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) p.fillRect(rect(), QColor::fromRgba(style.palette().surfaceRaised));
        const QRectF check(8, (height() - kCheck) / 2.0, kCheck, kCheck);
        if (_current)
            MaterialIcon::paint(
                p, check, QStringLiteral("check"),
                AccentInk::on(style, style.palette().surfaceRaised, InkSize::Large));
        p.setFont(_font.font());
        p.setPen(QColor::fromRgba(style.palette().text));
        // Starts at 8 + 20 + 12 = 40 whether or not a tick was painted, so the texts of the rows
        // line up.
        const QRectF line(check.right() + kGap, 0, width() - check.right() - kGap - 8, height());
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                   _font.metrics().elidedText(text(), Qt::ElideRight, line.width()));
    }

private:
    bool _current;
    KitFont _font;
};

} // namespace

SelectOptionList::SelectOptionList(const QStringList &options, const QString &current,
                                   QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const QString &option : options) {
        // Matched by text: a current value that equals no option leaves the list without a tick.
        auto *row = new OptionRow(option, option == current);
        // The option is captured by value because the handler outlives the loop's reference.
        connect(row, &QAbstractButton::clicked, this, [this, option] { Q_EMIT picked(option); });
        column->addWidget(row);
    }
}

} // namespace orvo
