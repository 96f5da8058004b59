// The program layer that opens account books from locators and runs the
// login loop. "LITE:<file>" opens an SQLite book (a plain file path, as the
// command line gives it, too); "SRV:" books come with the SQL Server engine.
#pragma once

#include "core/Program.h"

class TSrvProgram : public TTindarelProgam {
public:
    // The login loop: at most three failed tries.
    HResult Login(Ref<IAccountBookInfoElement>& book, Ref<IInterface>& loggedBook, Ref<IInterface>& account,
                  QString& userName) override;

    static constexpr int MaxLoginTries = 3;

    // The about box, modal; answers 0.
    HResult ShowAbout() override;

protected:
    Ref<IAccountBookInfoElement> UNCToInfoElement(const QString& locator, const Ref<IProgressTaskCallback>& progress) override;
};
