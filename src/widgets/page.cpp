/*
 * Stacks a page's parts in one vertical layout, where the insert positions keep title bar, strips
 * and body in that order however the calls are ordered.
 */
#include "widgets/page.h"

#include <QVBoxLayout>

namespace orvo {

Page::Page(QWidget *parent)
    : KitWidget(parent)
    , _frame(new QVBoxLayout(this)) {
    _frame->setContentsMargins(0, 0, 0, 0);
    _frame->setSpacing(0);
}

TitleBar *Page::addTitleBar(std::function<void()> onBack, const TitleBarStyle &style) {
    _titleBar = new TitleBar(std::move(onBack), style);
    _frame->insertWidget(0, _titleBar);
    return _titleBar;
}

void Page::setBody(QWidget *body) {
    _frame->addWidget(body, 1);
}

void Page::setBody(QLayout *body) {
    _frame->addLayout(body, 1);
}

void Page::addStrip(QWidget *strip) {
    // Each strip goes in directly under the title bar, so the last one added stands highest.
    _frame->insertWidget(_titleBar ? 1 : 0, strip);
}

void Page::resizeEvent(QResizeEvent *event) {
    _sized = true;
    KitWidget::resizeEvent(event);
}

} // namespace orvo
