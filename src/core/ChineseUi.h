// The program speaks Chinese throughout: Qt's own texts (context menus of
// edits and pages, file and print dialogs, the calendar's names) come from
// Qt's Chinese translations, and dates and names from the Chinese locale.
// The file dialogs, whose type names and dates Qt leaves in English and in
// the system's form, get Chinese ones.
// Number texts of the program do not change with it: money and SQL literals
// are written with '.' and dates of SQL in ISO order whatever the locale.
#pragma once

#include <QString>

class TChineseUi {
public:
    // Loads Qt's Chinese translations (when the folder of Qt's translations
    // holds them) and makes Chinese (China) the default locale. True when the
    // translations were loaded; the locale is set either way. Calling it again
    // keeps the one translator.
    static bool Install();
    // Takes the translations out and puts the locale back as it was before
    // Install (tests that must leave the process as they found it).
    static void Remove();
    static bool IsInstalled();
    // The application's font becomes a font with Chinese glyphs ("WenQuanYi
    // Micro Hei" when it is installed) unless it has them already. The main
    // window does it as it is made.
    static void UseChineseFont();
    // The folder searched for "qtbase_zh_CN.qm".
    static QString TranslationsFolder();
};
