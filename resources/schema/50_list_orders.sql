-- A list sorted by a header the data base orders by (core/TextSortOrder.h)
-- reads its first screen straight from an index in that order, not from a
-- sort of every document: every list of documents may be sorted by its
-- entry and change times, and a list that shows an amount by it
-- (conventions as in 04_documents.sql). The document numbers and the
-- hosts' numbers sort in the order of texts, which no index of a book
-- holds: a book stays readable by any program, which knows no such order.
CREATE INDEX IF NOT EXISTS IX_Req_Comm_ModifiedTime ON Req_Comm(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_Req_Comm_EstablishTime ON Req_Comm(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_Req_Fees_ModifiedTime ON Req_Fees(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_Req_Fees_EstablishTime ON Req_Fees(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_Req_HostToCust_ModifiedTime ON Req_HostToCust(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_Req_HostToCust_EstablishTime ON Req_HostToCust(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_CRMDebt_ModifiedTime ON V_CRMDebt(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_CRMDebt_EstablishTime ON V_CRMDebt(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_CRMHostCheck_ModifiedTime ON V_CRMHostCheck(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_CRMHostCheck_EstablishTime ON V_CRMHostCheck(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_CRMIntention_ModifiedTime ON V_CRMIntention(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_CRMIntention_EstablishTime ON V_CRMIntention(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_CRMRelationship_ModifiedTime ON V_CRMRelationship(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_CRMRelationship_EstablishTime ON V_CRMRelationship(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_CommJournalAccount_ModifiedTime ON V_CommJournalAccount(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_CommJournalAccount_EstablishTime ON V_CommJournalAccount(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_CommJournalAccount_Amount ON V_CommJournalAccount(Amount);
CREATE INDEX IF NOT EXISTS IX_V_FreightInVocieReceived_ModifiedTime ON V_FreightInVocieReceived(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_FreightInVocieReceived_EstablishTime ON V_FreightInVocieReceived(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_FreightInVocieReceived_Amount ON V_FreightInVocieReceived(Amount);
CREATE INDEX IF NOT EXISTS IX_V_HostChargeAgreement_ModifiedTime ON V_HostChargeAgreement(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostChargeAgreement_EstablishTime ON V_HostChargeAgreement(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostCustAgreement_ModifiedTime ON V_HostCustAgreement(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostCustAgreement_EstablishTime ON V_HostCustAgreement(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostFactorExtPrice_ModifiedTime ON V_HostFactorExtPrice(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostFactorExtPrice_EstablishTime ON V_HostFactorExtPrice(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostFactorExtPrice_Amount ON V_HostFactorExtPrice(Amount);
CREATE INDEX IF NOT EXISTS IX_V_HostInStorage_ModifiedTime ON V_HostInStorage(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostInStorage_EstablishTime ON V_HostInStorage(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostInVocieOut_ModifiedTime ON V_HostInVocieOut(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostInVocieOut_EstablishTime ON V_HostInVocieOut(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostInVocieReceived_ModifiedTime ON V_HostInVocieReceived(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostInVocieReceived_EstablishTime ON V_HostInVocieReceived(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostJournalAccount_ModifiedTime ON V_HostJournalAccount(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostJournalAccount_EstablishTime ON V_HostJournalAccount(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostJournalAccount_Amount ON V_HostJournalAccount(Amount);
CREATE INDEX IF NOT EXISTS IX_V_HostLeasingReceived_ModifiedTime ON V_HostLeasingReceived(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostLeasingReceived_EstablishTime ON V_HostLeasingReceived(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostLeasingReceived_Amount ON V_HostLeasingReceived(Amount);
CREATE INDEX IF NOT EXISTS IX_V_HostMortgageAgreement_ModifiedTime ON V_HostMortgageAgreement(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostMortgageAgreement_EstablishTime ON V_HostMortgageAgreement(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostMortgageReceiveMoney_ModifiedTime ON V_HostMortgageReceiveMoney(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostMortgageReceiveMoney_EstablishTime ON V_HostMortgageReceiveMoney(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostMoveStorage_ModifiedTime ON V_HostMoveStorage(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostMoveStorage_EstablishTime ON V_HostMoveStorage(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostPayMoney_ModifiedTime ON V_HostPayMoney(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostPayMoney_EstablishTime ON V_HostPayMoney(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostPayMoney_Amount ON V_HostPayMoney(Amount);
CREATE INDEX IF NOT EXISTS IX_V_HostProviderAgreement_ModifiedTime ON V_HostProviderAgreement(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostProviderAgreement_EstablishTime ON V_HostProviderAgreement(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostReceiveMoney_ModifiedTime ON V_HostReceiveMoney(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostReceiveMoney_EstablishTime ON V_HostReceiveMoney(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_HostReceiveMoney_Amount ON V_HostReceiveMoney(Amount);
CREATE INDEX IF NOT EXISTS IX_V_HostToCust_ModifiedTime ON V_HostToCust(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_HostToCust_EstablishTime ON V_HostToCust(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_PreReceived_ModifiedTime ON V_PreReceived(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_PreReceived_EstablishTime ON V_PreReceived(EstablishTime);
CREATE INDEX IF NOT EXISTS IX_V_Prepaid_ModifiedTime ON V_Prepaid(ModifiedTime);
CREATE INDEX IF NOT EXISTS IX_V_Prepaid_EstablishTime ON V_Prepaid(EstablishTime);
