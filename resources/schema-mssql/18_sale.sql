-- Sales of hosts on a SQL Server account book: the look-ups of the customer
-- agreements by sale place and of the charge agreements by number.
-- Conventions as in 01_framework.sql.
CREATE INDEX IX_V_HostCustAgreement_SalePlace_IID ON V_HostCustAgreement(SalePlace_IID);
GO

CREATE INDEX IX_V_HostChargeAgreement_SN ON V_HostChargeAgreement(SN);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'18');
GO
