/*
 * Puts process-wide state into a known condition for UI tests: one function fixes fonts, motion
 * and style, the other replaces the session stores and points the API client at a scripted server.
 */
#include "ui_fixture.h"

#include "scripted_server.h"

#include "config/terminal_accent.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "data/api/api_client.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "platform/font_loader.h"
#include "widgets/terminal/motion.h"

namespace orvo::test {

void prepareWidgetTests() {
    loadEmbeddedFonts();
    Motion::setReduced(true);
    TerminalTokens::applyFontFamily(QStringLiteral("Inter"));
    TerminalStyle::instance().set(TerminalTokens::darkPalette(), TerminalAccents::defaultAccent(),
                                  Brightness::Dark);
}

void startSessionOn(const ScriptedServer &server) {
    // Fresh stores replace whatever an earlier test installed. The address and token below go to
    // ApiClient only; this function writes neither into the stores.
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                  std::make_unique<MemorySecureStore>());
    ApiClient::instance().setBaseUrl(server.baseUrl());
    ApiClient::instance().setToken(QStringLiteral("tok-1"));
}

} // namespace orvo::test
