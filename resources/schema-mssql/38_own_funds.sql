-- The due-and-received charts and the business figures count as the
-- customers' own money exactly the receipts the list behind their bars
-- shows: MoneySource 0. A receipt without a money source is nobody's own
-- money, as it is in the list (conventions as in 01_framework.sql).
DROP VIEW IF EXISTS R_PeriodDueWithReceived;
GO

-- Every amount falling due (a period of a live customer agreement) and every
-- receipt of the customers' own funds, one row each: Kind 0 due, 1 received.
CREATE VIEW R_PeriodDueWithReceived (Kind, VrDate, SalePlace_IID, Amount) AS
SELECT 0, MaturityDate, SalePlace_IID, PeriodPrice FROM R_Detail_PeriodAgreement
UNION ALL
SELECT 1, VrDate, SalePlace_IID, isnull(Amount,0) FROM V_HostReceiveMoney
WHERE Status IN (0,1) AND MoneySource=0;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'38');
GO
