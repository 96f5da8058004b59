// Product books for the tests that need one as a place to work, not as the
// thing under test. Making a book applies the whole schema, which is most of
// what a short case costs, the more so under the sanitizers. So the first
// case that asks for a book of a given password and name makes it with the
// product's creator into a cache beside the test program (test-books/), and
// every later case, in its own process, copies that file and gives the copy
// an identity of its own. A cached book is kept for one build of the test
// program (its size and time are in the key; the schema is built into it) and
// for one time zone (the rows the schema seeds carry local times). The tests
// of the creator itself call TTavBookCreator.
#pragma once

#include <cstdlib>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "core/Guid.h"
#include "data/AccountBookInfo.h"
#include "data/SqliteDataConn.h"
#include "product/TavBookCreator.h"
#include "support/FixtureWrites.h"

namespace TestBooks {

// The cached book of this test program for `password` and `name`.
inline QString CachedFile(const QString& password, const QString& name)
{
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    const QFileInfo binary(program.canonicalFilePath());
    const char* zone = std::getenv("TZ");
    QCryptographicHash key(QCryptographicHash::Sha1);
    key.addData(binary.canonicalFilePath().toUtf8());
    key.addData(QByteArray::number(binary.size()));
    key.addData(QByteArray::number(binary.lastModified().toMSecsSinceEpoch()));
    key.addData(zone ? QByteArray("TZ=") + zone : QByteArray("no TZ"));
    key.addData(password.toUtf8() + '\0' + name.toUtf8());
    const QString folder = binary.absolutePath() + QStringLiteral("/test-books");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + binary.fileName() + QLatin1Char('-')
        + QString::fromLatin1(key.result().toHex().left(16)) + QStringLiteral(".tav");
}

// Makes the cached book when it is not there yet: under a name of its own
// first, then renamed in one step, so that cases running side by side never
// copy half a book.
inline bool EnsureCached(const QString& cached, const QString& password, const QString& name, QString* error)
{
    if (QFileInfo::exists(cached))
        return true;
    // Books cached by earlier builds of this program are of no more use.
    const QFileInfo self(cached);
    const QString program = self.fileName().section(QLatin1Char('-'), 0, -2);
    const QDateTime built = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).lastModified();
    QDir folder = self.dir();
    for (const QFileInfo& old : folder.entryInfoList({program + QStringLiteral("-*.tav")}, QDir::Files))
        if (old.lastModified() < built)
            folder.remove(old.fileName());
    const QString making = cached + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tav");
    auto conn = TTavBookCreator::Create(making, password, name, error);
    if (!conn)
        return false;
    conn->Disconnect();
    conn.reset();
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString extra = making + QLatin1String(suffix);
        if (QFileInfo(extra).size() > 0) {
            if (error)
                *error = QStringLiteral("the cached book %1 was not written out").arg(making);
            return false;
        }
        QFile::remove(extra);
    }
    if (!QFile::rename(making, cached))  // another case made it meanwhile
        QFile::remove(making);
    return QFileInfo::exists(cached);
}

} // namespace TestBooks

// A new product book in `file` with the administrator's password and the
// company's name, open; as TTavBookCreator::Create makes it.
inline Ref<TSqliteDataConn> NewTestBook(const QString& file, const QString& adminPassword, const QString& name,
                                        QString* error = nullptr)
{
    if (QFileInfo::exists(file)) {
        if (error)
            *error = QStringLiteral("the file %1 exists already").arg(file);
        return nullptr;
    }
    const QString cached = TestBooks::CachedFile(adminPassword, name);
    if (!TestBooks::EnsureCached(cached, adminPassword, name, error))
        return nullptr;
    if (!QFile::copy(cached, file)) {
        if (error)
            *error = QStringLiteral("the cached book %1 could not be copied to %2").arg(cached, file);
        return nullptr;
    }
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file), error);
    if (!conn)
        return nullptr;
    const QString identity = QStringLiteral("update DbValue set IIDValue=%1 where IID=%2;")
                                 .arg(conn->GuidToSql(NewGUID()), conn->GuidToSql(DbValueRows::BookIdentity()));
    if (Fixture(conn)->ExecuteNoRecords(identity) != S_OK) {
        if (error)
            *error = conn->GetLastError();
        conn->Disconnect();
        return nullptr;
    }
    return conn;
}
