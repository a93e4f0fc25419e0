#include "screens/home/quick_tile.h"

#include "config/terminal_style.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/material_icon.h"

#include <QBoxLayout>
#include <QPainter>
#include <QTextLayout>

namespace orvo {
namespace {

constexpr int kSquare = 32;
constexpr int kIcon = 18;
constexpr int kPadding = 12;
constexpr int kGap = 8;
constexpr int kCompactHeight = 84;
constexpr int kFullHeight = 56;
constexpr qreal kFillAlpha = 0.12;
constexpr qreal kFrameAlpha = 0.30;

KitFont labelFont() {
    return KitFont(FontSlot::Mono, 10, 600, 1.2);
}

struct QuickAction {
    const char *icon;
    const char *key;
    const char *english;
    const char *route;
};

constexpr QuickAction kActions[] = {
    {"apps", "sidebar.services", "Services", "/services"},
    {"list", "sidebar.orders", "Orders", "/orders"},
    {"account_balance_wallet", "sidebar.wallet", "Wallet", "/wallet"},
};

// The painted inside of a tile.
class TileFace : public QWidget {
public:
    TileFace(const QString &icon, const QString &label, bool compact)
        : _icon(icon)
        , _label(label.toUpper())
        , _compact(compact) {
        setFixedHeight(compact ? kCompactHeight : kFullHeight);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        TerminalStyle::repaintOnChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const TerminalStyle &style = TerminalStyle::of(this);
        const QColor accent = QColor::fromRgba(style.accent().color);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF square =
            _compact ? QRectF((width() - kSquare) / 2.0, kPadding, kSquare, kSquare)
                     : QRectF(kPadding + 2, (height() - kSquare) / 2.0, kSquare, kSquare);
        QColor fill = accent;
        fill.setAlphaF(kFillAlpha);
        QColor frame = accent;
        frame.setAlphaF(kFrameAlpha);
        p.setPen(QPen(frame, 1));
        p.setBrush(fill);
        p.drawRoundedRect(square.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        MaterialIcon::paint(p,
                            square.adjusted((kSquare - kIcon) / 2.0, (kSquare - kIcon) / 2.0,
                                            -(kSquare - kIcon) / 2.0, -(kSquare - kIcon) / 2.0),
                            _icon, accent);

        const KitFont font = labelFont();
        p.setFont(font.font());
        p.setPen(TerminalPalette::c(style.palette().text));
        if (_compact) {
            const QRectF box(6, square.bottom() + kGap, width() - 12,
                             height() - square.bottom() - kGap - 6);
            p.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                       _twoLines(font, box.width()));
            return;
        }
        const qreal arrow = 16;
        const qreal x = square.right() + kGap + 4;
        const QRectF box(x, 0, width() - x - kPadding - arrow - kGap, height());
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                   font.metrics().elidedText(_label, Qt::ElideRight, box.width()));
        MaterialIcon::paint(
            p, QRectF(width() - kPadding - arrow, (height() - arrow) / 2.0, arrow, arrow),
            QStringLiteral("arrow_forward"), TerminalPalette::c(style.palette().textMuted));
    }

private:
    // The label on at most two lines, the second cut when the text goes on.
    QString _twoLines(const KitFont &font, qreal width) const {
        QTextLayout layout(_label, font.font());
        layout.beginLayout();
        QStringList lines;
        while (lines.size() < 2) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            lines << (lines.size() == 1
                          ? font.metrics().elidedText(_label.mid(line.textStart()), Qt::ElideRight,
                                                      width)
                          : _label.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return lines.join(QLatin1Char('\n'));
    }

    QString _icon;
    QString _label;
    bool _compact;
};

} // namespace

QuickTile::QuickTile(const QString &icon, const QString &label, bool compact,
                     std::function<void()> onTap, QWidget *parent)
    : PressableCard(new TileFace(icon, label, compact), std::move(onTap), parent)
    , _label(label)
    , _compact(compact) {
    setAccessibleName(label);
}

QWidget *
buildQuickActions(bool asRow,
                  const std::function<QString(const QString &, const QString &)> &translate,
                  const std::function<void(const QString &)> &go) {
    auto *actions = new QWidget;
    auto *layout =
        new QBoxLayout(asRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, actions);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(asRow ? 8 : 10);
    for (const QuickAction &action : kActions) {
        const QString route = QString::fromLatin1(action.route);
        layout->addWidget(new QuickTile(QString::fromLatin1(action.icon),
                                        translate(QString::fromLatin1(action.key),
                                                  QString::fromLatin1(action.english)),
                                        asRow, [go, route] { go(route); }),
                          1);
    }
    if (!asRow) layout->addStretch(0);
    return actions;
}

} // namespace orvo
