-- The monthly payment a mortgage agreement was made with, on a SQL Server
-- account book (see the SQLite file of the same number). 0 (every older
-- row): the rate gives the payment. Conventions as in 01_framework.sql.
IF COL_LENGTH(N'V_HostMortgageAgreement', N'BackAmountPerMonth') IS NULL
  ALTER TABLE V_HostMortgageAgreement ADD BackAmountPerMonth money NULL DEFAULT 0;
GO
IF COL_LENGTH(N'CHostObject_MortgageBack', N'BackAmountPerMonth') IS NULL
  ALTER TABLE CHostObject_MortgageBack ADD BackAmountPerMonth money NULL DEFAULT 0;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'39');
GO
