// While it lives, files and folders are read-only to this thread, as on a
// read-only share: their write bits are taken away, and so is the right of
// root to write any file (CAP_DAC_OVERRIDE, dropped from this thread's
// effective set), so that a test run as root meets the same refusals
// ("Permission denied", SQLite's "attempt to write a readonly database")
// as a user. At its end the modes and the right come back.
#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class TReadOnlyFiles {
public:
    explicit TReadOnlyFiles(const QStringList& paths)
    {
        for (const QString& path : paths) {
            const QFileDevice::Permissions was = QFile::permissions(path);
            kept_.append({path, was});
            QFile::setPermissions(path, was & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup
                                                | QFileDevice::WriteOther));
        }
        if (syscall(SYS_capget, &header_, caps_) == 0) {
            __user_cap_data_struct less[2] = {caps_[0], caps_[1]};
            less[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            dropped_ = syscall(SYS_capset, &header_, less) == 0;
        }
    }
    ~TReadOnlyFiles()
    {
        if (dropped_)
            syscall(SYS_capset, &header_, caps_);
        for (const auto& [path, was] : kept_)
            QFile::setPermissions(path, was);
    }
    TReadOnlyFiles(const TReadOnlyFiles&) = delete;
    TReadOnlyFiles& operator=(const TReadOnlyFiles&) = delete;

private:
    QList<std::pair<QString, QFileDevice::Permissions>> kept_;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps_[2]{};
    bool dropped_ = false;
};
