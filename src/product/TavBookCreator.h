// Makes a new SQLite account book of the product that can be logged into at
// once: the framework's book with the product's identity rows, the own
// company and the built-in administrator holding every right.
#pragma once

#include "data/SqliteDataConn.h"

class TTavBookCreator {
public:
    // The book's name defaults to the file's base name. On failure nothing is
    // left behind and `error` tells why.
    static Ref<TSqliteDataConn> Create(const QString& file, const QString& adminPassword, const QString& name = QString(),
                                       QString* error = nullptr);
};
