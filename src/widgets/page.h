#pragma once

#include "widgets/terminal/kit_widget.h"
#include "widgets/title_bar.h"

#include <functional>

class QLayout;
class QVBoxLayout;

namespace orvo {

// The frame every screen is built in: an optional title bar across the top and the body under
// it, taking the rest of the height. A scrolling body with a centred column is a PageColumn.
class Page : public KitWidget {
    Q_OBJECT

public:
    explicit Page(QWidget *parent = nullptr);

    // Null on a page without a title bar.
    TitleBar *titleBar() const { return _titleBar; }

protected:
    // A page is made before it has a parent, so until its first resize (which always comes before
    // its first paint) it reads the default width of a window of its own, not the width of the
    // window it is shown in: a layout chosen by width waits for this.
    bool hasItsSize() const { return _sized; }
    void resizeEvent(QResizeEvent *event) override;

    // What the page shows, drawn again from its state and the current strings; a theme or text
    // change draws the whole page again unless the page says otherwise.
    virtual void render() {}
    void restyle() override { render(); }
    void retranslate() override { render(); }

    // Puts the title bar at the top; with onBack it carries a back arrow that runs it.
    TitleBar *addTitleBar(std::function<void()> onBack = {},
                          const TitleBarStyle &style = kTitleBar);
    void setBody(QWidget *body);
    void setBody(QLayout *body);
    // A full-width strip between the title bar and the body, such as a notice about the data.
    void addStrip(QWidget *strip);

private:
    QVBoxLayout *_frame;
    TitleBar *_titleBar = nullptr;
    bool _sized = false;
};

} // namespace orvo
