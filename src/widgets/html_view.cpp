#include "widgets/html_view.h"

#include "platform/url_launcher.h"
#include "utils/link_policy.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QtMath>

namespace orvo {

HtmlView::HtmlView(QWidget *parent)
    : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                            Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::_onAnchor);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &HtmlView::_fitHeight);
}

void HtmlView::setContent(const QString &html, const QString &styleSheet) {
    // The sheet must be in place before the HTML is parsed, or it does not apply.
    document()->setDefaultStyleSheet(styleSheet);
    setHtml(html);
    _fitHeight();
}

void HtmlView::setTextColor(const QColor &color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
}

QVariant HtmlView::loadResource(int, const QUrl &) {
    return {};
}

QSize HtmlView::sizeHint() const {
    return {QTextBrowser::sizeHint().width(), height()};
}

QSize HtmlView::minimumSizeHint() const {
    return {0, height()};
}

void HtmlView::resizeEvent(QResizeEvent *event) {
    QTextBrowser::resizeEvent(event);
    _fitHeight();
}

void HtmlView::_onAnchor(const QUrl &url) {
    if (isOpenableLink(url))
        UrlLauncher::instance().open(url);
    else
        Q_EMIT linkRefused(url);
}

void HtmlView::_fitHeight() {
    document()->setTextWidth(viewport()->width());
    const int h = qCeil(document()->size().height()) + 2 * frameWidth();
    if (h != height()) setFixedHeight(h);
}

} // namespace orvo
