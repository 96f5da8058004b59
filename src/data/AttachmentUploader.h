// The upload form of a document's attachments, as the document framework
// reaches it: the unit that builds the form registers it here. While none is
// registered a document cannot take attachments and says so in the log.
#pragma once

#include <functional>

#include <QUuid>

#include "core/Interface.h"

// Shows the upload form for the document of a kind in the account book,
// modally; true when it closed with OK, `files` then the number of files sent
// (each with its row in LAttachmentLog).
using TAttachmentUploader =
    std::function<bool(const Ref<IInterface>& book, const QUuid& document, const QUuid& kind, int& files)>;

void RegisterAttachmentUploader(TAttachmentUploader uploader);
// The registered form; empty while none is.
const TAttachmentUploader& AttachmentUploader();
