-- Every save of a document that brings its own number looks, inside its
-- write transaction, for a live document of the kind with that number, and
-- every drawn number reads the numbers of its day: on a book of 100,000
-- documents a scan of the kind's table each time. The document tables that
-- had no index on their number get one (the journal accounts and the charge
-- agreements have theirs already).
CREATE INDEX IF NOT EXISTS IX_V_HostInStorage_SN ON V_HostInStorage(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostMoveStorage_SN ON V_HostMoveStorage(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostProviderAgreement_SN ON V_HostProviderAgreement(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostFactorExtPrice_SN ON V_HostFactorExtPrice(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostInVocieReceived_SN ON V_HostInVocieReceived(SN);
CREATE INDEX IF NOT EXISTS IX_V_FreightInVocieReceived_SN ON V_FreightInVocieReceived(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostPayMoney_SN ON V_HostPayMoney(SN);
CREATE INDEX IF NOT EXISTS IX_V_Prepaid_SN ON V_Prepaid(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostToCust_SN ON V_HostToCust(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostCustAgreement_SN ON V_HostCustAgreement(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostMortgageAgreement_SN ON V_HostMortgageAgreement(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostMortgageReceiveMoney_SN ON V_HostMortgageReceiveMoney(SN);
CREATE INDEX IF NOT EXISTS IX_V_PreReceived_SN ON V_PreReceived(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostReceiveMoney_SN ON V_HostReceiveMoney(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostLeasingReceived_SN ON V_HostLeasingReceived(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostInVocieOut_SN ON V_HostInVocieOut(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostJournalAccount_SN ON V_HostJournalAccount(SN);
CREATE INDEX IF NOT EXISTS IX_V_CRMRelationship_SN ON V_CRMRelationship(SN);
CREATE INDEX IF NOT EXISTS IX_V_CRMIntention_SN ON V_CRMIntention(SN);
CREATE INDEX IF NOT EXISTS IX_V_CRMDebt_SN ON V_CRMDebt(SN);
CREATE INDEX IF NOT EXISTS IX_V_CRMHostCheck_SN ON V_CRMHostCheck(SN);
CREATE INDEX IF NOT EXISTS IX_V_HostLoanStepLog_SN ON V_HostLoanStepLog(SN);
CREATE INDEX IF NOT EXISTS IX_Req_HostToCust_SN ON Req_HostToCust(SN);
CREATE INDEX IF NOT EXISTS IX_Req_Fees_SN ON Req_Fees(SN);
CREATE INDEX IF NOT EXISTS IX_Req_Comm_SN ON Req_Comm(SN);
