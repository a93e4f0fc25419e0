#pragma once

#include "widgets/terminal/kit_widget.h"

#include <QRectF>

namespace orvo {

class ThemeController;

// The three theme modes as one bar of icons: system, light, dark.
class ModeBar : public KitWidget {
    Q_OBJECT

public:
    explicit ModeBar(ThemeController &theme, QWidget *parent = nullptr);

    QRectF partRect(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The current mode's name, for screen readers.
    void retranslate() override;

private:
    ThemeController &_theme;
};

// The five accents as circles, the current one ringed, glowing and ticked.
class AccentPicker : public KitWidget {
    Q_OBJECT

public:
    explicit AccentPicker(ThemeController &theme, QWidget *parent = nullptr);

    QRectF swatchRect(int index) const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The current accent's name, for screen readers.
    void retranslate() override;

private:
    int _perRow(int width) const;

    ThemeController &_theme;
};

// Mode bar, divider and accent swatches; follows the theme controller live.
class AppearanceCard : public QWidget {
    Q_OBJECT

public:
    explicit AppearanceCard(ThemeController &theme, QWidget *parent = nullptr);

    ModeBar *modeBar() const { return _modes; }
    AccentPicker *accentPicker() const { return _accents; }

private:
    ModeBar *_modes;
    AccentPicker *_accents;
};

} // namespace orvo
