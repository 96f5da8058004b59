-- A list sorted by a header the data base orders by reads its first screen
-- straight from an index in that order, not from a sort of every document:
-- every list of documents may be sorted by its entry and change times, and a
-- list that shows an amount by it (conventions as in 01_framework.sql).
-- Every index is dropped first, so that the file runs again over a book that
-- has them.
DROP INDEX IF EXISTS IX_Req_Comm_ModifiedTime ON Req_Comm;
CREATE INDEX IX_Req_Comm_ModifiedTime ON Req_Comm(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_Req_Comm_EstablishTime ON Req_Comm;
CREATE INDEX IX_Req_Comm_EstablishTime ON Req_Comm(EstablishTime);
GO
DROP INDEX IF EXISTS IX_Req_Fees_ModifiedTime ON Req_Fees;
CREATE INDEX IX_Req_Fees_ModifiedTime ON Req_Fees(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_Req_Fees_EstablishTime ON Req_Fees;
CREATE INDEX IX_Req_Fees_EstablishTime ON Req_Fees(EstablishTime);
GO
DROP INDEX IF EXISTS IX_Req_HostToCust_ModifiedTime ON Req_HostToCust;
CREATE INDEX IX_Req_HostToCust_ModifiedTime ON Req_HostToCust(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_Req_HostToCust_EstablishTime ON Req_HostToCust;
CREATE INDEX IX_Req_HostToCust_EstablishTime ON Req_HostToCust(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_CRMDebt_ModifiedTime ON V_CRMDebt;
CREATE INDEX IX_V_CRMDebt_ModifiedTime ON V_CRMDebt(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_CRMDebt_EstablishTime ON V_CRMDebt;
CREATE INDEX IX_V_CRMDebt_EstablishTime ON V_CRMDebt(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_CRMHostCheck_ModifiedTime ON V_CRMHostCheck;
CREATE INDEX IX_V_CRMHostCheck_ModifiedTime ON V_CRMHostCheck(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_CRMHostCheck_EstablishTime ON V_CRMHostCheck;
CREATE INDEX IX_V_CRMHostCheck_EstablishTime ON V_CRMHostCheck(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_CRMIntention_ModifiedTime ON V_CRMIntention;
CREATE INDEX IX_V_CRMIntention_ModifiedTime ON V_CRMIntention(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_CRMIntention_EstablishTime ON V_CRMIntention;
CREATE INDEX IX_V_CRMIntention_EstablishTime ON V_CRMIntention(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_CRMRelationship_ModifiedTime ON V_CRMRelationship;
CREATE INDEX IX_V_CRMRelationship_ModifiedTime ON V_CRMRelationship(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_CRMRelationship_EstablishTime ON V_CRMRelationship;
CREATE INDEX IX_V_CRMRelationship_EstablishTime ON V_CRMRelationship(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_CommJournalAccount_ModifiedTime ON V_CommJournalAccount;
CREATE INDEX IX_V_CommJournalAccount_ModifiedTime ON V_CommJournalAccount(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_CommJournalAccount_EstablishTime ON V_CommJournalAccount;
CREATE INDEX IX_V_CommJournalAccount_EstablishTime ON V_CommJournalAccount(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_CommJournalAccount_Amount ON V_CommJournalAccount;
CREATE INDEX IX_V_CommJournalAccount_Amount ON V_CommJournalAccount(Amount);
GO
DROP INDEX IF EXISTS IX_V_FreightInVocieReceived_ModifiedTime ON V_FreightInVocieReceived;
CREATE INDEX IX_V_FreightInVocieReceived_ModifiedTime ON V_FreightInVocieReceived(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_FreightInVocieReceived_EstablishTime ON V_FreightInVocieReceived;
CREATE INDEX IX_V_FreightInVocieReceived_EstablishTime ON V_FreightInVocieReceived(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_FreightInVocieReceived_Amount ON V_FreightInVocieReceived;
CREATE INDEX IX_V_FreightInVocieReceived_Amount ON V_FreightInVocieReceived(Amount);
GO
DROP INDEX IF EXISTS IX_V_HostChargeAgreement_ModifiedTime ON V_HostChargeAgreement;
CREATE INDEX IX_V_HostChargeAgreement_ModifiedTime ON V_HostChargeAgreement(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostChargeAgreement_EstablishTime ON V_HostChargeAgreement;
CREATE INDEX IX_V_HostChargeAgreement_EstablishTime ON V_HostChargeAgreement(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostCustAgreement_ModifiedTime ON V_HostCustAgreement;
CREATE INDEX IX_V_HostCustAgreement_ModifiedTime ON V_HostCustAgreement(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostCustAgreement_EstablishTime ON V_HostCustAgreement;
CREATE INDEX IX_V_HostCustAgreement_EstablishTime ON V_HostCustAgreement(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostFactorExtPrice_ModifiedTime ON V_HostFactorExtPrice;
CREATE INDEX IX_V_HostFactorExtPrice_ModifiedTime ON V_HostFactorExtPrice(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostFactorExtPrice_EstablishTime ON V_HostFactorExtPrice;
CREATE INDEX IX_V_HostFactorExtPrice_EstablishTime ON V_HostFactorExtPrice(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostFactorExtPrice_Amount ON V_HostFactorExtPrice;
CREATE INDEX IX_V_HostFactorExtPrice_Amount ON V_HostFactorExtPrice(Amount);
GO
DROP INDEX IF EXISTS IX_V_HostInStorage_ModifiedTime ON V_HostInStorage;
CREATE INDEX IX_V_HostInStorage_ModifiedTime ON V_HostInStorage(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostInStorage_EstablishTime ON V_HostInStorage;
CREATE INDEX IX_V_HostInStorage_EstablishTime ON V_HostInStorage(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostInVocieOut_ModifiedTime ON V_HostInVocieOut;
CREATE INDEX IX_V_HostInVocieOut_ModifiedTime ON V_HostInVocieOut(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostInVocieOut_EstablishTime ON V_HostInVocieOut;
CREATE INDEX IX_V_HostInVocieOut_EstablishTime ON V_HostInVocieOut(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostInVocieReceived_ModifiedTime ON V_HostInVocieReceived;
CREATE INDEX IX_V_HostInVocieReceived_ModifiedTime ON V_HostInVocieReceived(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostInVocieReceived_EstablishTime ON V_HostInVocieReceived;
CREATE INDEX IX_V_HostInVocieReceived_EstablishTime ON V_HostInVocieReceived(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostJournalAccount_ModifiedTime ON V_HostJournalAccount;
CREATE INDEX IX_V_HostJournalAccount_ModifiedTime ON V_HostJournalAccount(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostJournalAccount_EstablishTime ON V_HostJournalAccount;
CREATE INDEX IX_V_HostJournalAccount_EstablishTime ON V_HostJournalAccount(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostJournalAccount_Amount ON V_HostJournalAccount;
CREATE INDEX IX_V_HostJournalAccount_Amount ON V_HostJournalAccount(Amount);
GO
DROP INDEX IF EXISTS IX_V_HostLeasingReceived_ModifiedTime ON V_HostLeasingReceived;
CREATE INDEX IX_V_HostLeasingReceived_ModifiedTime ON V_HostLeasingReceived(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostLeasingReceived_EstablishTime ON V_HostLeasingReceived;
CREATE INDEX IX_V_HostLeasingReceived_EstablishTime ON V_HostLeasingReceived(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostLeasingReceived_Amount ON V_HostLeasingReceived;
CREATE INDEX IX_V_HostLeasingReceived_Amount ON V_HostLeasingReceived(Amount);
GO
DROP INDEX IF EXISTS IX_V_HostMortgageAgreement_ModifiedTime ON V_HostMortgageAgreement;
CREATE INDEX IX_V_HostMortgageAgreement_ModifiedTime ON V_HostMortgageAgreement(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostMortgageAgreement_EstablishTime ON V_HostMortgageAgreement;
CREATE INDEX IX_V_HostMortgageAgreement_EstablishTime ON V_HostMortgageAgreement(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostMortgageReceiveMoney_ModifiedTime ON V_HostMortgageReceiveMoney;
CREATE INDEX IX_V_HostMortgageReceiveMoney_ModifiedTime ON V_HostMortgageReceiveMoney(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostMortgageReceiveMoney_EstablishTime ON V_HostMortgageReceiveMoney;
CREATE INDEX IX_V_HostMortgageReceiveMoney_EstablishTime ON V_HostMortgageReceiveMoney(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostMoveStorage_ModifiedTime ON V_HostMoveStorage;
CREATE INDEX IX_V_HostMoveStorage_ModifiedTime ON V_HostMoveStorage(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostMoveStorage_EstablishTime ON V_HostMoveStorage;
CREATE INDEX IX_V_HostMoveStorage_EstablishTime ON V_HostMoveStorage(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostPayMoney_ModifiedTime ON V_HostPayMoney;
CREATE INDEX IX_V_HostPayMoney_ModifiedTime ON V_HostPayMoney(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostPayMoney_EstablishTime ON V_HostPayMoney;
CREATE INDEX IX_V_HostPayMoney_EstablishTime ON V_HostPayMoney(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostPayMoney_Amount ON V_HostPayMoney;
CREATE INDEX IX_V_HostPayMoney_Amount ON V_HostPayMoney(Amount);
GO
DROP INDEX IF EXISTS IX_V_HostProviderAgreement_ModifiedTime ON V_HostProviderAgreement;
CREATE INDEX IX_V_HostProviderAgreement_ModifiedTime ON V_HostProviderAgreement(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostProviderAgreement_EstablishTime ON V_HostProviderAgreement;
CREATE INDEX IX_V_HostProviderAgreement_EstablishTime ON V_HostProviderAgreement(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostReceiveMoney_ModifiedTime ON V_HostReceiveMoney;
CREATE INDEX IX_V_HostReceiveMoney_ModifiedTime ON V_HostReceiveMoney(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostReceiveMoney_EstablishTime ON V_HostReceiveMoney;
CREATE INDEX IX_V_HostReceiveMoney_EstablishTime ON V_HostReceiveMoney(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_HostReceiveMoney_Amount ON V_HostReceiveMoney;
CREATE INDEX IX_V_HostReceiveMoney_Amount ON V_HostReceiveMoney(Amount);
GO
DROP INDEX IF EXISTS IX_V_HostToCust_ModifiedTime ON V_HostToCust;
CREATE INDEX IX_V_HostToCust_ModifiedTime ON V_HostToCust(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_HostToCust_EstablishTime ON V_HostToCust;
CREATE INDEX IX_V_HostToCust_EstablishTime ON V_HostToCust(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_PreReceived_ModifiedTime ON V_PreReceived;
CREATE INDEX IX_V_PreReceived_ModifiedTime ON V_PreReceived(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_PreReceived_EstablishTime ON V_PreReceived;
CREATE INDEX IX_V_PreReceived_EstablishTime ON V_PreReceived(EstablishTime);
GO
DROP INDEX IF EXISTS IX_V_Prepaid_ModifiedTime ON V_Prepaid;
CREATE INDEX IX_V_Prepaid_ModifiedTime ON V_Prepaid(ModifiedTime);
GO
DROP INDEX IF EXISTS IX_V_Prepaid_EstablishTime ON V_Prepaid;
CREATE INDEX IX_V_Prepaid_EstablishTime ON V_Prepaid(EstablishTime);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'50');
GO
