/*
 * Drives one account through a whole client session, from a stored sign-in to its erasure, and
 * checks the outcome on the screens, in the stored preferences, on a recording clipboard and on
 * the panel itself. The stages share one app and one account and build on each other, so their
 * order matters: erasure ends the account and comes last. Answers from the panel are awaited with
 * a timeout, while effects expected at once are compared directly.
 */
#include "e2e_app.h"
#include "recording_clipboard.h"

#include "config/theme_controller.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/repositories/locale_manager.h"
#include "screens/cms_legal/cms_legal_screen.h"
#include "screens/erase_account/erase_account_screen.h"
#include "screens/erase_account/erase_button.h"
#include "screens/erase_account/erase_success_dialog.h"
#include "screens/profile/account_card.h"
#include "screens/profile/appearance_card.h"
#include "screens/profile/legal_cards.h"
#include "screens/profile/profile_row.h"
#include "screens/profile/profile_screen.h"
#include "widgets/language_list.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/title_bar.h"

#include <QJsonDocument>
#include <QtTest>

#include <memory>

using namespace orvo;

// The account journey through the whole client, against the real stand-in panel: appearance and
// language, the server's documents, the data export and the erasure of the account.
class TestAccountJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    // Observes the clipboard handed over in initTestCase, which owns the object; the pointer is
    // good only while that clipboard stays installed.
    test::RecordingClipboard *_clipboard = nullptr;

    QString location() { return _e2e.location(); }

    template <typename T> T *page() { return _e2e.page<T>(); }

    // A null point stands for the centre. QPoint(0, 0) is null as well, so a click on the top left
    // pixel cannot be asked for this way.
    static void click(QWidget *widget, QPoint at = {}) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }

    // A remembered session of the two-factor account, as an earlier run would leave it.
    void rememberSecureSession() {
        // Sign-in takes two requests: the password yields only a temporary token, which the second
        // request exchanges, together with the current code, for the session token that gets
        // stored.
        const auto first = _e2e.sim().api("POST", QStringLiteral("/mobile/v1/auth/login"),
                                          {{"username", "secure"}, {"password", "secure1234"}});
        const QString tempToken = first.json().value("temp_token").toString();
        QVERIFY2(!tempToken.isEmpty(), first.body.constData());
        const auto second =
            _e2e.sim().api("POST", QStringLiteral("/mobile/v1/auth/2fa/verify"),
                           {{"temp_token", tempToken}, {"code", _e2e.sim().currentTotp("secure")}});
        const QString token = second.json().value("token").toString();
        QVERIFY2(!token.isEmpty(), second.body.constData());
        _e2e.storeSession(token, QStringLiteral("secure"));
    }

    ProfileScreen *openProfile() {
        _e2e.router().go(QStringLiteral("/profile"));
        auto *profile = page<ProfileScreen>();
        // The wait sits in a lambda because the macro contains a bare return, which would not
        // compile in a function returning a pointer. After a timeout the failure is recorded and
        // the screen is still returned.
        if (profile) [&] { QTRY_VERIFY_WITH_TIMEOUT(!profile->isLoading(), 15000); }();
        return profile;
    }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        QVERIFY2(_e2e.start(error), qPrintable(error));
        _e2e.installStores();
        auto clipboard = std::make_unique<test::RecordingClipboard>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        _clipboard = clipboard.get();
        Clipboard::install(std::move(clipboard));
    }

    void cleanupTestCase() { _e2e.close(); }

    void secureUserChangesAppearanceReadsCopiesAndErases() {
        // The session must be stored before launch, as the client is expected to open on /home
        // without a sign-in screen.
        rememberSecureSession();
        _e2e.launch();
        QCOMPARE(location(), QStringLiteral("/home"));

        // Appearance: dark mode and the violet accent, kept across a restart.
        ProfileScreen *profile = openProfile();
        QVERIFY(profile);
        QCOMPARE(profile->profile()->username, QStringLiteral("secure"));
        ModeBar *modes = profile->appearanceCard()->modeBar();
        // Part 2 is dark mode and swatch 3 the violet accent, as the stored values checked below
        // show.
        click(modes, modes->partRect(2).center().toPoint());
        AccentPicker *accents = profile->appearanceCard()->accentPicker();
        click(accents, accents->swatchRect(3).center().toPoint());
        QCOMPARE(_e2e.preferences()->value(QStringLiteral("app_theme_mode")).toString(),
                 QStringLiteral("dark"));
        QCOMPARE(_e2e.preferences()->value(QStringLiteral("app_theme_accent")).toString(),
                 QStringLiteral("violet"));
        // After the restart the theme controller can know mode and accent only from what was
        // stored. The profile screen is opened anew for the next steps.
        _e2e.restart();
        QCOMPARE(_e2e.app()->state().themeController().mode(), ThemeMode::Dark);
        QCOMPARE(_e2e.app()->state().themeController().accent().idText(), QStringLiteral("violet"));

        // German: the built-in table and the server's own strings.
        profile = openProfile();
        QVERIFY(profile);
        click(profile->accountCard()->languageRow());
        QTRY_VERIFY(_e2e.app()->findChild<LanguageList *>());
        // Emits the list's signal directly, so the choice does not depend on where the German row
        // is drawn.
        Q_EMIT _e2e.app()->findChild<LanguageList *>()->picked(QStringLiteral("de"));
        // The server's own string has to be fetched, so it is the one waited for; the built-in
        // texts below are then compared without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(profile->legalCards()->row(2)->text(),
                                  QStringLiteral("Nutzungsbedingungen des Servers"), 15000);
        QCOMPARE(profile->findChild<TitleBar *>()->title(), QStringLiteral("Profil"));
        QCOMPARE(LocaleManager::instance().currentLocale(), QStringLiteral("de"));
        // Screen readers hear the appearance choices in German as well.
        QCOMPARE(profile->appearanceCard()->modeBar()->accessibleName(), QStringLiteral("Dunkel"));
        QCOMPARE(profile->appearanceCard()->accentPicker()->accessibleName(),
                 QStringLiteral("Violett"));

        // The server's privacy document, then back to the profile as it was.
        click(profile->legalCards()->row(1));
        QCOMPARE(location(), QStringLiteral("/profile/legal/privacy"));
        auto *legal = page<CmsLegalScreen>();
        QVERIFY(legal);
        QTRY_COMPARE_WITH_TIMEOUT(legal->view(), CmsLegalScreen::View::Document, 15000);
        QVERIFY(legal->headerCard());
        QCOMPARE(legal->title(), QStringLiteral("Datenschutzerklärung"));
        _e2e.router().pop();
        // Comparing pointers shows that going back reveals the same screen object and not a
        // rebuilt one.
        QCOMPARE(page<ProfileScreen>(), profile);

        // The data export lands on the clipboard as the JSON document it is.
        click(profile->legalCards()->row(3));
        QTRY_COMPARE_WITH_TIMEOUT(_clipboard->copied.size(), 1, 15000);
        const QJsonObject exported =
            QJsonDocument::fromJson(_clipboard->copied.constFirst().toUtf8()).object();
        QCOMPARE(exported.value("profile").toObject().value("username").toString(),
                 QStringLiteral("secure"));

        // Erasure with the current second-factor code.
        click(profile->legalCards()->row(4));
        QCOMPARE(location(), QStringLiteral("/profile/erase"));
        auto *erase = page<EraseAccountScreen>();
        QVERIFY(erase);
        QCOMPARE(erase->findChild<TitleBar *>()->title(), QStringLiteral("Konto löschen"));
        // The code field appears only after the screen has learned that the account uses a second
        // factor, so typing waits for it. isVisibleTo asks about the field relative to the screen,
        // whether or not the window is shown.
        QTRY_VERIFY_WITH_TIMEOUT(erase->codeField()->isVisibleTo(erase), 15000);
        erase->passwordField()->setText(QStringLiteral("secure1234"));
        // Such codes expire after a short time step, so this one is fetched right before use.
        erase->codeField()->setText(_e2e.sim().currentTotp(QStringLiteral("secure")));
        erase->phraseField()->setText(QStringLiteral("DELETE MY ACCOUNT"));
        // A disabled button ignores click(), and the failure would otherwise surface only as a
        // timeout further down.
        QVERIFY(erase->deleteButton()->isEnabled());
        erase->deleteButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(erase->findChild<EraseSuccessDialog *>(), 15000);
        // Preferences and server address are expected to be gone while the success dialog is still
        // open; its button then leads to the setup screen.
        QVERIFY(_e2e.preferences()->values().isEmpty());
        QVERIFY(!ApiClient::instance().hasBaseUrl());
        erase->findChild<EraseSuccessDialog *>()->findChild<TerminalButton *>()->click();
        QTRY_COMPARE(location(), QStringLiteral("/setup"));

        QVERIFY(
            _e2e.sim().signIn(QStringLiteral("secure"), QStringLiteral("secure1234")).isEmpty());
        // The status is checked on its own, since an empty token from signIn does not tell a
        // refusal from another failure. Before the erasure the same credentials passed this step.
        const auto refused = _e2e.sim().api("POST", QStringLiteral("/mobile/v1/auth/login"),
                                            {{"username", "secure"}, {"password", "secure1234"}});
        QCOMPARE(refused.status, 401);

        // A fresh start must find nothing left of the session and open on the setup screen again.
        _e2e.restart();
        QCOMPARE(location(), QStringLiteral("/setup"));
    }
};

QTEST_MAIN(TestAccountJourneys)
#include "tst_account_journeys.moc"
