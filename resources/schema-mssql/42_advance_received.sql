-- What came back of the dealer's advances, summed per host and kept in a
-- table on a SQL Server account book, as in
-- resources/schema/42_advance_received.sql: the advances lists read one row
-- per financed host. The triggers act on whole statements: they recompute the
-- rows of the hosts that the statement's old and new rows name from the live
-- repayments. Conventions as in 01_framework.sql.
DROP VIEW IF EXISTS R_Host_MortgageReceiveAble;
GO

-- One row per host with live (Status 0 or 1) advance repayments: their sum.
CREATE TABLE R_HostAdvanceReceived (
  Host_IID uniqueidentifier NOT NULL CONSTRAINT PK_R_HostAdvanceReceived PRIMARY KEY,
  ReceivedAmount money NULL
);
GO

CREATE TRIGGER TR_V_HostLeasingReceived_SumIns ON V_HostLeasingReceived AFTER INSERT AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_HostAdvanceReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_HostAdvanceReceived (Host_IID, ReceivedAmount)
  SELECT Host_IID, SUM(Amount) FROM V_HostLeasingReceived
  WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted) AND Status IN (0,1)
  GROUP BY Host_IID;
END;
GO

CREATE TRIGGER TR_V_HostLeasingReceived_SumUpd ON V_HostLeasingReceived AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_HostAdvanceReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_HostAdvanceReceived (Host_IID, ReceivedAmount)
  SELECT Host_IID, SUM(Amount) FROM V_HostLeasingReceived
  WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted) AND Status IN (0,1)
  GROUP BY Host_IID;
END;
GO

CREATE TRIGGER TR_V_HostLeasingReceived_SumDel ON V_HostLeasingReceived AFTER DELETE AS
BEGIN
  SET NOCOUNT ON;
  DELETE FROM R_HostAdvanceReceived WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted);
  INSERT INTO R_HostAdvanceReceived (Host_IID, ReceivedAmount)
  SELECT Host_IID, SUM(Amount) FROM V_HostLeasingReceived
  WHERE Host_IID IN (SELECT Host_IID FROM inserted UNION SELECT Host_IID FROM deleted) AND Status IN (0,1)
  GROUP BY Host_IID;
END;
GO

DELETE FROM R_HostAdvanceReceived;
INSERT INTO R_HostAdvanceReceived (Host_IID, ReceivedAmount)
SELECT Host_IID, SUM(Amount) FROM V_HostLeasingReceived
WHERE Host_IID IS NOT NULL AND Status IN (0,1) GROUP BY Host_IID;
GO

-- The advances of each financed host read the kept sums (the columns and
-- values of 21_reports.sql).
CREATE VIEW R_Host_MortgageReceiveAble (SalePlace_IID, Cust_IID, Bank_IID, Host_IID, BackPrincipayTotal, BackInterestTotal, BackForfeitTotal, LeasingCnt, LeasingTotal, ReceivedAmount, LeasingReceiveAbleAmount) AS
WITH B AS (
  SELECT b.SalePlace_IID, b.Cust_IID, b.Bank_IID, b.Host_IID, isnull(b.BackPrincipayTotal,0) AS BackPrincipayTotal,
    isnull(b.BackInterestTotal,0) AS BackInterestTotal, isnull(b.BackForfeitTotal,0) AS BackForfeitTotal,
    isnull(b.LeasingCnt,0) AS LeasingCnt, isnull(b.LeasingTotal,0) AS LeasingTotal,
    isnull(k.ReceivedAmount,0) AS ReceivedAmount
  FROM CHostObject_MortgageBack b LEFT JOIN R_HostAdvanceReceived k ON k.Host_IID=b.Host_IID)
SELECT SalePlace_IID, Cust_IID, Bank_IID, Host_IID, BackPrincipayTotal, BackInterestTotal, BackForfeitTotal, LeasingCnt,
  LeasingTotal, ReceivedAmount, round(LeasingTotal-ReceivedAmount,4)
FROM B;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'42');
GO
