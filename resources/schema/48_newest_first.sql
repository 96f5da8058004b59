-- Every list of documents reads them newest first, by date and then by entry
-- time (conventions as in 04_documents.sql): each date index holds the entry
-- time too, so that a list's first screen comes straight from the index
-- instead of from a sort of every document of the newest date. Books made
-- before get the wider index in place of the date index.
DROP INDEX IF EXISTS IX_Req_Comm_VrDate;
CREATE INDEX IX_Req_Comm_VrDate ON Req_Comm(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_Req_Fees_VrDate;
CREATE INDEX IX_Req_Fees_VrDate ON Req_Fees(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_Req_HostToCust_VrDate;
CREATE INDEX IX_Req_HostToCust_VrDate ON Req_HostToCust(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_CRMDebt_VrDate;
CREATE INDEX IX_V_CRMDebt_VrDate ON V_CRMDebt(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_CRMHostCheck_VrDate;
CREATE INDEX IX_V_CRMHostCheck_VrDate ON V_CRMHostCheck(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_CRMIntention_VrDate;
CREATE INDEX IX_V_CRMIntention_VrDate ON V_CRMIntention(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_CRMRelationship_VrDate;
CREATE INDEX IX_V_CRMRelationship_VrDate ON V_CRMRelationship(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_CommJournalAccount_VrDate;
CREATE INDEX IX_V_CommJournalAccount_VrDate ON V_CommJournalAccount(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_FreightInVocieReceived_VrDate;
CREATE INDEX IX_V_FreightInVocieReceived_VrDate ON V_FreightInVocieReceived(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostCustAgreement_VrDate;
CREATE INDEX IX_V_HostCustAgreement_VrDate ON V_HostCustAgreement(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostFactorExtPrice_VrDate;
CREATE INDEX IX_V_HostFactorExtPrice_VrDate ON V_HostFactorExtPrice(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostInStorage_VrDate;
CREATE INDEX IX_V_HostInStorage_VrDate ON V_HostInStorage(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostInVocieOut_VrDate;
CREATE INDEX IX_V_HostInVocieOut_VrDate ON V_HostInVocieOut(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostInVocieReceived_VrDate;
CREATE INDEX IX_V_HostInVocieReceived_VrDate ON V_HostInVocieReceived(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostJournalAccount_VrDate;
CREATE INDEX IX_V_HostJournalAccount_VrDate ON V_HostJournalAccount(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostLeasingReceived_VrDate;
CREATE INDEX IX_V_HostLeasingReceived_VrDate ON V_HostLeasingReceived(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostLoanStepLog_VrDate;
CREATE INDEX IX_V_HostLoanStepLog_VrDate ON V_HostLoanStepLog(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostMortgageAgreement_VrDate;
CREATE INDEX IX_V_HostMortgageAgreement_VrDate ON V_HostMortgageAgreement(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostMortgageReceiveMoney_VrDate;
CREATE INDEX IX_V_HostMortgageReceiveMoney_VrDate ON V_HostMortgageReceiveMoney(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostMoveStorage_VrDate;
CREATE INDEX IX_V_HostMoveStorage_VrDate ON V_HostMoveStorage(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostPayMoney_VrDate;
CREATE INDEX IX_V_HostPayMoney_VrDate ON V_HostPayMoney(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostProviderAgreement_VrDate;
CREATE INDEX IX_V_HostProviderAgreement_VrDate ON V_HostProviderAgreement(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostReceiveMoney_VrDate;
CREATE INDEX IX_V_HostReceiveMoney_VrDate ON V_HostReceiveMoney(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_HostToCust_VrDate;
CREATE INDEX IX_V_HostToCust_VrDate ON V_HostToCust(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_PreReceived_VrDate;
CREATE INDEX IX_V_PreReceived_VrDate ON V_PreReceived(VrDate, EstablishTime);
DROP INDEX IF EXISTS IX_V_Prepaid_VrDate;
CREATE INDEX IX_V_Prepaid_VrDate ON V_Prepaid(VrDate, EstablishTime);
