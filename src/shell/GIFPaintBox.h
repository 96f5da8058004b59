// The drawing of a picture notice: the frame, title, links and "详细..." link
// of a text notice, with an animated picture in place of the text.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QMovie>
#include <QPointer>

#include "shell/MsnPaintBox.h"

class QLabel;

class TGIFPaintBox : public TMsnPaintBox {
public:
    explicit TGIFPaintBox(QWidget* parent = nullptr);
    ~TGIFPaintBox() override;

    void SetPictureMessage(const TGIFMSG& message);
    const TGIFMSG& PictureMessage() const { return picture_; }
    // Takes the picture's bytes and starts its animation; false when they are
    // no picture that can be shown.
    bool SetPictureData(const QByteArray& bytes);

    // The image control in the body area.
    QLabel* GifView() const { return gifView_; }
    QMovie* Movie() const { return movie_; }

protected:
    bool HasBodyText() const override { return false; }
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePicture();

    TGIFMSG picture_;
    QLabel* gifView_ = nullptr;
    QByteArray bytes_;
    QBuffer buffer_;
    QPointer<QMovie> movie_;
};
