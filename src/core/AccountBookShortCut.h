// A recent account book in the list offered when a book is to be opened: its
// caption and locator as a list row, the book opened when followed, and a
// menu to make it the default book, test it or forget it.
#pragma once

#include <QDateTime>

#include "core/CellBits.h"
#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"

class IProgram;

class TAccountBookElementShortCut : public TInterfacedElement,
                                    public virtual IShortCutElement,
                                    public virtual IUNCElement,
                                    public virtual ITypedElement,
                                    public virtual IPriorityListItem,
                                    public virtual IContextMenuAble {
public:
    static const QUuid TypeIID;

    explicit TAccountBookElementShortCut(const Ref<IProgram>& program);
    // A new shortcut with a fresh IID, captioned by the text stored with the locator.
    static Ref<TAccountBookElementShortCut> Make(const Ref<IProgram>& program, const QString& locator);

    QString Locator;
    QString Caption;
    QString Version;
    QDateTime LastVisitDateTime;
    int Frequency = 0;
    // 0 new, 1 failed open, 2 registration deleted.
    int LastVisitStats = 0;

    QUuid GetIID() override { return iid_; }
    QString GetCaption() override { return Locator; }
    QString GetHint() override { return Locator; }
    QString GetTypeName() override { return QStringLiteral("帐套快捷方式"); }
    Ref<IInterface> GetTarget() override;
    QString GetUNCText() override;
    QUuid GetTypeIID() override { return TypeIID; }
    // 1 when this is the default book.
    int GetState() { return IsDefault() ? 1 : 0; }

    int GetColumnCount() override { return 2; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int) override { return CellBit::Text; }
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    void SetAsDefault();
    void TestBook();
    void DeleteRegistration();
    bool IsDefault();
    // Writes the record under the machine's "\AccountBook\<locator>" key.
    void SaveToRegistry();

private:
    std::weak_ptr<IProgram> program_;
    QUuid iid_;
};
