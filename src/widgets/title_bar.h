#pragma once

#include "config/text_styles.h"
#include "widgets/terminal/kit_widget.h"

#include <functional>

class QHBoxLayout;
class QLabel;

namespace orvo {

class IconButton;

struct TitleBarStyle {
    int height;
    int marginStart; // before the title on a bar without a back arrow
    int marginBack;  // before the back arrow
    int marginEnd;   // after the last action
    int gap;         // between the back arrow, the title and the actions
    TextRole title;
};

// The app bar of the theme: flat on the page colour, the title at the start.
inline constexpr TitleBarStyle kTitleBar{.height = 56,
                                         .marginStart = 16,
                                         .marginBack = 8,
                                         .marginEnd = 8,
                                         .gap = 4,
                                         .title = TextRole::BarTitle};

// The bar across the top of an in-app page: an optional back arrow and its title at the start,
// small icon actions at the end.
class TitleBar : public KitWidget {
    Q_OBJECT

public:
    // With onBack, a back arrow before the title runs it.
    explicit TitleBar(std::function<void()> onBack = {}, const TitleBarStyle &style = kTitleBar,
                      QWidget *parent = nullptr);

    // Null on a bar without a back arrow.
    IconButton *backButton() const { return _back; }

    void setTitle(const QString &title);
    QString title() const;
    // What the back arrow is called in its tooltip and to screen readers.
    void setBackLabel(const QString &label);
    // Appended after the earlier actions; the bar owns it.
    void addAction(QWidget *action);

protected:
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    TitleBarStyle _st;
    IconButton *_back = nullptr;
    QLabel *_title;
    QHBoxLayout *_row;
};

} // namespace orvo
