#include "data/AdoProgram.h"

#include <QApplication>

#include "core/AboutBox.h"
#include "data/DataLog.h"
#include "platform/CaughtException.h"

HResult TAdoProgram::ShowAbout()
{
    try {
        TFmAbout about(QApplication::activeWindow());
        about.exec();
        return S_OK;
    } catch (...) {
        LogCaughtException(lcData(), "TAdoProgram::ShowAbout");
        return E_FAIL;
    }
}
