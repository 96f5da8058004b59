-- The look-ups of documents by their number on a SQL Server account book
-- (see the SQLite file of the same number). Conventions as in
-- 01_framework.sql.
CREATE INDEX IX_V_HostInStorage_SN ON V_HostInStorage(SN);
CREATE INDEX IX_V_HostMoveStorage_SN ON V_HostMoveStorage(SN);
CREATE INDEX IX_V_HostProviderAgreement_SN ON V_HostProviderAgreement(SN);
CREATE INDEX IX_V_HostFactorExtPrice_SN ON V_HostFactorExtPrice(SN);
CREATE INDEX IX_V_HostInVocieReceived_SN ON V_HostInVocieReceived(SN);
CREATE INDEX IX_V_FreightInVocieReceived_SN ON V_FreightInVocieReceived(SN);
CREATE INDEX IX_V_HostPayMoney_SN ON V_HostPayMoney(SN);
CREATE INDEX IX_V_Prepaid_SN ON V_Prepaid(SN);
CREATE INDEX IX_V_HostToCust_SN ON V_HostToCust(SN);
CREATE INDEX IX_V_HostCustAgreement_SN ON V_HostCustAgreement(SN);
CREATE INDEX IX_V_HostMortgageAgreement_SN ON V_HostMortgageAgreement(SN);
CREATE INDEX IX_V_HostMortgageReceiveMoney_SN ON V_HostMortgageReceiveMoney(SN);
CREATE INDEX IX_V_PreReceived_SN ON V_PreReceived(SN);
CREATE INDEX IX_V_HostReceiveMoney_SN ON V_HostReceiveMoney(SN);
CREATE INDEX IX_V_HostLeasingReceived_SN ON V_HostLeasingReceived(SN);
CREATE INDEX IX_V_HostInVocieOut_SN ON V_HostInVocieOut(SN);
CREATE INDEX IX_V_HostJournalAccount_SN ON V_HostJournalAccount(SN);
CREATE INDEX IX_V_CRMRelationship_SN ON V_CRMRelationship(SN);
CREATE INDEX IX_V_CRMIntention_SN ON V_CRMIntention(SN);
CREATE INDEX IX_V_CRMDebt_SN ON V_CRMDebt(SN);
CREATE INDEX IX_V_CRMHostCheck_SN ON V_CRMHostCheck(SN);
CREATE INDEX IX_V_HostLoanStepLog_SN ON V_HostLoanStepLog(SN);
CREATE INDEX IX_Req_HostToCust_SN ON Req_HostToCust(SN);
CREATE INDEX IX_Req_Fees_SN ON Req_Fees(SN);
CREATE INDEX IX_Req_Comm_SN ON Req_Comm(SN);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'41');
GO
