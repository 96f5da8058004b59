-- Mortgages on a SQL Server account book: one live mortgage agreement per
-- host and one live deduction per period, the mortgage-back row moving one
-- period at a time, and the table function of a host's repayment plan.
-- Conventions as in 01_framework.sql.
CREATE UNIQUE INDEX UX_V_HostMortgageAgreement_LiveHost
  ON V_HostMortgageAgreement(Host_IID) WHERE Status IN (0, 1);
CREATE UNIQUE INDEX UX_V_HostMortgageReceiveMoney_LivePeriod
  ON V_HostMortgageReceiveMoney(Host_IID, PeriodIndex) WHERE Status >= 0;
GO

-- The SQLite books check a moved row through this table; the batches of a
-- SQL Server book test @@ROWCOUNT instead.
CREATE TABLE TavBatchGuard (
  Ok int CONSTRAINT CK_TavBatchGuard_Moved CHECK (Ok = 1)
);
GO

-- One row per period 1..@LoanMonth with the host's live deduction of the
-- period, or Nulls and the null GUID.
CREATE FUNCTION Fn_Host_MortgagePlan (@LoanMonth int, @HostIID nvarchar(64))
RETURNS TABLE AS RETURN
WITH D (n) AS (SELECT n FROM (VALUES (0),(1),(2),(3),(4),(5),(6),(7),(8),(9)) v (n)),
     P (k) AS (SELECT a.n * 100 + b.n * 10 + c.n + 1 FROM D a CROSS JOIN D b CROSS JOIN D c)
SELECT P.k AS PeriodIndex, d.Principay, d.Forfeit, d.Interest, d.Leasing, d.MoneySource, d.MaturityDate,
       ISNULL(d.IID, CAST('00000000-0000-0000-0000-000000000000' AS uniqueidentifier)) AS VIID
FROM P LEFT JOIN V_HostMortgageReceiveMoney d
  ON d.Host_IID = CAST(@HostIID AS uniqueidentifier) AND d.Status >= 0 AND d.PeriodIndex = P.k
WHERE P.k <= @LoanMonth;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'20');
GO
