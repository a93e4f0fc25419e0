/*
 * Shows one legal document, switching a stack between a spinner, an error, the document and a
 * pointer to its web page. The constructor builds the four views, renders once and starts _load(),
 * which fills _state and renders again. What is visible follows from _state alone, so a change of
 * state has to be followed by render(). The buttons of both message views lead to _openExternal().
 */
#include "screens/cms_legal/cms_legal_screen.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "platform/open_link.h"
#include "screens/cms_legal/legal_header_card.h"
#include "screens/cms_legal/legal_message_view.h"
#include "screens/cms_legal/legal_style.h"
#include "screens/screen_support.h"
#include "widgets/html_view.h"
#include "widgets/page_column.h"
#include "widgets/spinner.h"
#include "widgets/widget_paint.h"

#include <QGridLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace orvo {

// The header card and the HTML view are not made here, because only the reply tells whether they
// are needed; _showDocument() adds them later.
CmsLegalScreen::CmsLegalScreen(QString slug, QWidget *parent)
    : Page(parent)
    , _slug(std::move(slug))
    , _loadingView(new QWidget)
    , _errorView(new LegalMessageView(QStringLiteral("warning_amber"),
                                      TerminalButtonVariant::Secondary, TextRole::CopyMedium))
    , _externalView(new LegalMessageView(QStringLiteral("article"), TerminalButtonVariant::Primary,
                                         TextRole::CopyLarge))
    , _documentView(new PageColumn(new QWidget, {.maxWide = QWIDGETSIZE_MAX})) {
    addTitleBar([this] { OrvoAppState::of(this).router().pop(); });
    auto *centre = new QGridLayout(_loadingView);
    centre->addWidget(new Spinner(32, 3), 0, 0, Qt::AlignCenter);

    _documentColumn = new QVBoxLayout(_documentView->column());
    _documentColumn->setContentsMargins(0, 0, 0, 0);
    _documentColumn->setSpacing(0);

    auto *host = new QWidget;
    _views = new QStackedLayout(host);
    _views->addWidget(_loadingView);
    _views->addWidget(_errorView);
    _views->addWidget(_documentView);
    _views->addWidget(_externalView);
    setBody(host);

    connect(_errorView, &LegalMessageView::openRequested, this, &CmsLegalScreen::_openExternal);
    connect(_externalView, &LegalMessageView::openRequested, this, &CmsLegalScreen::_openExternal);
    // Rendered before the load begins, so that the title and the spinner are in place while the
    // request is under way.
    render();
    runDetached(_load());
}

// The order of the tests matters: loading hides everything else, and an error wins over a
// document. A reply with is_custom true but empty html passes all three tests and ends as
// External.
CmsLegalScreen::View CmsLegalScreen::view() const {
    if (_state.loading) return View::Loading;
    if (!_state.error.isEmpty()) return View::Error;
    if (_state.document && _state.document->showsBody()) return View::Document;
    return View::External;
}

QString CmsLegalScreen::title() const {
    return titleBar()->title();
}

void CmsLegalScreen::render() {
    const TranslateFn t = translatorOf(this);
    const TerminalStyle &style = TerminalStyle::of(this);
    for (QWidget *surface :
         {static_cast<QWidget *>(this), _documentView->viewport(), _documentView->widget(),
          _loadingView, static_cast<QWidget *>(_errorView), static_cast<QWidget *>(_externalView)})
        paintPage(surface);
    titleBar()->setTitle(legalTitle(_slug, t));
    titleBar()->setBackLabel(t(QStringLiteral("common.back"), QStringLiteral("Back")));
    const QString openLabel =
        t(QStringLiteral("common.open_in_browser"), QStringLiteral("Open in browser"));
    const int padding = Responsive::contentPadding(Responsive::of(this));
    // Hidden views are brought up to date as well, so switching to one later shows the current
    // language, colours and padding.
    _errorView->render(_state.error, openLabel, padding);
    _externalView->render(t(QStringLiteral("mobile.legal_view_external_hint"),
                            QStringLiteral("The full document is available on the web.")),
                          openLabel, padding);
    // _html exists only after _showDocument() has seen a document with a body, which is why
    // _state.document can be read here without a test.
    if (_html) {
        _html->setTextStyle(textFont(kLegal.document), TerminalPalette::c(style.palette().text));
        _html->setContent(_state.document->html,
                          legalStyleSheet(style.palette(), style.accent(), style.brightness()));
    }
    switch (view()) {
    case View::Loading:
        _views->setCurrentWidget(_loadingView);
        break;
    case View::Error:
        _views->setCurrentWidget(_errorView);
        break;
    case View::Document:
        _views->setCurrentWidget(_documentView);
        break;
    case View::External:
        _views->setCurrentWidget(_externalView);
        break;
    }
    _layOut();
}

void CmsLegalScreen::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    _layOut();
}

// Called after a resize and at the end of render(), since the width and the content can each
// change what has to fit.
void CmsLegalScreen::_layOut() {
    _documentView->fit();
}

// Builds the document's widgets once: with _html set, a further call does nothing. It fills the
// column only; the texts and colours of the body come from the next render().
void CmsLegalScreen::_showDocument() {
    if (!_state.document || !_state.document->showsBody() || _html) return;
    if (_state.document->hasHeader()) {
        _header = new LegalHeaderCard(*_state.document);
        _documentColumn->addWidget(_header);
        _documentColumn->addSpacing(kLegal.headerGap);
    }
    _html = new HtmlView;
    _documentColumn->addWidget(_html);
    // Takes up the spare height, so a short document stays at the top.
    _documentColumn->addStretch(1);
}

QCoro::Task<> CmsLegalScreen::_load() {
    // Kept in the coroutine's frame, so the text lasts until the request has finished, independent
    // of the member.
    const QString slug = _slug;
    try {
        const JsonObject reply = co_await guarded(this, _api.getCmsLegal(slug));
        _state.document = LegalDocument::fromJson(reply);
        _showDocument();
    } catch (const RequestCancelled &) {
        // Leaves at once, without changing the state or rendering.
        co_return;
    } catch (const ApiException &error) {
        // The server's own words here: the document is its business, and the way out is the
        // browser anyway.
        _state.error = error.message.isEmpty() ? error.toString() : error.message;
    } catch (const std::exception &error) {
        _state.error = QString::fromUtf8(error.what());
    }
    // Reached after a reply and after a failure alike. It has to come before render(), because
    // view() tests loading first and would keep the spinner up.
    _state.loading = false;
    render();
}

void CmsLegalScreen::_openExternal() {
    // The result is not needed: when the address is not one the client may open, nothing happens
    // and the view stays as it is.
    openLink(legalPageAddress(ApiClient::instance().baseUrl(), _slug));
}

} // namespace orvo
