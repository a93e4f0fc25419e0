/*
 * Keeps a placeholder as a list of blocks and paints them as one path filled with a moving
 * gradient. Subclass constructors append the blocks from the top down, a resize turns the list
 * into a cached path, and each paint only rebuilds the gradient from the sweep value. Blocks must
 * be in the list before the resize that is to lay them out, since appending one neither rebuilds
 * the path nor requests a repaint. Showing the widget starts the sweep and hiding it resets the
 * value.
 */
#include "widgets/skeleton.h"

#include "config/terminal_style.h"
#include "widgets/terminal/motion.h"

#include <QLinearGradient>
#include <QPainter>

namespace orvo {
namespace {

constexpr int kPadding = 16;
constexpr int kSweepMs = 1400;
constexpr qreal kCircle = 64;
constexpr qreal kCardHeight = 68;
constexpr qreal kCardRadius = 8;

} // namespace

Skeleton::Skeleton(bool centred, QWidget *parent)
    : KitWidget(parent)
    , _centred(centred)
    , _sweep(new Animation(this, [this] { update(); })) {
    _sweep->setLooping(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Skeleton::box(qreal width, qreal height, qreal radius) {
    // The last two values, count and spacing, matter only to rows.
    _blocks.append({Block::Kind::Box, width, height, radius, 1, 0});
}

void Skeleton::card() {
    box(-1, kCardHeight, kCardRadius);
}

void Skeleton::circle() {
    _blocks.append({Block::Kind::Circle, kCircle, kCircle, kCircle / 2, 1, 0});
}

void Skeleton::gap(qreal height) {
    _blocks.append({Block::Kind::Gap, 0, height, 0, 0, 0});
}

void Skeleton::boxRow(int count, qreal width, qreal height, qreal radius, qreal spacing) {
    _blocks.append({Block::Kind::Row, width, height, radius, count, spacing});
}

// Uses y as the running top edge; each block moves it down by its own height, so a gap is just
// height with nothing drawn.
QPainterPath Skeleton::_layoutPath(qreal width) const {
    QPainterPath path;
    const qreal inner = width - 2 * kPadding;
    qreal y = kPadding;
    for (const Block &block : _blocks) {
        const qreal w = block.width < 0 ? inner : block.width;
        // At width 360 the inner width is 328, so a centred box 120 wide starts at 16 + 104 = 120.
        // A full-width block starts at the padding either way.
        const qreal x = _centred ? kPadding + (inner - w) / 2 : kPadding;
        switch (block.kind) {
        case Block::Kind::Gap:
            break;
        case Block::Kind::Circle:
            path.addEllipse(QRectF(x, y, w, block.height));
            break;
        case Block::Kind::Box:
            path.addRoundedRect(QRectF(x, y, w, block.height), block.radius, block.radius);
            break;
        // Rows start at the left padding even in a centred skeleton, as x is not used here. Three
        // equal boxes with spacing 8 in an inner width of 328 are (328 - 16) / 3 = 104 wide and
        // start at 16, 128 and 240.
        case Block::Kind::Row: {
            // Width -1 shares the full width equally.
            const qreal each = block.width < 0
                                   ? (inner - block.spacing * (block.count - 1)) / block.count
                                   : block.width;
            for (int i = 0; i < block.count; ++i)
                path.addRoundedRect(
                    QRectF(kPadding + i * (each + block.spacing), y, each, block.height),
                    block.radius, block.radius);
            break;
        }
        }
        y += block.height;
    }
    return path;
}

// Adds up the same heights as _layoutPath, with padding above and below, so the two must change
// together. The list screen comes to 32 + 44 + 10 + 26 + 14 + 5 * 74 = 496.
QSize Skeleton::sizeHint() const {
    qreal height = 2 * kPadding;
    for (const Block &block : _blocks)
        height += block.height;
    return {360, int(height)};
}

qreal Skeleton::phase() const {
    return _sweep->value();
}

bool Skeleton::isSweeping() const {
    return _sweep->running();
}

void Skeleton::resizeEvent(QResizeEvent *) {
    // The layout depends only on the width and the blocks, so it is kept here instead of being
    // redone for each frame of the sweep.
    _path = _layoutPath(width());
}

// The band only moves while the placeholder is on screen.
void Skeleton::showEvent(QShowEvent *event) {
    KitWidget::showEvent(event);
    // Under reduced motion the sweep is not started, and the blocks are painted with a still
    // gradient.
    if (!Motion::reduced()) _sweep->start(0, 1, kSweepMs, QEasingCurve::Linear);
}

void Skeleton::hideEvent(QHideEvent *event) {
    _sweep->jumpTo(0);
    KitWidget::hideEvent(event);
}

void Skeleton::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    const QColor base = QColor::fromRgba(pal.surface);
    const QColor highlight = QColor::fromRgba(pal.surfaceRaised);
    // The gradient spans the widget diagonally and slides from fully left to fully right.
    const qreal shift = (2 * _sweep->value() - 1) * width();
    // At width 360 the start moves from -360 through 0 to 360; halfway, the highlight's middle
    // crosses the centre of the widget.
    QLinearGradient band(QPointF(shift, 0), QPointF(shift + width(), height()));
    band.setColorAt(0.0, base);
    band.setColorAt(0.35, base);
    band.setColorAt(0.5, highlight);
    band.setColorAt(0.65, base);
    band.setColorAt(1.0, base);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Filling all blocks in one go lets a single band run across them, instead of one band in each
    // block.
    p.fillPath(_path, band);
}

HomeScreenSkeleton::HomeScreenSkeleton(QWidget *parent)
    : Skeleton(false, parent) {
    box(-1, 150, 8);
    gap(16);
    boxRow(3, -1, 64, 4, 8);
    gap(24);
    box(140, 14, 4);
    gap(10);
    // The gap after the last card stays, so 6 + 16 = 22 pixels are free at the bottom.
    for (int i = 0; i < 3; ++i) {
        card();
        gap(6);
    }
}

ListScreenSkeleton::ListScreenSkeleton(QWidget *parent)
    : Skeleton(false, parent) {
    box(-1, 44, 8);
    gap(10);
    // A fixed width does not stretch: the four boxes take 4 * 60 + 3 * 6 = 258 pixels at any
    // widget width.
    boxRow(4, 60, 26, 4, 6);
    gap(14);
    for (int i = 0; i < 5; ++i) {
        card();
        gap(6);
    }
}

ProfileScreenSkeleton::ProfileScreenSkeleton(QWidget *parent)
    : Skeleton(true, parent) {
    // Centring shows on the circle and the two narrow boxes; the full-width boxes below fill the
    // inner width anyway.
    gap(12);
    circle();
    gap(10);
    box(120, 16, 4);
    gap(6);
    box(180, 12, 4);
    gap(24);
    for (int i = 0; i < 4; ++i) {
        box(-1, 44, 4);
        gap(6);
    }
}

WalletScreenSkeleton::WalletScreenSkeleton(QWidget *parent)
    : Skeleton(false, parent) {
    gap(4);
    box(-1, 150, 8);
    gap(16);
    box(130, 14, 4);
    gap(10);
    for (int i = 0; i < 5; ++i) {
        card();
        gap(6);
    }
}

} // namespace orvo
