/*
 * Reads hardware and system facts from small text files below root_ and condenses them into
 * identifiers. The machine id and CPU model become a four-word signature; its GUID text, joined
 * with processor count, disk serial and memory size, feeds the hash, and GetXML writes the results
 * as attributes. Nothing is cached, so each call reads its files again. A file that cannot be
 * opened reads as empty text, which the getters turn into an empty string, 0 or a count of 1. Some
 * getters also ask the running system when root_ is "/"; GetUserName asks it whatever the root.
 */
#include "core/MachineIdentity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <pwd.h>
#include <unistd.h>

#include "platform/TextCut.h"

namespace {

// A longer computer name is cut to this length, but a longer user name is dropped altogether.
constexpr int MaxNameLength = 15;

// 32-bit hash of the UTF-8 bytes: h := (b * 0xD00000) xor (b + h * 25).
std::int32_t HashOfText(const QString& text)
{
    // Unsigned, so that the multiplications wrap around instead of overflowing. "A" (65) gives
    // 0x34D00000 xor 0x41 = 0x34D00041; empty text gives 0.
    std::uint32_t h = 0;
    for (const char c : text.toUtf8()) {
        // Where char is signed, bytes from 0x80 up would otherwise be sign-extended and change the
        // hash.
        const std::uint32_t b = static_cast<unsigned char>(c);
        h = (b * 0xD00000u) ^ (b + h * 25u);
    }
    return static_cast<std::int32_t>(h);
}

// Disks that are not hardware: loop files, RAM disks, mappers, optical drives.
bool IsVirtualDisk(const QString& name)
{
    // Matched as prefixes: sr0 and md127 are skipped, sda and nvme0n1 are not. "vd" also skips
    // virtio disks such as vda, so a virtual machine with only those reports no serial.
    static const char* const prefixes[] = {"loop", "ram", "zram", "dm-", "sr", "fd", "nbd", "md", "vd"};
    for (const char* p : prefixes)
        if (name.startsWith(QLatin1String(p)))
            return true;
    return false;
}

} // namespace

TComputer::TComputer(const QString& systemRoot) : root_(systemRoot.isEmpty() ? QStringLiteral("/") : systemRoot) {}

QString TComputer::Path(const QString& relative) const
{
    // Pass paths without a leading slash: QDir::filePath returns an absolute path unchanged, which
    // would bypass root_.
    return QDir(root_).filePath(relative);
}

QString TComputer::ReadText(const QString& relative) const
{
    QFile file(Path(relative));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // At most 1 MiB is read; anything after that is ignored.
    return QString::fromUtf8(file.read(1 << 20));
}

QString TComputer::GetMachineId()
{
    // Trimming matters because the id goes into a digest: the file's closing line break would
    // change it.
    QString id = ReadText(QStringLiteral("etc/machine-id")).trimmed();
    if (id.isEmpty())
        id = ReadText(QStringLiteral("var/lib/dbus/machine-id")).trimmed();
    return id;
}

QString TComputer::GetCpuModel()
{
    const QString info = ReadText(QStringLiteral("proc/cpuinfo"));
    static const char* const keys[] = {"model name", "Hardware", "cpu model", "Processor", "uarch", "cpu"};
    // The keys are the outer loop, so a "model name" line anywhere wins over an earlier "cpu"
    // line. The whole text before the colon must match, so "cpu" does not pick up "cpu MHz".
    for (const char* key : keys) {
        for (const QString& line : info.split(QLatin1Char('\n'))) {
            const int colon = line.indexOf(QLatin1Char(':'));
            if (colon < 0 || line.left(colon).trimmed() != QLatin1String(key))
                continue;
            const QString value = line.mid(colon + 1).trimmed();
            if (!value.isEmpty())
                return value;
        }
    }
    return QString();
}

int TComputer::GetCpuCount()
{
    const QString info = ReadText(QStringLiteral("proc/cpuinfo"));
    int count = 0;
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        const int colon = line.indexOf(QLatin1Char(':'));
        // One such line stands for each logical processor. The comparison is case-sensitive, so a
        // "Processor" line, which GetCpuModel may read as the model, is not counted.
        if (colon >= 0 && line.left(colon).trimmed() == QLatin1String("processor"))
            ++count;
    }
    return count > 0 ? count : 1;
}

