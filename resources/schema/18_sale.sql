-- Sales of hosts: the look-ups of the customer agreements by sale place and
-- of the charge agreements by number (V_HostCustAgreement,
-- V_HostChargeAgreement, 04_documents.sql). A host carries at most one live
-- agreement of each kind; the forms refuse a host that has one.
CREATE INDEX IF NOT EXISTS IX_V_HostCustAgreement_SalePlace_IID ON V_HostCustAgreement(SalePlace_IID);
CREATE INDEX IF NOT EXISTS IX_V_HostChargeAgreement_SN ON V_HostChargeAgreement(SN);
