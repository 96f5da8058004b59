// The start of the program: the command line (a book to open, or the making
// of a new book), the splash window while the main window comes up, opening
// the book with a progress sink, the login and the version check.
#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>

#include "core/Program.h"
#include "data/SqlAccountBookElement.h"

struct TStartUpArgs {
    bool NewBook = false;     // --new-book <file>
    QString File;
    QString Password;         // --password <text>
    QString Name;             // --name <text>
    QString Locator;          // the book to open; empty: the default of the options
    QString Error;            // a command line that cannot be used
};

class TFmCopyRight;
class TFmMain;

class TTavStartUp {
public:
    // The splash window, made without an owner, shown and painted at once.
    static QPointer<TFmCopyRight> ShowSplash();
    // Queues the main window's start on the event loop: the splash is freed,
    // then the window opens the book of the arguments (the program path
    // first) or the last one, logs in and binds it; `then` runs afterwards.
    static void PostStartUp(TFmMain& window, const QStringList& arguments, QPointer<TFmCopyRight> splash,
                            std::function<void()> then = {});

    // The arguments after the program path.
    static TStartUpArgs ParseArguments(const QStringList& arguments);
    // The locator of a command-line text: "LITE:" and "SRV:" locators as they
    // are, a plain file path as an SQLite book.
    static QString LocatorOfArgument(IProgram& program, const QString& text);
    // Makes the book of --new-book: a new SQLite file, or for a "SRV:"
    // locator the rows of a new book in a SQL Server data base that the
    // T-SQL schema script was applied to. 0 made, otherwise a message in
    // `message`.
    static int CreateBook(const TStartUpArgs& args, QString& message);

    // Opens the locator (or, when empty, lets the login dialog choose a book)
    // and logs in. The logged book and its user, or null when the book could
    // not be opened, is not of this program, the login was given up, the
    // book's version is not the program's, or the account went before its
    // login (each told to the user).
    static Ref<ISqlAccountBookElement> OpenAndLogin(IProgram& program, const QString& locator,
                                                    Ref<IAccountElement>& account);
    // Ends the login and lets the book go.
    static void Close(const Ref<ISqlAccountBookElement>& book);
};
