/*
 * Passes the picture box to the base notice window and renames the window.
 */
#include "shell/FmGIFMSG.h"

TFmGIFMSG::TFmGIFMSG(TMSNPopUp* manager, TGIFPaintBox* paintBox) : TFmMSNMsg(manager, paintBox)
{
    setObjectName(QStringLiteral("FmGIFMSG"));
}
