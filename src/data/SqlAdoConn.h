// A connection as the account books hold it: the statements and literals of
// ISqlDataConn over one open data-base session. Our SQLite and ODBC
// connections are such connections.
#pragma once

#include "data/DataConn.h"

class ISqlAdoConn : public virtual ISqlDataConn {
public:
    // The object that holds the open session. A book made on an information
    // element runs on this same session: nothing is opened again.
    virtual Ref<ISqlAdoConn> GetAdoConnection() = 0;
};
