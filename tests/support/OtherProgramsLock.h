// Another program holding a book's write lock (a transaction of its own,
// begun exclusive and kept open) while it lives, until it lets go.
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

class TOtherProgramsLock {
public:
    explicit TOtherProgramsLock(const QString& file)
    {
        EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~TOtherProgramsLock()
    {
        LetGo();
        sqlite3_close(db_);
    }
    void LetGo()
    {
        if (sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool Holds() const { return sqlite3_get_autocommit(db_) == 0; }
    TOtherProgramsLock(const TOtherProgramsLock&) = delete;
    TOtherProgramsLock& operator=(const TOtherProgramsLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};
