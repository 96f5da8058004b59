// The logic of the upgrade wizard: asks the maker's web service for the
// newest version of the program, compares it with this program and downloads
// the upgrade package into the program's data folder. The package is only
// kept: it is never run by this program. It appears under its final name
// only after the whole file came and matched the size and digests that the
// answer gives for it.
#pragma once

#include <QString>

#include "core/Result.h"
#include "core/UpgradeInfo.h"

class IProgram;
class IProgressTaskCallback;

class TUpdateManager {
public:
    // The name the package is kept under when its address names no plain file.
    static constexpr const char* DefaultPackageName = "update.exe";
    // The most a package may be when the answer states no size; a stated
    // size is the most it may be.
    static constexpr qint64 MaxUnstatedPackageBytes = 512LL * 1024 * 1024;

    explicit TUpdateManager(IProgram& program) : program_(program) {}

    // 0 the answer names a program (then in Version), 1 it does not,
    // E_FAIL no usable answer (no network, stopped, an HTTP error, no XML).
    HResult Query(IProgressTaskCallback* progress);
    // This program is older than the answer's version.
    bool IsNewer() const;
    // Downloads the package of the answer: 0 done (LocalFile names it),
    // 1 stopped by the user, E_ANSWER_TOO_LARGE when more came than the
    // answer's size (or MaxUnstatedPackageBytes), E_FAIL failed (nothing
    // kept), another code of the download otherwise.
    int Download(IProgressTaskCallback* progress);

    // The file name of a download address: its last path part when it is a
    // plain file name, else the default name.
    static QString PackageName(const QString& url);
    // True when the file matches the size and digests the answer gives.
    static bool MatchesAnswer(const QString& fileName, const TVersionInformation& version);

    TVersionInformation Version;
    QString LocalFile;

private:
    IProgram& program_;
};
