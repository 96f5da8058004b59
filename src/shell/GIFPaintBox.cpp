/*
 * Plays an animated picture in the body area of a notice, while the base box keeps the title and
 * links. A label over the body shows a QMovie that reads from a buffer over the stored bytes, so
 * movie, buffer and bytes depend on one another and are replaced in that order.
 */
#include "shell/GIFPaintBox.h"

#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QResizeEvent>

TGIFPaintBox::TGIFPaintBox(QWidget* parent) : TMsnPaintBox(parent)
{
    gifView_ = new QLabel(this);
    gifView_->setObjectName(QStringLiteral("GifView"));
    gifView_->setAlignment(Qt::AlignCenter);
    gifView_->setAttribute(Qt::WA_TranslucentBackground);
    // Mouse events pass through the label to the box beneath it.
    gifView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    gifView_->setTextFormat(Qt::PlainText);
}

TGIFPaintBox::~TGIFPaintBox()
{
    if (movie_)
        movie_->stop();
}

void TGIFPaintBox::SetPictureMessage(const TGIFMSG& message)
{
    picture_ = message;
    TMSNMSG shown;
    shown.Kind = message.Kind;
    shown.Title = message.Title;
    shown.Url = message.Url;
    shown.LinkCount = message.LinkCount;
    shown.Links = message.Links;
    SetMessage(shown);
    PlacePicture();
}

bool TGIFPaintBox::SetPictureData(const QByteArray& bytes)
{
    if (movie_) {
        movie_->stop();
        delete movie_;
    }
    // QBuffer refuses a new byte array while it is open.
    buffer_.close();
    bytes_ = bytes;
    buffer_.setBuffer(&bytes_);
    if (bytes_.isEmpty() || !buffer_.open(QIODevice::ReadOnly))
        return false;
    auto* movie = new QMovie(&buffer_, QByteArray(), this);
    // Decoding the first frame also catches data whose header alone looks right.
    if (!movie->isValid() || !movie->jumpToFrame(0)) {
        delete movie;
        buffer_.close();
        return false;
    }
    movie_ = movie;
    gifView_->setMovie(movie_);
    movie_->start();
    PlacePicture();
    return true;
}

void TGIFPaintBox::PlacePicture()
{
    gifView_->setGeometry(RegionRect(RegionBody).adjusted(2, 2, -2, -2));
}

void TGIFPaintBox::resizeEvent(QResizeEvent* event)
{
    TMsnPaintBox::resizeEvent(event);
    PlacePicture();
}
