#pragma once

#include "widgets/terminal/kit_widget.h"

#include <QList>
#include <QPainterPath>
#include <QWidget>

namespace orvo {

class Animation;

// A loading placeholder: grey blocks laid out like the screen to come, painted in the surface
// colour with a lighter diagonal band sweeping across every 1400 ms while the placeholder is
// on screen. Subclasses describe their blocks from the top down.
class Skeleton : public KitWidget {
    Q_OBJECT

public:
    QSize sizeHint() const override;
    // The band's position across its sweep, from 0 to 1.
    qreal phase() const;
    bool isSweeping() const;

protected:
    explicit Skeleton(bool centred, QWidget *parent);

    // Width -1 means the full width.
    void box(qreal width, qreal height, qreal radius);
    void card();
    void circle();
    void gap(qreal height);
    void boxRow(int count, qreal width, qreal height, qreal radius, qreal spacing);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Block {
        enum class Kind { Box, Circle, Gap, Row } kind;
        qreal width;
        qreal height;
        qreal radius;
        int count;
        qreal spacing;
    };

    QPainterPath _layoutPath(qreal width) const;

    QList<Block> _blocks;
    bool _centred;
    QPainterPath _path;
    Animation *_sweep;
};

class HomeScreenSkeleton : public Skeleton {
    Q_OBJECT
public:
    explicit HomeScreenSkeleton(QWidget *parent = nullptr);
};

class ListScreenSkeleton : public Skeleton {
    Q_OBJECT
public:
    explicit ListScreenSkeleton(QWidget *parent = nullptr);
};

class ProfileScreenSkeleton : public Skeleton {
    Q_OBJECT
public:
    explicit ProfileScreenSkeleton(QWidget *parent = nullptr);
};

class WalletScreenSkeleton : public Skeleton {
    Q_OBJECT
public:
    explicit WalletScreenSkeleton(QWidget *parent = nullptr);
};

} // namespace orvo
