// Machine identity from the facts of a system tree.
#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/MachineIdentity.h"

namespace {

// A temporary folder laid out like the root of a Linux system. The folder is deleted with this
// object, so it has to outlive the reading done by a TComputer built on its Root().
struct FakeMachine {
    QTemporaryDir dir;
    void Write(const QString& relative, const QString& text)
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    FakeMachine(const QString& id, int cpus, const QString& serial, const QString& memKb)
    {
        Write(QStringLiteral("etc/machine-id"), id + QStringLiteral("\n"));
        QString info;
        for (int i = 0; i < cpus; ++i)
            info += QStringLiteral("processor\t: %1\nmodel name\t: Test CPU @ 2.00GHz\n\n").arg(i);
        Write(QStringLiteral("proc/cpuinfo"), info);
        // A loop device is no real disk; its serial is here to be passed over.
        Write(QStringLiteral("sys/block/loop0/device/serial"), QStringLiteral("LOOPSERIAL"));
        // The serial is padded with blanks and a newline to show that it is trimmed. With an empty
        // serial the sda folder still exists but has no serial file, so the first disk is present
        // and merely nameless.
        if (!serial.isEmpty())
            Write(QStringLiteral("sys/block/sda/device/serial"), QStringLiteral("  ") + serial + QStringLiteral("\n"));
        else
            QDir().mkpath(dir.filePath(QStringLiteral("sys/block/sda")));
        // A second disk with a serial shows that the search does not move on when the first disk
        // has none.
        Write(QStringLiteral("sys/block/sdb/device/serial"), QStringLiteral("SECOND"));
        Write(QStringLiteral("proc/meminfo"), QStringLiteral("MemTotal:       %1 kB\nMemFree: 1 kB\n").arg(memKb));
        Write(QStringLiteral("etc/hostname"), QStringLiteral("workstation-number-one.example\n"));
        Write(QStringLiteral("usr/share/applications/calc.desktop"),
              QStringLiteral("[Desktop Entry]\nMimeType=text/csv;application/vnd.ms-excel;\n"));
    }
    QString Root() const { return dir.path(); }
};

TEST(MachineIdentity, ReadsTheFactsOfTheMachine)
{
    // Four processors, a serial and 8000000 kB of memory; the expectations below follow from these
    // arguments and from the fixed files.
    FakeMachine m(QStringLiteral("0123456789abcdef0123456789abcdef"), 4, QStringLiteral("WD-123"), QStringLiteral("8000000"));
    TComputer c(m.Root());
    EXPECT_EQ(c.GetMachineId(), QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(c.GetCpuModel(), QStringLiteral("Test CPU @ 2.00GHz"));
    EXPECT_EQ(c.GetCpuCount(), 4);
    EXPECT_EQ(c.GetDiskSerial(), QStringLiteral("WD-123"));
    // meminfo counts in kB, so the size is 8,192,000,000 bytes; the LL keeps the product out of
    // 32-bit arithmetic.
    EXPECT_EQ(c.GetRAMSize(), 8000000LL * 1024);
    // The name is cut to its first 15 characters: "workstation-" is 12, and "num" fills the rest.
    EXPECT_EQ(c.GetComputerName(), QStringLiteral("workstation-num"));
    // The desktop file lists the Excel MIME type and no Word type, so the two answers differ.
    EXPECT_TRUE(c.HasExcel());
    EXPECT_FALSE(c.HasWord());

    const QString text = c.GetCpuIDText();
    // Four hex groups without leading zeros, then ":4" for the processor count. The suffix is left
    // out when there is one processor, as the next test shows.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{1,8}(-[0-9A-F]{1,8}){3}:4$")).match(text).hasMatch())
        << text.toStdString();
    const TCpuSignature s = c.GetCpuID();
    EXPECT_TRUE(text.startsWith(QString::number(s.Eax, 16).toUpper() + QLatin1Char('-')));
    // The GUID form reads the 16 bytes little-endian.
    const QUuid g = c.GetCpuGuid();
    EXPECT_EQ(g.data1, s.Eax);
    // Ebx is split in two: its low 16 bits become data2 and its high 16 bits data3. With Ebx
    // 0x11223344 that is 0x3344 and 0x1122.
    EXPECT_EQ(g.data2, s.Ebx & 0xFFFF);
    EXPECT_EQ(g.data3, s.Ebx >> 16);
    EXPECT_EQ(g.data4[0], s.Ecx & 0xFF);
    EXPECT_EQ(c.GetCpuGuidText(), g.toString(QUuid::WithBraces).toUpper());
}

TEST(MachineIdentity, StableOnOneMachineDifferentOnAnother)
{
    FakeMachine m(QStringLiteral("aaaa"), 1, QStringLiteral("S1"), QStringLiteral("1000"));
    TComputer c(m.Root());
    const std::int32_t hash = c.GetHashCode();
    const QString text = c.GetCpuIDText();
    EXPECT_FALSE(text.contains(QLatin1Char(':')));
    EXPECT_EQ(text.count(QLatin1Char('-')), 3);
    // A new TComputer is built each time, so equal values come from reading the facts again and
    // not from something an earlier object remembered.
    for (int i = 0; i < 3; ++i) {
        TComputer again(m.Root());
        EXPECT_EQ(again.GetHashCode(), hash);
        EXPECT_EQ(again.GetCpuIDText(), text);
    }
    // Each machine differs from m in exactly one fact: the id, the processor count, the disk
    // serial and the memory size in turn. A fact that dropped out of the hash would make one of
    // these comparisons fail.
    const FakeMachine others[] = {
        {QStringLiteral("bbbb"), 1, QStringLiteral("S1"), QStringLiteral("1000")},
        {QStringLiteral("aaaa"), 2, QStringLiteral("S1"), QStringLiteral("1000")},
        {QStringLiteral("aaaa"), 1, QStringLiteral("S2"), QStringLiteral("1000")},
        {QStringLiteral("aaaa"), 1, QStringLiteral("S1"), QStringLiteral("2000")},
    };
    for (const FakeMachine& other : others)
        EXPECT_NE(TComputer(other.Root()).GetHashCode(), hash);
    // others[0] has another machine id but the same processor, so the id goes into the CPU text
    // too.
    EXPECT_NE(TComputer(others[0].Root()).GetCpuIDText(), text);
}

TEST(MachineIdentity, MissingFactsGiveEmptyValuesNotFailures)
{
    FakeMachine noDisk(QStringLiteral("cccc"), 1, QString(), QStringLiteral("1000"));
    TComputer c(noDisk.Root());
    EXPECT_EQ(c.GetDiskSerial(), QString());  // the first disk has no serial
    // No value is expected here; the call just has to get through without the serial.
    c.GetHashCode();

    QTemporaryDir empty;
    TComputer nothing(empty.path());
    EXPECT_EQ(nothing.GetDiskSerial(), QString());
    EXPECT_EQ(nothing.GetRAMSize(), 0);
    // Without a cpuinfo file the count falls back to 1, while the memory size falls back to 0.
    EXPECT_EQ(nothing.GetCpuCount(), 1);
    EXPECT_EQ(nothing.GetComputerName(), QString());
    EXPECT_FALSE(nothing.HasExcel());
    // The hash of a machine without facts is still a repeatable value.
    EXPECT_EQ(nothing.GetHashCode(), TComputer(empty.path()).GetHashCode());
}

TEST(MachineIdentity, XmlDescribesHardwareAndSystem)
{
    // The serial holds characters that XML reserves. Written unescaped they would make setContent
    // fail; read back below, they must be the original text.
    FakeMachine m(QStringLiteral("dddd"), 2, QStringLiteral("A&B<1>"), QStringLiteral("1000"));
    TComputer c(m.Root());
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(c.GetXML()));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("Computer"));
    const QDomElement hw = root.firstChildElement();
    EXPECT_EQ(hw.tagName(), QStringLiteral("HardWare"));
    EXPECT_EQ(hw.attribute(QStringLiteral("CPUIID")), c.GetCpuGuidText());
    EXPECT_EQ(hw.attribute(QStringLiteral("CPUNum")), QStringLiteral("2"));
    EXPECT_EQ(hw.attribute(QStringLiteral("HDSN")), QStringLiteral("A&B<1>"));
    // 1000 kB times 1024, written in bytes.
    EXPECT_EQ(hw.attribute(QStringLiteral("RAMSize")), QStringLiteral("1024000"));
    EXPECT_EQ(hw.attribute(QStringLiteral("HashCode")), QString::number(c.GetHashCode()));
    const QDomElement os = hw.nextSiblingElement();
    EXPECT_EQ(os.tagName(), QStringLiteral("Windows"));
    for (const char* a : {"Version", "Win32Platform", "Win32MajorVersion", "Win32MinorVersion", "Win32BuildNumber",
                          "Win32CSDVersion", "ComputerName", "UserName"})
        EXPECT_TRUE(os.hasAttribute(QString::fromLatin1(a))) << a;
}

TEST(MachineIdentity, RealMachineIsStable)
{
    // With no root given, the facts come from the computer running the tests, so just stability
    // and lower bounds can be checked.
    TComputer a;
    TComputer b;
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(a.GetCpuIDText(), b.GetCpuIDText());
    EXPECT_GE(a.GetCpuCount(), 1);
    EXPECT_GT(a.GetRAMSize(), 0);
}

} // namespace
