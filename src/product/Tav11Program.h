// The product's program object: its constants, the making of its account
// book on an opened data base, and its pictures of elements.
#pragma once

#include "core/ImageListManager.h"
#include "data/SrvProgram.h"

class TTavImageListManager;

class TTav11Program : public TSrvProgram {
public:
    static const QUuid ProgramIID;
    static const QUuid AccountBookTypeIID;
    static QString VersionText() { return QStringLiteral("11.33"); }

    TTav11Program();
    ~TTav11Program() override;
    // Also answers IImageListManager with its image-list manager.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    // The image-list manager, made on first use and kept with the program.
    Ref<IImageListManager> GetImageListManager();

protected:
    void InitConstants(TProgConst& constants) override;
    Ref<IInterface> InfoElementToAccountBookElement(const Ref<IAccountBookInfoElement>& info) override;

private:
    std::unique_ptr<TTavImageListManager> images_;
};
