/*
 * Holds the registered upload form in a function-local static, built on first use; a later
 * registration replaces the earlier one.
 */
#include "data/AttachmentUploader.h"

#include "platform/Registrations.h"

namespace {

TAttachmentUploader& RegisteredUploader()
{
    static TAttachmentUploader uploader;
    return uploader;
}

} // namespace

void RegisterAttachmentUploader(TAttachmentUploader uploader)
{
    TRegistrations::Keep(RegisteredUploader());
    RegisteredUploader() = std::move(uploader);
}

const TAttachmentUploader& AttachmentUploader()
{
    return RegisteredUploader();
}
