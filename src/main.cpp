// Program entry: the product's program object, the command line (or the
// making of a new book), then the main window, which opens the book and logs
// the user in.
#include <QApplication>
#include <QTextStream>

#include "core/ChineseUi.h"
#include "product/Tav11Program.h"
#include "product/TavStartUp.h"
#include "platform/FileSizeSignal.h"
#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"
#include "platform/PasteGuard.h"
#include "platform/TextNulRule.h"
#include "reports/ProgramRegistration.h"
#include "shell/FmMain.h"

int main(int argc, char** argv)
{
    // Before any thread starts: local date-times without a zone-file look-up
    // each, freed memory kept for the next list, and a write past the
    // file-size limit failing instead of ending the program.
    PinLocalZone();
    KeepFreedMemory();
    CatchFileSizeSignal();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const TStartUpArgs args = TTavStartUp::ParseArguments(arguments);
    if (args.NewBook || !args.Error.isEmpty()) {
        // Making a book needs no display.
        QCoreApplication core(argc, argv);
        QString message;
        const int code = TTavStartUp::CreateBook(args, message);
        QTextStream(code == 0 ? stdout : stderr) << message << Qt::endl;
        return code;
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tindarel"));
    QApplication::setApplicationName(QStringLiteral("Tav"));
    // Qt's own texts (menus of edits and pages, dialogs, the calendar) in Chinese.
    TChineseUi::Install();
    // A paste with nothing on the clipboard must not reach Qt's text boxes.
    TPasteGuard::Install();
    // A NUL put into a text box is left out, the rest kept.
    TTextNulRule::Install();

    auto program = std::make_shared<TTav11Program>();
    program->Initialize();
    SetProgram(program);
    QApplication::setApplicationDisplayName(program->GetTitle());

    const QString locator = args.Locator.isEmpty()
                                ? (program->GetOption() ? program->GetOption()->GetDefaultUNC() : QString())
                                : TTavStartUp::LocatorOfArgument(*program, args.Locator);

    // The splash shows while the main window comes up; once the event loop
    // runs, the window lets it go, opens the book (with a progress window),
    // logs in, binds the book and shows the home page.
    RegisterProgramParts();
    auto splash = TTavStartUp::ShowSplash();
    TFmMain window;
    window.RestoreWindowState();
    window.show();
    QStringList startArguments{QCoreApplication::applicationFilePath()};
    if (!locator.isEmpty())
        startArguments << locator;
    // The password reminder follows as an idle task of the program.
    TTavStartUp::PostStartUp(window, startArguments, splash, nullptr);
    const int code = app.exec();
    window.CloseAccountBook();
    SetProgram(nullptr);
    return code;
}
