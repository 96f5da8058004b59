-- Every list of documents reads them newest first, by date and then by entry
-- time (conventions as in 01_framework.sql): each date index holds the entry
-- time too, so that a list's first screen comes straight from the index
-- instead of from a sort of every document of the newest date. Books made
-- before get the wider index in place of the date index; every index is
-- dropped first, so that the file runs again over a book that has them.
DROP INDEX IF EXISTS IX_Req_Comm_VrDate ON Req_Comm;
CREATE INDEX IX_Req_Comm_VrDate ON Req_Comm(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_Req_Fees_VrDate ON Req_Fees;
CREATE INDEX IX_Req_Fees_VrDate ON Req_Fees(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_Req_HostToCust_VrDate ON Req_HostToCust;
CREATE INDEX IX_Req_HostToCust_VrDate ON Req_HostToCust(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_CRMDebt_VrDate ON V_CRMDebt;
CREATE INDEX IX_V_CRMDebt_VrDate ON V_CRMDebt(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_CRMHostCheck_VrDate ON V_CRMHostCheck;
CREATE INDEX IX_V_CRMHostCheck_VrDate ON V_CRMHostCheck(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_CRMIntention_VrDate ON V_CRMIntention;
CREATE INDEX IX_V_CRMIntention_VrDate ON V_CRMIntention(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_CRMRelationship_VrDate ON V_CRMRelationship;
CREATE INDEX IX_V_CRMRelationship_VrDate ON V_CRMRelationship(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_CommJournalAccount_VrDate ON V_CommJournalAccount;
CREATE INDEX IX_V_CommJournalAccount_VrDate ON V_CommJournalAccount(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_FreightInVocieReceived_VrDate ON V_FreightInVocieReceived;
CREATE INDEX IX_V_FreightInVocieReceived_VrDate ON V_FreightInVocieReceived(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostCustAgreement_VrDate ON V_HostCustAgreement;
CREATE INDEX IX_V_HostCustAgreement_VrDate ON V_HostCustAgreement(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostFactorExtPrice_VrDate ON V_HostFactorExtPrice;
CREATE INDEX IX_V_HostFactorExtPrice_VrDate ON V_HostFactorExtPrice(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostInStorage_VrDate ON V_HostInStorage;
CREATE INDEX IX_V_HostInStorage_VrDate ON V_HostInStorage(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostInVocieOut_VrDate ON V_HostInVocieOut;
CREATE INDEX IX_V_HostInVocieOut_VrDate ON V_HostInVocieOut(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostInVocieReceived_VrDate ON V_HostInVocieReceived;
CREATE INDEX IX_V_HostInVocieReceived_VrDate ON V_HostInVocieReceived(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostJournalAccount_VrDate ON V_HostJournalAccount;
CREATE INDEX IX_V_HostJournalAccount_VrDate ON V_HostJournalAccount(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostLeasingReceived_VrDate ON V_HostLeasingReceived;
CREATE INDEX IX_V_HostLeasingReceived_VrDate ON V_HostLeasingReceived(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostLoanStepLog_VrDate ON V_HostLoanStepLog;
CREATE INDEX IX_V_HostLoanStepLog_VrDate ON V_HostLoanStepLog(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostMortgageAgreement_VrDate ON V_HostMortgageAgreement;
CREATE INDEX IX_V_HostMortgageAgreement_VrDate ON V_HostMortgageAgreement(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostMortgageReceiveMoney_VrDate ON V_HostMortgageReceiveMoney;
CREATE INDEX IX_V_HostMortgageReceiveMoney_VrDate ON V_HostMortgageReceiveMoney(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostMoveStorage_VrDate ON V_HostMoveStorage;
CREATE INDEX IX_V_HostMoveStorage_VrDate ON V_HostMoveStorage(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostPayMoney_VrDate ON V_HostPayMoney;
CREATE INDEX IX_V_HostPayMoney_VrDate ON V_HostPayMoney(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostProviderAgreement_VrDate ON V_HostProviderAgreement;
CREATE INDEX IX_V_HostProviderAgreement_VrDate ON V_HostProviderAgreement(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostReceiveMoney_VrDate ON V_HostReceiveMoney;
CREATE INDEX IX_V_HostReceiveMoney_VrDate ON V_HostReceiveMoney(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostToCust_VrDate ON V_HostToCust;
CREATE INDEX IX_V_HostToCust_VrDate ON V_HostToCust(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_PreReceived_VrDate ON V_PreReceived;
CREATE INDEX IX_V_PreReceived_VrDate ON V_PreReceived(VrDate, EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_Prepaid_VrDate ON V_Prepaid;
CREATE INDEX IX_V_Prepaid_VrDate ON V_Prepaid(VrDate, EstablishTime);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'48');
GO
