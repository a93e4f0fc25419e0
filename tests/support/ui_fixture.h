#pragma once

namespace orvo::test {

// Prepares the process for widget tests: embedded fonts registered before any widget exists,
// animations jumping to their end, and the default dark style with the default accent.
void prepareWidgetTests();

} // namespace orvo::test
