// The workbooks "导出至Excel" writes, caught for a test: they go into the
// folder given (made when first needed) and opening one records its file
// name, answering `opens` as a desktop with (true) or without a
// spreadsheet program would. The desktop's own hooks come back when the
// object goes, however the test ends.
#pragma once

#include <functional>

#include <QDir>
#include <QString>
#include <QStringList>

#include "grid/CellsetOp.h"

class TCaughtWorkbooks {
public:
    explicit TCaughtWorkbooks(const QString& folder)
        : folder_(TCellsetOP::WorkbookFolder())
        , opener_(TCellsetOP::FileOpener())
    {
        TCellsetOP::WorkbookFolder() = [folder] {
            QDir().mkpath(folder);
            return folder;
        };
        TCellsetOP::FileOpener() = [this](const QString& file, const std::function<void()>&) {
            opened << file;
            return opens;
        };
    }
    ~TCaughtWorkbooks()
    {
        TCellsetOP::WorkbookFolder() = folder_;
        TCellsetOP::FileOpener() = opener_;
    }
    TCaughtWorkbooks(const TCaughtWorkbooks&) = delete;
    TCaughtWorkbooks& operator=(const TCaughtWorkbooks&) = delete;

    QStringList opened;  // the workbooks opened, in order
    bool opens = false;

private:
    std::function<QString()> folder_;
    TCellsetOP::TFileOpener opener_;
};
