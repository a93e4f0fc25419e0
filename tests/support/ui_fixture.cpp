#include "ui_fixture.h"

#include "config/terminal_accent.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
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

} // namespace orvo::test
