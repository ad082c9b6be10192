#pragma once

namespace selva {

// The help boxes of the main window's Help menu; character 13 breaks a line.
extern const char* const aboutTitle;
extern const char* const aboutText;
extern const char* const usingTitle;
extern const char* const usingText;
extern const char* const runKeysTitle;
extern const char* const runKeysText;
// The Help of the Repeat runs dialog.
extern const char* const repeatHelpTitle;
extern const char* const repeatHelpText;

}  // namespace selva
