/*
 * Picks a picture number for an element from its type GUID and state, and cuts the icon strip into
 * the pictures those numbers stand for. GetImageIndex asks the element for both and hands them to
 * ImageIndexOf, which tries the four kinds with state-dependent pictures before the fixed table.
 * CreateImageList cuts from left to right, so a number is a position in the strip: 3 stands at
 * pixel columns 48 to 63. Reordering the strip therefore means changing the numbers here.
 */
#include "product/TavImageListManager.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QtDebug>

#include "core/BaseElement.h"
#include "core/CoreInterfaces.h"
#include "core/Program.h"
#include "product/ProductLog.h"

namespace {

constexpr int kIconSize = 16;

// Kinds whose icon does not depend on the state.
const QHash<QUuid, int>& FixedImageIndexes()
{
    static const QHash<QUuid, int> table = [] {
        QHash<QUuid, int> t;
        const struct {
            const char* type;
            int index;
        } rows[] = {
            {"{F90645CD-06C0-4533-9725-A735AFB75E1B}", 24},  // approval centre, to-do and to-check managers
            {"{077FFF2B-9EC1-42A4-B15B-89CFAA9ECCB8}", 45},  // rows of the to-do and to-check lists
            {"{97B353D6-EB72-4B9D-9D7C-7A9D54D16FEC}", 1},   // folders and document managers
            {"{84160F0B-4244-4D50-9A48-3B1037E97C20}", 1},   // editable data-base lists
            {"{A3CD1EF4-FB02-4644-BD46-383E3091BEB0}", 1},   // organisation groups
            {"{48B807E9-F468-4248-8695-CB0E620BCA8D}", 16},  // basic-data elements, login-log rows
            {"{894FF084-1ADB-4C37-A451-0D005675AE80}", 1},
            {"{D892C726-7911-45C4-B42D-0A2EB9C774E3}", 1},
            {"{34B7F5CB-785F-4FA6-9E5C-B8296E845E08}", 23},  // the link-man register
            {"{8A403864-F514-4D6F-B478-1C657F62AEB7}", 6},   // the login-log manager
            {"{1CFB0880-15D0-4056-8769-F01FD3E136D2}", 7},   // system management
            {"{977426C5-7CAE-42C3-8A57-220E96E85220}", 20},  // users
            {"{A6F5DDB4-2F86-406D-B52C-6B4886AE0B01}", 5},   // the user list
            {"{7E0C48DD-125C-421F-8A4F-5E024AD2DAA6}", 0},   // the navigator's root
            {"{A9903E5A-5CDF-4DE3-B7FB-A250774C1DED}", 3},   // basic information
            {"{2FA1D615-CEA0-4B52-A667-A88AA011AADB}", 4},   // chart managers
            {"{84AE6311-2F28-4CC2-95DD-7D0E41307673}", 33},  // providers
            {"{4F090B96-FD67-45D1-BB7A-7B4F6920FB60}", 33},  // business units
            {"{B7E1C3A4-5D2F-4E86-9A17-3C4B8D0F6E21}", 31},  // a customer's contact persons
            {"{D35A9E0C-71B4-4F2A-8C6D-E0F19A2B5C47}", 16},  // a customer's gradings
        };
        for (const auto& row : rows)
            t.insert(QUuid(QString::fromLatin1(row.type)), row.index);
        return t;
    }();
    return table;
}

const QUuid kDocumentType{QStringLiteral("{25B911A6-4205-4F55-83A7-79FFBE1C9815}")};
const QUuid kLinkManType{QStringLiteral("{6BDD1B00-D798-4EFD-9DAB-2FD61705535B}")};
const QUuid kHeadingType{QStringLiteral("{7F029719-9874-4D6E-8B6E-4C525A2D1CD2}")};
const QUuid kAccountBookType{QStringLiteral("{CD7ECA74-B24C-4EFF-B904-DE0A667D95B9}")};

// The three invalid statuses share picture 12, so an invalid document looks the same whether it
// was a draft, posted or rechecked; an unknown status gets no picture.
int DocumentImageIndex(int status)
{
    switch (status) {
    case VoucherStatus::Draft: return 8;
    case VoucherStatus::Posted: return 9;
    case VoucherStatus::Rechecked: return 10;
    case VoucherStatus::InvalidDraft:
    case VoucherStatus::InvalidPosted:
    case VoucherStatus::InvalidRechecked: return 12;
    case VoucherStatus::RedSource: return 13;
    case VoucherStatus::RedCopy: return 14;
    case VoucherStatus::Deleted:
    case 11: return 15;  // a code no document stores, drawn as a deleted one
    default: return TTavImageListManager::NoImage;
    }
}

}  // namespace

// This GUID and the next stand again as text in the fixed table, with pictures 31 and 16; a change
// here needs the same change there, or the row loses its picture.
const QUuid TTavImageListManager::CustLinkManRowType{QStringLiteral("{B7E1C3A4-5D2F-4E86-9A17-3C4B8D0F6E21}")};
const QUuid TTavImageListManager::CustGradeRowType{QStringLiteral("{D35A9E0C-71B4-4F2A-8C6D-E0F19A2B5C47}")};

int TTavImageListManager::ImageIndexOf(const QUuid& type, int state)
{
    if (type == kDocumentType)
        return DocumentImageIndex(state);
    if (type == kLinkManType)
        return state == 1 ? 32 : 31;
    if (type == kHeadingType)
        return state == 1 ? 42 : 41;
    // An account book in a state other than 0 and 1 gets no picture, while the two kinds above
    // fall back to 31 and 41.
    if (type == kAccountBookType)
        return state == 0 ? 17 : state == 1 ? 18 : NoImage;
    return FixedImageIndexes().value(type, NoImage);
}

int TTavImageListManager::GetImageIndex(const Ref<IInterface>& element)
{
    return Guarded<int>(lcProduct(), NoImage, [&] {
        auto typed = query<ITypedElement>(element);
        return typed ? ImageIndexOf(typed->GetTypeIID(), typed->GetState()) : NoImage;
    });
}

void TTavImageListManager::CreateImageList(QList<QIcon>& images)
{
    images.clear();
    auto program = GetProgram();
    if (!program)
        return;
    const QPixmap strip = program->LoadBitmapResource(QStringLiteral("TavICOS"));
    // The key colour is read at (1, 1), which needs a second pixel row, and a strip narrower than
    // one icon yields nothing. The list then stays empty.
    if (strip.isNull() || strip.width() < kIconSize || strip.height() < 2)
        return;
    // The loop below reads the scan lines as QRgb, which needs 32 bits a pixel, and clearing the
    // key colour needs the alpha channel.
    QImage image = strip.toImage().convertToFormat(QImage::Format_ARGB32);
    // Taken before the loop, which clears this very pixel too.
    const QRgb key = image.pixel(1, 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    // A remainder narrower than an icon is dropped: a strip 40 pixels wide gives icons at 0 and
    // 16. A strip lower than 16 gives lower icons, and rows below the sixteenth are not used.
    for (int left = 0; left + kIconSize <= image.width(); left += kIconSize)
        images.append(QIcon(QPixmap::fromImage(image.copy(left, 0, kIconSize, std::min(kIconSize, image.height())))));
}
