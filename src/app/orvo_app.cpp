#include "app/orvo_app.h"

#include "app/responsive_shell.h"
#include "app/route_table.h"
#include "app/tray_presence.h"
#include "config/appearance_binding.h"
#include "config/theme_controller.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "context/tray_watch.h"
#include "data/repositories/session_manager.h"
#include "platform/color_scheme.h"
#include "widgets/notice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QScreen>
#include <QStackedLayout>

namespace orvo {

OrvoApp::OrvoApp(QWidget *parent)
    : QWidget(parent)
    , _state(new OrvoAppState(this))
    , _fade(this)
    , _stack(new QStackedLayout(this)) {
    setWindowTitle(QStringLiteral("Orvo Client"));
    setMinimumSize(kMinimumSize);
    resize(kSize);
    _stack->setContentsMargins(0, 0, 0, 0);

    // The desktop's scheme is read before our own palette is applied, which would mask it.
    auto *scheme = new ColorScheme(this);
    ThemeController &theme = _state->themeController();
    // Connected before the binding so the old look is captured before the new one is applied.
    connect(&theme, &ThemeController::changed, this, [this] { _fade.capture(); });
    connect(scheme, &ColorScheme::changed, this, [this] { _fade.capture(); });
    _appearance = new AppearanceBinding(theme, *scheme, _fonts, *qApp, this);
    connect(_appearance, &AppearanceBinding::applied, this, [this] {
        _fade.play();
        update();
    });
    theme.load();
    _appearance->apply();

    _state->initialize(registerRoutes);
    connect(&_state->router(), &Router::locationChanged, this, &OrvoApp::_showTop);
    _showTop();
    _trayWatch = std::make_unique<TrayWatch>(*_state);
    _tray = std::make_unique<TrayPresence>(*_trayWatch, *this);

    // Settings that cannot be saved are gone at the next start; the user hears of it once, also
    // when the store failed before this window existed.
    SessionManager &session = SessionManager::instance();
    connect(&session, &SessionManager::preferencesNotSaved, this, &OrvoApp::_reportUnsavedSettings);
    if (const auto &failure = session.preferencesFailure()) _reportUnsavedSettings(*failure);
}

OrvoApp::~OrvoApp() {
    // Pages go before the state they reach through OrvoAppState::of.
    delete _shell;
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void OrvoApp::closeEvent(QCloseEvent *event) {
    if (_tray->keepOnClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

ResponsiveShell *OrvoApp::shell() const {
    return _shell;
}

QWidget *OrvoApp::currentPage() const {
    const auto &pages = _state->router().pages();
    return pages.empty() ? nullptr : pages.back().widget.data();
}

void OrvoApp::_showTop() {
    const auto &pages = _state->router().pages();
    if (pages.empty() || !pages.back().widget) return;
    const Router::Page &top = pages.back();
    if (top.inFrame) {
        if (!_shell) {
            _shell = new ResponsiveShell(this);
            _stack->addWidget(_shell);
        }
        _shell->showPage(top.widget, top.match.location);
        _stack->setCurrentWidget(_shell);
        return;
    }
    if (_stack->indexOf(top.widget) < 0) _stack->addWidget(top.widget);
    _stack->setCurrentWidget(top.widget);
    const bool framePagesLeft = std::any_of(pages.begin(), pages.end(),
                                            [](const Router::Page &page) { return page.inFrame; });
    // Leaving the frame discards it: the next entry reads the user name afresh.
    if (_shell && !framePagesLeft) {
        _stack->removeWidget(_shell);
        _shell->hide();
        _shell->deleteLater();
        _shell = nullptr;
    }
}

void OrvoApp::_reportUnsavedSettings(const QString &reason) {
    const QString text = _state->t(QStringLiteral("mobile.settings_not_saved"),
                                   QStringLiteral("Settings could not be saved: %1"));
    Notice::show(this, text.arg(reason));
}

void OrvoApp::present() {
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame({}, kSize);
        frame.moveCenter(screen->availableGeometry().center());
        setGeometry(frame);
    }
    show();
    raise();
    activateWindow();
}

} // namespace orvo
