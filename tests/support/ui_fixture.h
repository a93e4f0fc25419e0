#pragma once

namespace orvo::test {

class ScriptedServer;

// Prepares the process for widget tests: embedded fonts registered before any widget exists,
// animations jumping to their end, and the default dark style with the default accent.
void prepareWidgetTests();

// A signed-in session against the scripted server: in-memory stores, the server's address and
// the token "tok-1".
void startSessionOn(const ScriptedServer &server);

} // namespace orvo::test