TCpuSignature TComputer::GetCpuID()
{
    // A digest of the machine id and the CPU model stands for the processor
    // identification: stable for one machine, different between machines.
    const QByteArray digest = QCryptographicHash::hash(
        (GetMachineId() + QLatin1Char('|') + GetCpuModel()).toUtf8(), QCryptographicHash::Md5);
    // Read as little-endian on every host, so digest byte 0 is the low byte of Eax. With neither a
    // machine id nor a CPU model the digest is that of "|" alone, the same on all such machines.
    const auto* p = reinterpret_cast<const uchar*>(digest.constData());
    TCpuSignature s;
    s.Eax = qFromLittleEndian<quint32>(p);
    s.Ebx = qFromLittleEndian<quint32>(p + 4);
    s.Ecx = qFromLittleEndian<quint32>(p + 8);
    s.Edx = qFromLittleEndian<quint32>(p + 12);
    return s;
}

QString TComputer::GetCpuIDText()
{
    const TCpuSignature s = GetCpuID();
    // The words are not zero-padded: 0x0000001A appears as "1A".
    QString text = QStringLiteral("%1-%2-%3-%4")
                       .arg(QString::number(s.Eax, 16).toUpper(), QString::number(s.Ebx, 16).toUpper(),
                            QString::number(s.Ecx, 16).toUpper(), QString::number(s.Edx, 16).toUpper());
    const int count = GetCpuCount();
    if (count > 1)
        text += QStringLiteral(":%1").arg(count);
    return text;
}

QUuid TComputer::GetCpuGuid()
{
    const TCpuSignature s = GetCpuID();
    // Lays the digest bytes out again, then reads the first three GUID fields as little-endian.
    // Digest bytes 00 01 02 up to 0F give {03020100-0504-0706-0809-0A0B0C0D0E0F}, unlike
    // TMD5::GuidDigest, which keeps the byte order.
    uchar bytes[16];
    qToLittleEndian<quint32>(s.Eax, bytes);
    qToLittleEndian<quint32>(s.Ebx, bytes + 4);
    qToLittleEndian<quint32>(s.Ecx, bytes + 8);
    qToLittleEndian<quint32>(s.Edx, bytes + 12);
    return QUuid(qFromLittleEndian<quint32>(bytes), qFromLittleEndian<quint16>(bytes + 4),
                 qFromLittleEndian<quint16>(bytes + 6), bytes[8], bytes[9], bytes[10], bytes[11], bytes[12],
                 bytes[13], bytes[14], bytes[15]);
}

QString TComputer::GetCpuGuidText()
{
    // The case counts, because GetHashCode hashes this text.
    return GetCpuGuid().toString(QUuid::WithBraces).toUpper();
}

QString TComputer::GetDiskSerial()
{
    QDir block(Path(QStringLiteral("sys/block")));
    // Sorting by name makes "the first disk" repeatable: nvme0n1 comes before sda however the
    // directory lists them.
    const QStringList disks = block.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& disk : disks) {
        if (IsVirtualDisk(disk))
            continue;
        static const char* const sources[] = {"device/serial", "device/wwid", "wwid", "serial"};
        // The first source with any text wins, so the order decides which identifier a disk
        // reports when it has several.
        for (const char* source : sources) {
            const QString serial =
                ReadText(QStringLiteral("sys/block/%1/%2").arg(disk, QLatin1String(source))).trimmed();
            if (!serial.isEmpty())
                return serial;
        }
        // Only the first disk counts.
        return QString();
    }
    return QString();
}

std::int64_t TComputer::GetRAMSize()
{
    const QString info = ReadText(QStringLiteral("proc/meminfo"));
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("MemTotal:")))
            continue;
        // "MemTotal:" is 9 characters long. "MemTotal:   16384 kB" leaves "16384 kB", and its
        // first part gives 16384 * 1024 = 16777216 bytes.
        const QStringList parts = line.mid(9).simplified().split(QLatin1Char(' '));
        bool ok = false;
        const qint64 kb = parts.value(0).toLongLong(&ok);
        return ok ? kb * 1024 : 0;
    }
    return 0;
}

std::int32_t TComputer::GetHashCode()
{
    // The four parts are joined without separators. A change in any of them, such as added memory
    // or another first disk, changes the text hashed, and so does altering this format.
    return HashOfText(QStringLiteral("%1%2%3%4").arg(GetCpuGuidText(), QString::number(GetCpuCount()),
                                                      GetDiskSerial(), QString::number(GetRAMSize())));
}

