#include "widgets/html_view.h"

#include "platform/url_launcher.h"
#include "utils/link_policy.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QScrollBar>
#include <QtMath>

namespace orvo {
namespace {

// QTextBrowser::loadResource is not the only way in: the document itself decodes data:
// addresses and reads local files when a resource comes back empty, and the image handler opens
// a plain path from disk when no picture arrives. Answering every picture with a blank one, at the
// document, closes all three.
class InertDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &) override {
        if (type != QTextDocument::ImageResource) return {};
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
};

} // namespace

HtmlView::HtmlView(QWidget *parent)
    : QTextBrowser(parent) {
    setDocument(new InertDocument(this));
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
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; border: none; "
                                 "padding: 0; }"));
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

void HtmlView::setTextStyle(const QFont &font, const QColor &color) {
    const QString weight = QString::number(font.weight());
    const QString size = font.pixelSize() > 0 ? QStringLiteral("%1px").arg(font.pixelSize())
                                              : QStringLiteral("%1pt").arg(font.pointSizeF());
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; border: none; "
                                 "padding: 0; color: %1; font-family: \"%2\"; font-size: %3; "
                                 "font-weight: %4; }")
                      .arg(color.name(QColor::HexArgb), font.family(), size, weight));
    _fitHeight();
}

QVariant HtmlView::loadResource(int type, const QUrl &name) {
    return document()->resource(type, name);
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
