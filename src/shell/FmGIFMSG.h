// One picture notice on the screen: a notice window whose drawing holds the
// fetched picture in place of a text.
#pragma once

#include "shell/FmMSNMsg.h"
#include "shell/GIFPaintBox.h"

class TFmGIFMSG : public TFmMSNMsg {
public:
    // Takes `paintBox`, which already holds the message and the picture.
    TFmGIFMSG(TMSNPopUp* manager, TGIFPaintBox* paintBox);

    TGIFPaintBox* PictureBox() const { return static_cast<TGIFPaintBox*>(ImgInfo); }
    QLabel* GifView() const { return PictureBox()->GifView(); }
};
