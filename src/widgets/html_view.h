#pragma once

#include <QTextBrowser>

namespace orvo {

// Server-supplied HTML shown as inert rich text: nothing is fetched (no remote or local images,
// no style sheets), nothing runs, and a tapped link is handed to the system only when it is a
// web or mail address. The view is as tall as its text, so it sits inside a scrolling page, and
// its text can be selected and copied.
class HtmlView : public QTextBrowser {
    Q_OBJECT

public:
    explicit HtmlView(QWidget *parent = nullptr);

    // The style sheet applies to this content only (tag rules such as "p { margin: 0 }").
    void setContent(const QString &html, const QString &styleSheet = QString());
    // Font and colour of text not styled by the content's sheet. Set here rather than with
    // setFont/setPalette: the application's sheet dresses every text editor as an input field
    // (frame, fill, padding, colour) and would win over the palette, so the font goes into the
    // same sheet as the colour.
    void setTextStyle(const QFont &font, const QColor &color);

    QVariant loadResource(int type, const QUrl &name) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A link the view refused to open, for screens that want to say so.
    void linkRefused(const QUrl &url);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _onAnchor(const QUrl &url);
    void _fitHeight();
};

} // namespace orvo
