/*
 * Shows the about box modally over the active window and answers S_OK once it is closed.
 */
#include "data/AdoProgram.h"

#include <QApplication>

#include "core/AboutBox.h"
#include "data/DataLog.h"
#include "platform/CaughtException.h"

HResult TAdoProgram::ShowAbout()
{
    return Guarded(lcData(), E_FAIL, [&] {
        TFmAbout about(QApplication::activeWindow());
        about.exec();
        return S_OK;
    });
}
