// Blocking FTP upload through libcurl, meant for worker threads.
#pragma once

#include <QString>
#include <atomic>
#include <functional>

struct FtpUploadSpec {
    QString server;
    int port = 21;
    QString userName;
    QString password;
    QString remoteFolder;   // "" or "a/b": changed into before the upload
    QString remoteFile;     // a plain file name
    QString localFile;
    int connectTimeoutMs = 10000;
    int responseTimeoutMs = 30000;  // the server must answer each command within this
    int stallTimeoutMs = 60000;     // the transfer stops when no byte moves for this long
};

// Progress of an upload: (blocks written, total blocks).
using FtpProgressFunc = std::function<void(int written, int total)>;

struct FtpUploadResult {
    int result = 0;            // 0 done, 1 cancelled, E_FAIL (0x80004005) failed
    int totalBlocks = 0;
    int blocksWritten = 0;
    bool connected = false;    // the server accepted the login
    QString error;             // why it failed, in Chinese first with the system's or the network's words
};

// Uploads the local file in 4096-byte blocks. Total blocks: file size div
// 4096, but at least 2; a block shorter than 4096 bytes ends the upload.
FtpUploadResult FtpUploadFile(const FtpUploadSpec& spec, const std::atomic<bool>* cancel = nullptr,
                              const FtpProgressFunc& progress = {});

// True when `name` is a plain file name: no folder separators, not "." or
// "..", no control characters.
bool IsPlainRemoteName(const QString& name);
