/*
 * Shows a captioned value, either in a box with a copy button or as plain wrapped text. The boxed
 * form keeps the full string apart from the label's text: the label gets a version shortened to
 * the current width, while copying hands over the full string. The shortening is repeated at each
 * resize of the block, starting from the full string, so text cut in a narrow window returns when
 * there is room.
 */
#include "screens/deposit/instructions/copy_block.h"

#include "config/terminal_style.h"
#include "screens/deposit/deposit_style.h"
#include "screens/deposit/instructions/instruction_parts.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_caption.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr int kMaxLines = 2;

// The text cut to `lines` lines of `width`, the last one ending in an ellipsis when cut.
QString clampToLines(const QString &text, const QFont &font, qreal width, int lines) {
    // Before the label has a width there is nothing to measure against, so the text stays whole.
    if (width <= 0) return text;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QString clamped = text;
    for (int count = 1; count <= lines; ++count) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // Only the last permitted line can trigger a cut, and only if text remains after it. With
        // two lines, a second line covering characters 20 to 40 of a 50-character text gives the
        // first 20 characters unchanged, then everything from character 20 elided to one line's
        // width. A second line ending at 50 leaves the text as it was.
        if (count == lines && line.textStart() + line.textLength() < text.size()) {
            clamped =
                text.left(line.textStart()) +
                QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
        }
    }
    layout.endLayout();
    return clamped;
}

// The small copy icon of a value box: 16 px glyph, 6 px around it, a square hover mark.
class CopyIcon : public KitButton {
public:
    explicit CopyIcon(const QString &tooltip) {
        setToolTip(tooltip);
        setAccessibleName(tooltip);
        setCursor(Qt::PointingHandCursor);
        kit::enableKeyboard(this, 4);
        setFixedSize(28, 28);
        // Makes Qt repaint the button when the pointer enters or leaves; the hover mark in
        // paintEvent depends on that.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const TerminalPalette &pal = TerminalStyle::of(this).palette();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(TerminalPalette::c(pal.surfaceHigh));
            p.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        MaterialIcon::paint(p, QRectF(6, 6, 16, 16), QStringLiteral("content_copy"),
                            TerminalPalette::c(pal.textDim));
    }
};

} // namespace

CopyBlock::CopyBlock(const QString &label, const QString &value,
                     std::function<void(const QString &)> copy, bool emphasised, QWidget *parent)
    : QWidget(parent)
    , _value(value)
    , _shown(new InkLabel(value, emphasised ? kInstructions.copyEmphasis : kInstructions.copyValue,
                          emphasised ? Ink::Text : Ink::TextDim))
    , _copy(new CopyIcon(label)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kInstructions.labelGap);
    column->addWidget(new TerminalLabel(label));
    auto *box = new FrameBox(BoxLook::Raised, kInstructions.boxPadding);
    auto *row = new QHBoxLayout;
    row->setSpacing(kInstructions.boxGap);
    _shown->setWordWrap(true);
    // Ignoring the horizontal size hint lets the layout alone decide the label's width. Otherwise
    // a long value could push the box wider, and each shortened text would change the very width
    // it was cut for.
    _shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(_shown, 1);
    row->addWidget(_copy, 0, Qt::AlignVCenter);
    box->column()->addLayout(row);
    column->addWidget(box);
    // Hands over `_value`, not the label's text, which may end in an ellipsis. An empty callback
    // turns the click into a no-op.
    connect(_copy, &QAbstractButton::clicked, this, [this, copy = std::move(copy)] {
        if (copy) copy(_value);
    });
}

void CopyBlock::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    _clamp();
}

void CopyBlock::_clamp() {
    _shown->setText(clampToLines(_value, _shown->font(), _shown->width(), kMaxLines));
}

StaticBlock::StaticBlock(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kInstructions.labelGap);
    column->addWidget(new TerminalLabel(label));
    auto *shown = new InkLabel(value, kInstructions.value, Ink::Text);
    shown->setWordWrap(true);
    column->addWidget(shown);
}

} // namespace orvo