QString TComputer::GetComputerName()
{
    QString name = ReadText(QStringLiteral("proc/sys/kernel/hostname")).trimmed();
    if (name.isEmpty())
        name = ReadText(QStringLiteral("etc/hostname")).trimmed();
    // Only for the real root: a directory tree describing another machine must not take this
    // machine's name.
    if (name.isEmpty() && QDir(root_) == QDir(QStringLiteral("/")))
        name = QSysInfo::machineHostName();
    // Drops the domain before the length cut: "pc7.lan" becomes "pc7".
    name = name.section(QLatin1Char('.'), 0, 0);
    return CutToLength(name, MaxNameLength);
}

QString TComputer::GetUserName()
{
    QString name;
    // Takes the effective user, so under sudo this is the account the program runs as.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        name = QString::fromLocal8Bit(pw->pw_name);
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    // A name of exactly 15 characters is kept; one of 16 gives empty text.
    return name.size() > MaxNameLength ? QString() : name;
}

// Looks through the desktop entries for one that declares at least one of the types. Types are
// compared as whole list entries, so a longer type that merely begins the same does not match.
bool TComputer::HasHandlerFor(const QStringList& mimeTypes) const
{
    QStringList dirs = {Path(QStringLiteral("usr/share/applications")),
                        Path(QStringLiteral("usr/local/share/applications"))};
    // These standard locations belong to the running system, so they are left out when root_
    // describes another machine.
    if (QDir(root_) == QDir(QStringLiteral("/")))
        dirs += QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& dir : dirs) {
        QDir d(dir);
        for (const QString& file : d.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
            QFile f(d.filePath(file));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.read(1 << 20));
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                if (!line.startsWith(QLatin1String("MimeType=")))
                    continue;
                const QStringList types = line.mid(9).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
                for (const QString& type : mimeTypes)
                    if (types.contains(type))
                        return true;
            }
        }
    }
    return false;
}

bool TComputer::HasExcel()
{
    return HasHandlerFor({QStringLiteral("application/vnd.ms-excel"),
                          QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
}

bool TComputer::HasWord()
{
    return HasHandlerFor({QStringLiteral("application/msword"),
                          QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")});
}

QString TComputer::GetXML()
{
    QString release = ReadText(QStringLiteral("proc/sys/kernel/osrelease")).trimmed();
    if (release.isEmpty() && QDir(root_) == QDir(QStringLiteral("/")))
        release = QSysInfo::kernelVersion();
    // "5.15.167-generic" is cut at the dash and split into 5, 15 and 167. Missing or non-numeric
    // parts become 0.
    const QStringList numbers = release.section(QLatin1Char('-'), 0, 0).split(QLatin1Char('.'));
    const uint major = numbers.value(0).toUInt();
    const uint minor = numbers.value(1).toUInt();
    const uint build = numbers.value(2).toUInt();
    // Major goes in the low byte, minor in the next, build in the upper 16 bits: 5.15.167 gives 5
    // + 15 * 256 + 167 * 65536 = 10948357.
    const quint32 version = (major & 0xFF) | ((minor & 0xFF) << 8) | ((build & 0xFFFF) << 16);

    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartElement(QStringLiteral("Computer"));
    w.writeStartElement(QStringLiteral("HardWare"));
    w.writeAttribute(QStringLiteral("CPUIID"), GetCpuGuidText());
    w.writeAttribute(QStringLiteral("CPUNum"), QString::number(GetCpuCount()));
    w.writeAttribute(QStringLiteral("HDSN"), GetDiskSerial());
    w.writeAttribute(QStringLiteral("RAMSize"), QString::number(GetRAMSize()));
    w.writeAttribute(QStringLiteral("HashCode"), QString::number(GetHashCode()));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Windows"));
    w.writeAttribute(QStringLiteral("Version"), QString::number(version));
    w.writeAttribute(QStringLiteral("Win32Platform"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("Win32MajorVersion"), QString::number(major));
    w.writeAttribute(QStringLiteral("Win32MinorVersion"), QString::number(minor));
    w.writeAttribute(QStringLiteral("Win32BuildNumber"), QString::number(build));
    // Carries the full release text, including the suffix that the numbers leave out.
    w.writeAttribute(QStringLiteral("Win32CSDVersion"), release);
    w.writeAttribute(QStringLiteral("ComputerName"), GetComputerName());
    w.writeAttribute(QStringLiteral("UserName"), GetUserName());
    w.writeEndElement();
    w.writeEndElement();
    return text;
}
