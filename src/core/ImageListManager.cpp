/*
 * Builds the pictures on the first request and then serves them by index from the kept list.
 */
#include "core/ImageListManager.h"

#include "core/CoreLog.h"
#include "platform/CaughtException.h"

QIcon TImageListManager::GetImage(int index)
{
    GetImageList();
    return index >= 0 && index < images_.size() ? images_[index] : QIcon();
}

QList<QIcon> TImageListManager::GetImageList()
{
    if (!built_) {
        // Set before the build, so a build that throws is not tried again on each later request.
        built_ = true;
        ++builds_;
        try {
            CreateImageList(images_);
        } catch (...) {
            images_.clear();
            LogCaughtException(lcCore());
        }
    }
    return images_;
}
