// The identity of the machine the program runs on: what the upgrade queries
// send to the maker's web service (a hash of the hardware and the computer
// name) and what the login log records.
//
// On Linux the hardware facts are the machine id (/etc/machine-id), the CPU
// model (/proc/cpuinfo), the first disk's serial (/sys/block) and the memory
// size (/proc/meminfo). All are read below a system root, "/" normally, so
// that another machine can be described by a directory tree.
#pragma once

#include <QString>
#include <QUuid>
#include <cstdint>

#include "core/CoreInterfaces.h"

// The CPU signature: four 32-bit words (16 bytes), in this order.
struct TCpuSignature {
    std::uint32_t Eax = 0;
    std::uint32_t Ebx = 0;
    std::uint32_t Ecx = 0;
    std::uint32_t Edx = 0;
};

class IComputer : public virtual IInterface {
public:
    // True when a spreadsheet / word-processor application is installed.
    virtual bool HasExcel() = 0;
    virtual bool HasWord() = 0;
    // The computer's name (at most 15 characters); empty on failure.
    virtual QString GetComputerName() = 0;
    // The logged-on user's name; empty when longer than 15 characters.
    virtual QString GetUserName() = 0;
    virtual TCpuSignature GetCpuID() = 0;
    // "%X-%X-%X-%X" of the signature words, followed by ":<count>" when
    // there is more than one processor.
    virtual QString GetCpuIDText() = 0;
    virtual int GetCpuCount() = 0;
    virtual QString GetDiskSerial() = 0;
    // Total physical memory in bytes.
    virtual std::int64_t GetRAMSize() = 0;
    // Hash of the signature's GUID form, processor count, disk serial and
    // memory size.
    virtual std::int32_t GetHashCode() = 0;
    // <Computer><HardWare .../><Windows .../></Computer>
    virtual QString GetXML() = 0;
};

class TComputer : public TInterfacedObject, public virtual IComputer {
public:
    explicit TComputer(const QString& systemRoot = QStringLiteral("/"));

    bool HasExcel() override;
    bool HasWord() override;
    QString GetComputerName() override;
    QString GetUserName() override;
    TCpuSignature GetCpuID() override;
    QString GetCpuIDText() override;
    int GetCpuCount() override;
    QString GetDiskSerial() override;
    std::int64_t GetRAMSize() override;
    std::int32_t GetHashCode() override;
    QString GetXML() override;

    // The signature's 16 bytes read little-endian as a GUID.
    QUuid GetCpuGuid();
    // The braced upper-case text of GetCpuGuid.
    QString GetCpuGuidText();
    QString GetMachineId();
    QString GetCpuModel();

private:
    QString Path(const QString& relative) const;
    QString ReadText(const QString& relative) const;
    bool HasHandlerFor(const QStringList& mimeTypes) const;

    QString root_;
};
