#include "data/AttachmentUploader.h"

namespace {

TAttachmentUploader& RegisteredUploader()
{
    static TAttachmentUploader uploader;
    return uploader;
}

} // namespace

void RegisterAttachmentUploader(TAttachmentUploader uploader)
{
    RegisteredUploader() = std::move(uploader);
}

const TAttachmentUploader& AttachmentUploader()
{
    return RegisteredUploader();
}
