/*
 * Defines the identifiers of the host and general journal account forms as fixed GUIDs.
 */
#include "sales/FmCommJournalAccount.h"
#include "sales/FmHostJournalAccount.h"

const QUuid TFmHostJournalAccount::FormIID{QStringLiteral("{6C1F0B7E-2D4A-4E85-9B3C-7A5E1D2F8C41}")};
const QUuid TFmCommJournalAccount::FormIID{QStringLiteral("{0E9B4C2A-5F7D-4A16-8C3E-2B6D9F1A7E53}")};
