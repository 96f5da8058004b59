// The upload form of a document's attachments, as the document framework
// reaches it: the unit that builds the form registers it here. While none is
// registered a document cannot take attachments and says so in the log.
#pragma once

#include <functional>

#include <QString>
#include <QUuid>

#include "core/Interface.h"
#include "core/Result.h"

// One sending of files, as the document keeps it: a row of LAttachmentLog.
struct TAttachmentSending {
    QUuid LogIID;          // the row's IID
    QString AttachmentXml; // "<AttachmentXML><Row FileName=… LocFileName=… SrvFileName=…/>…"
    int Files = 0;         // how many files were sent
    int PrivacyLevel = 0;  // 0 (ordinary) to 4 (first-class secret)
};

// Stores the sending for the document inside its checked write (its row, and
// its count where the kind keeps one): 0 kept; 1 refused (the user was told
// why); E_FAIL failed (the book's connection tells why).
using TAttachmentStore = std::function<HResult(const TAttachmentSending& sending)>;

// Shows the upload form for the document of a kind in the account book,
// modally; the form sends the files and hands what it sent to `store`. True
// when it closed with OK (the sending stored), `files` then the number of
// files sent.
using TAttachmentUploader = std::function<bool(const Ref<IInterface>& book, const QUuid& document, const QUuid& kind,
                                               const TAttachmentStore& store, int& files)>;

void RegisterAttachmentUploader(TAttachmentUploader uploader);
// The registered form; empty while none is.
const TAttachmentUploader& AttachmentUploader();
