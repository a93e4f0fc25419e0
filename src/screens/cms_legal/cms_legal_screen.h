/*
 * Declares the legal-document page, which loads its text once, on construction. The visible view
 * is computed from State and not stored, so there is no second record to keep in step.
 */
#pragma once

#include "data/api/api_service.h"
#include "screens/cms_legal/legal_document.h"
#include "widgets/page.h"

#include <QCoroTask>

#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace orvo {

class HtmlView;
class LegalHeaderCard;
class LegalMessageView;
class PageColumn;
class Spinner;

// One of the server's two legal documents ("privacy" or "terms"): its own text when it has one,
// otherwise the way to its public page.
class CmsLegalScreen : public Page {
    Q_OBJECT

public:
    explicit CmsLegalScreen(QString slug, QWidget *parent = nullptr);

    void render() override;

    // External is the outcome for a reply without a body to show, not a failure.
    enum class View { Loading, Error, Document, External };
    View view() const;
    QString title() const;
    LegalMessageView *errorView() const { return _errorView; }
    LegalMessageView *externalView() const { return _externalView; }
    // Null until a document with a body has loaded, and afterwards too if that document gives no
    // company, date or version.
    LegalHeaderCard *headerCard() const { return _header; }
    HtmlView *htmlView() const { return _html; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Starts out as loading; `document` is filled only once a reply has been parsed.
    struct State {
        bool loading = true;
        QString error;
        std::optional<LegalDocument> document;
    };

    QCoro::Task<> _load();
    void _openExternal();
    void _showDocument();
    void _layOut();

    QString _slug;
    State _state;
    ApiService _api;
    QStackedLayout *_views;
    QWidget *_loadingView;
    LegalMessageView *_errorView;
    LegalMessageView *_externalView;
    PageColumn *_documentView;
    QVBoxLayout *_documentColumn;
    LegalHeaderCard *_header = nullptr;
    HtmlView *_html = nullptr;
};

} // namespace orvo
